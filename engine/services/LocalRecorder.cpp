#include "engine/services/LocalRecorder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace Engine {

namespace {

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

}  // namespace

LocalRecorder::~LocalRecorder() { Close(); }

void LocalRecorder::SetFolder(std::filesystem::path folder) {
    // Each test names its own folder, or none.
    static const bool registered = (Application::AddResetHook([] { FolderSetting().clear(); }), true);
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

void LocalRecorder::Write(std::string_view kind, const nlohmann::ordered_json& fields) {
    if (Folder().empty()) {
        Close();
        return;
    }
    nlohmann::ordered_json line;
    line["utc"] = Time::UtcNowTicks();
    line["frame"] = Time::frameCount();
    line["kind"] = kind;
    if (fields.is_object())
        for (const auto& [key, value] : fields.items()) line[key] = value;
    std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    text += '\n';
    if (!Open()) {
        if (!_warned) Debug::LogWarning("Cannot open the local record file " + Path().string());
        _warned = true;
        return;
    }
    if (_size > 0 && _size + static_cast<std::int64_t>(text.size()) > MaxBytes) {
        const std::filesystem::path path = Path();
        Close();
        std::error_code ec;
        std::filesystem::rename(path, path.string() + ".1", ec);
        if (!Open()) return;
    }
    if (!WriteAll(_fd, text)) {
        if (!_warned) Debug::LogWarning("Cannot write the local record file " + Path().string());
        _warned = true;
        return;
    }
    _size += static_cast<std::int64_t>(text.size());
}

}  // namespace Engine
