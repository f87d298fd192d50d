#include "engine/services/LocalRecorder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/JsonText.h"

namespace Engine {

namespace {

// Room for the longest lines the services write, so that the first of them does not grow it.
constexpr std::size_t kLineReserve = 1024;

std::filesystem::path& FolderSetting() {
    static auto* folder = new std::filesystem::path();
    return *folder;
}

bool WriteAll(int fd, const std::string& line) {
    // O_APPEND makes each write land at the end as one piece; a short write is retried from where
    // it stopped.
    std::size_t done = 0;
    while (done < line.size()) {
        const ssize_t n = ::write(fd, line.data() + done, line.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// The shortest text that reads back as `value`, laid out as the JSON library lays out its floats:
// plain decimals (always with a fraction, "120.0") for decimal exponents from -4 up to 15, else
// "d.ddde+XX" with at least two exponent digits.
void AppendDouble(std::string& out, double value) {
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    if (value == 0) {
        out += std::signbit(value) ? "-0.0" : "0.0";
        return;
    }
    if (value < 0) {
        out += '-';
        value = -value;
    }
    char text[40];
    const char* end = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific).ptr;
    // text is "d[.ddd]e[+-]XX": collect the digits and the decimal exponent.
    char digits[24];
    int count = 0;
    const char* p = text;
    for (; p < end && *p != 'e'; ++p)
        if (*p != '.') digits[count++] = *p;
    int exponent = 0;
    const char* e = p + 1;
    const bool negative = e < end && *e == '-';
    if (e < end && (*e == '-' || *e == '+')) ++e;
    std::from_chars(e, end, exponent);
    if (negative) exponent = -exponent;
    const int n = exponent + 1;  // digits before the decimal point
    constexpr int kMinExp = -4, kMaxExp = 15;
    if (count <= n && n <= kMaxExp) {
        out.append(digits, static_cast<std::size_t>(count));
        out.append(static_cast<std::size_t>(n - count), '0');
        out += ".0";
    } else if (0 < n && n <= kMaxExp) {
        out.append(digits, static_cast<std::size_t>(n));
        out += '.';
        out.append(digits + n, static_cast<std::size_t>(count - n));
    } else if (kMinExp < n && n <= 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-n), '0');
        out.append(digits, static_cast<std::size_t>(count));
    } else {
        out += digits[0];
        if (count > 1) {
            out += '.';
            out.append(digits + 1, static_cast<std::size_t>(count - 1));
        }
        const int shown = n - 1;
        out += shown < 0 ? "e-" : "e+";
        const int magnitude = shown < 0 ? -shown : shown;
        if (magnitude < 10) out += '0';
        JsonText::AppendInt(out, magnitude);
    }
}

}  // namespace

void LocalRecorder::Line::Key(std::string_view key) {
    if (_needsComma) _text += ',';
    _needsComma = true;
    JsonText::AppendStringReplacingInvalid(_text, key);
    _text += ':';
}

LocalRecorder::Line& LocalRecorder::Line::Text(std::string_view key, std::string_view value) {
    Key(key);
    JsonText::AppendStringReplacingInvalid(_text, value);
    return *this;
}

LocalRecorder::Line& LocalRecorder::Line::Number(std::string_view key, double value) {
    Key(key);
    AppendDouble(_text, value);
    return *this;
}

LocalRecorder::Line& LocalRecorder::Line::Integer(std::string_view key, std::int64_t value) {
    Key(key);
    JsonText::AppendInt(_text, value);
    return *this;
}

LocalRecorder::Line& LocalRecorder::Line::Flag(std::string_view key, bool value) {
    Key(key);
    _text += value ? "true" : "false";
    return *this;
}

LocalRecorder::Line& LocalRecorder::Line::BeginObject(std::string_view key) {
    Key(key);
    _text += '{';
    _needsComma = false;
    return *this;
}

LocalRecorder::Line& LocalRecorder::Line::EndObject() {
    _text += '}';
    _needsComma = true;
    return *this;
}

LocalRecorder::LocalRecorder(std::string fileName) : _fileName(std::move(fileName)) { _line.reserve(kLineReserve); }

LocalRecorder::~LocalRecorder() { Close(); }

void LocalRecorder::SetFolder(std::filesystem::path folder) {
    // Each test names its own folder, or none.
    static const bool registered = (Application::AddResetHook(ResetStage::Services, [] { FolderSetting().clear(); }), true);
    (void)registered;
    FolderSetting() = std::move(folder);
}

const std::filesystem::path& LocalRecorder::Folder() { return FolderSetting(); }

std::filesystem::path LocalRecorder::Path() const { return Folder() / _fileName; }

void LocalRecorder::Close() {
    if (_fd >= 0) ::close(_fd);
    _fd = -1;
    _openFolder.clear();
}

bool LocalRecorder::Open() {
    const std::filesystem::path& folder = Folder();
    if (_fd >= 0 && _openFolder == folder) return true;
    Close();
    if (folder.empty()) return false;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    ::chmod(folder.c_str(), 0700);
    const std::filesystem::path path = folder / _fileName;
    _fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (_fd < 0) return false;
    struct stat st {};
    _size = ::fstat(_fd, &st) == 0 ? static_cast<std::int64_t>(st.st_size) : 0;
    _openFolder = folder;
    return true;
}

bool LocalRecorder::BeginLine(std::string_view kind) {
    if (Folder().empty()) {
        Close();
        return false;
    }
    _line.clear();
    _line += "{\"utc\":";
    JsonText::AppendInt(_line, Time::UtcNowTicks());
    _line += ",\"frame\":";
    JsonText::AppendInt(_line, Time::frameCount());
    _line += ",\"kind\":";
    JsonText::AppendStringReplacingInvalid(_line, kind);
    return true;
}

void LocalRecorder::FinishLine() {
    _line += "}\n";
    if (!Open()) {
        if (!_warned) Debug::LogWarning("Cannot open the local record file " + Path().string());
        _warned = true;
        return;
    }
    if (_size > 0 && _size + static_cast<std::int64_t>(_line.size()) > MaxBytes) {
        const std::filesystem::path path = Path();
        Close();
        std::error_code ec;
        std::filesystem::rename(path, path.string() + ".1", ec);
        if (!Open()) return;
    }
    if (!WriteAll(_fd, _line)) {
        if (!_warned) Debug::LogWarning("Cannot write the local record file " + Path().string());
        _warned = true;
        return;
    }
    _size += static_cast<std::int64_t>(_line.size());
}

}  // namespace Engine
