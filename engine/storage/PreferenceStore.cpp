/*
 * Keeps typed preferences in memory and saves them as one JSON file from a background thread. Each
 * accepted change serialises the whole store under the values lock and swaps the text into a
 * pending slot, where a newer snapshot replaces one not yet written. A snapshot without unreadable
 * entries also goes to a last good copy, which loading can fall back on. Where both locks are
 * needed, _valuesMutex is taken before _writerMutex. Messages from threads other than the owner
 * wait in a queue until a drain logs them.
 */
#include "engine/storage/PreferenceStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/JsonText.h"

namespace Engine {

namespace {

using Json = nlohmann::json;
// Parse accepts this number alone, so changing it makes the files already on disk count as
// unreadable and get moved aside.
constexpr int kFormat = 1;
constexpr int kMaxAsideNumber = 999;
// Room kept in the snapshot buffers and stored strings beyond what they hold, so that texts that
// grow a little from write to write (a list of scores) rarely need a bigger buffer.
constexpr std::size_t kSnapshotSlack = 4096;
constexpr std::size_t kStringSlack = 256;

// Stores made on the main thread, whose reports the end of each frame writes to the log.
std::vector<PreferenceStore*>& LiveStores() {
    // Allocated once and not freed, so the list still exists for a store destroyed during static
    // destruction.
    static auto* stores = new std::vector<PreferenceStore*>();
    return *stores;
}

using JsonText::IsValidUtf8;

// max_digits10 significant digits read back as the nearest double: the file shows the float's
// own digits and reading them back gives the same float.
double FloatForFile(float value) {
    char buffer[64];
    // 0.1f widened to double would print as 0.10000000149011612; nine digits give 0.100000001,
    // which is what ends up in the file.
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general,
                                       std::numeric_limits<float>::max_digits10);
    double result = value;
    std::from_chars(buffer, written.ptr, result);
    return result;
}

// Returns nothing on failure, with the errno in `error`. An empty file is a success with empty
// text, which Parse then rejects.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, int& error) {
    error = 0;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        return std::nullopt;
    }
    std::string text;
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = errno;
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return text;
}

// lstat does not follow links, so a dangling link counts as taken. So does a name whose state
// cannot be learned, because only ENOENT proves it free.
bool NameIsFree(const std::filesystem::path& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) != 0 && errno == ENOENT;
}

// Revisions come from one counter for every store, so no two states of any stores share one.
std::atomic<std::uint64_t> g_nextRevision{1};
// Kept per thread, so that a thread can ask for the revision of its own last change even when
// another thread has written since. It is 0 until the thread makes one.
thread_local std::uint64_t t_lastRevision = 0;

// `base`, then `base.1`, `base.2`, ...: an earlier kept file is never replaced.
std::filesystem::path FreeName(const std::filesystem::path& base) {
    if (NameIsFree(base)) return base;
    for (int i = 1; i <= kMaxAsideNumber; ++i) {
        std::filesystem::path candidate = base;
        candidate += "." + std::to_string(i);
        if (NameIsFree(candidate)) return candidate;
    }
    // The base name and all 999 numbered ones are taken; the empty path tells the caller to give
    // up rather than overwrite.
    return {};
}

// One entry's value, when it is one this store writes: exactly one member naming its kind, and
// a value that fits that kind without narrowing.
std::optional<std::variant<int, float, std::string>> ReadEntry(const Json& entry) {
    // {"int":5} is accepted, while an entry with a second member is not, since rewriting it as one
    // value would drop the other member.
    if (!entry.is_object() || entry.size() != 1) return std::nullopt;
    const auto member = entry.begin();
    const Json& v = member.value();
    if (member.key() == "int" && v.is_number_integer()) {
        // Anything outside 32 bits was not written by us; narrowing it would lose it.
        if (v.is_number_unsigned() ? v.get<std::uint64_t>() > static_cast<std::uint64_t>(INT32_MAX)
                                   : (v.get<std::int64_t>() < INT32_MIN || v.get<std::int64_t>() > INT32_MAX))
            return std::nullopt;
        // The unsigned case is compared as unsigned above because a huge value could turn negative
        // as int64 and pass. So 2147483648 is refused and -2147483648 is accepted.
        return static_cast<int>(v.get<std::int64_t>());
    }
    if (member.key() == "float" && v.is_number()) {
        // A whole number is fine here, so {"float":1} reads as 1. A value beyond float's range,
        // such as 1e39, turns infinite and is refused.
        const float f = static_cast<float>(v.get<double>());
        if (!std::isfinite(f)) return std::nullopt;
        return f;
    }
    if (member.key() == "string" && v.is_string()) return v.get<std::string>();
    return std::nullopt;
}

// Walks text the JSON parser has already accepted, to find where values start and end: an entry
// that cannot be read is kept as the bytes it was written in, not as the parser's reading of them
// (a number too large for a double would not survive that).
class RawJson {
public:
    // Holds only a view, and Entries returns views into the same text, so the text must outlive
    // both.
    explicit RawJson(std::string_view text) : _text(text) {}

    // The members of the root's "entries" object, each as its decoded key and its value's text.
    std::map<std::string, std::string_view, std::less<>> Entries() {
        std::map<std::string, std::string_view, std::less<>> entries;
        ForEachMember([&](std::string key, std::size_t valueStart) {
            if (key == "entries" && At(valueStart) == '{') {
                // Both levels of the walk share the one cursor _i: the inner walk starts at the
                // nested object and leaves the cursor after it, where the outer walk carries on.
                _i = valueStart;
                ForEachMember([&](std::string entryKey, std::size_t entryStart) {
                    const std::size_t entryEnd = SkipValue(entryStart);
                    // When a key occurs twice the last one wins, as it does in the parser, so both
                    // readings refer to the same entry.
                    entries.insert_or_assign(std::move(entryKey), _text.substr(entryStart, entryEnd - entryStart));
                    _i = entryEnd;
                });
                return;
            }
            _i = SkipValue(valueStart);
        });
        return entries;
    }

private:
    char At(std::size_t i) const { return i < _text.size() ? _text[i] : '\0'; }
    std::size_t SkipSpace(std::size_t i) const {
        while (i < _text.size() && (_text[i] == ' ' || _text[i] == '\t' || _text[i] == '\n' || _text[i] == '\r')) ++i;
        return i;
    }
    // Takes the index of the opening quote and returns the one after the closing quote. A
    // backslash skips the next character, so an escaped quote does not end the string.
    std::size_t SkipString(std::size_t i) const {
        for (++i; i < _text.size() && _text[i] != '"'; ++i)
            if (_text[i] == '\\') ++i;
        return i + 1;
    }
    std::size_t SkipValue(std::size_t i) const {
        i = SkipSpace(i);
        const char c = At(i);
        if (c == '"') return SkipString(i);
        if (c != '{' && c != '[') {
            // A number, true, false or null has no closing mark of its own; it ends at a comma, a
            // closing bracket or white space.
            while (i < _text.size() && _text[i] != ',' && _text[i] != '}' && _text[i] != ']' && _text[i] != ' ' &&
                   _text[i] != '\t' && _text[i] != '\n' && _text[i] != '\r')
                ++i;
            return i;
        }
        int depth = 0;
        for (; i < _text.size(); ++i) {
            if (_text[i] == '"') {
                // Strings are jumped over so that brackets inside them do not count: in
                // {"a":[1,"}"]} the depth goes 1, 2, 1, 0. The minus one makes up for the loop's
                // own step.
                i = SkipString(i) - 1;
            } else if (_text[i] == '{' || _text[i] == '[') {
                ++depth;
            } else if (_text[i] == '}' || _text[i] == ']') {
                if (--depth == 0) return i + 1;
            }
        }
        return i;
    }
    // From the object at _i: calls `member(key, valueStart)`, which leaves _i after the value.
    template <class F>
    void ForEachMember(F&& member) {
        _i = SkipSpace(SkipSpace(_i) + 1);  // past '{'
        while (_i < _text.size() && At(_i) == '"') {
            const std::size_t keyEnd = SkipString(_i);
            const Json key = Json::parse(_text.substr(_i, keyEnd - _i), nullptr, false);
            const std::size_t valueStart = SkipSpace(SkipSpace(keyEnd) + 1);  // past ':'
            member(key.is_string() ? key.get<std::string>() : std::string(), valueStart);
            _i = SkipSpace(_i);
            if (At(_i) == ',') _i = SkipSpace(_i + 1);
        }
        _i = SkipSpace(_i) + 1;  // past '}'
    }

    std::string_view _text;
    std::size_t _i = 0;
};

// ENOTDIR means part of the path is not a folder, so no file can be there either. Other errors,
// such as a refused permission, may hide a file that exists.
bool IsFirstStart(int error) { return error == ENOENT || error == ENOTDIR; }

// Dumping each key quotes and escapes it, so a key holding a line break cannot split the log
// message.
std::string JoinKeys(const std::vector<std::string>& keys) {
    std::string text;
    for (const std::string& key : keys) text += (text.empty() ? "" : ", ") + Json(key).dump();
    return text;
}

}  // namespace

// Parse puts each key into one of the two maps: as a typed value, or as the raw JSON text of an
// entry it could not read.
struct PreferenceStore::ParsedFile {
    Values values;
    std::map<std::string, std::string, std::less<>> unreadable;
};

PreferenceStore::PreferenceStore(std::filesystem::path folder, std::vector<std::string> fromLastGoodCopy)
    : _folder(std::move(folder)),
      _file(_folder / FileName),
      _lastGoodFile(_folder / (std::string(FileName) + std::string(LastGoodSuffix))),
      _fromLastGoodCopy(std::move(fromLastGoodCopy)),
      _ownerThread(std::this_thread::get_id()) {
    _tempFile = _file;
    _tempFile += ".tmp";
    _lastGoodTempFile = _lastGoodFile;
    _lastGoodTempFile += ".tmp";
    _folderToSync = _folder.empty() ? std::filesystem::path(".") : _folder;
    // Taken before loading, as it becomes the revision of every loaded key and the answer for keys
    // that have none.
    _birthRevision = g_nextRevision.fetch_add(1);
    Load();
    PrepareWarmBuffers();
    LiveStores().push_back(this);
    Application::AddPhaseHook(FramePhase::EndOfFrame, &DrainAllReports);
    // The thread starts last, so loading and buffer setup run without it. A snapshot queued during
    // the load is picked up at once, because the wait checks the pending flag before sleeping.
    _writer = std::thread([this] { WriterLoop(); });
}

PreferenceStore::~PreferenceStore() {
    // Gives a write that failed earlier one more try and waits for the writer before it is told to
    // stop.
    Flush();
    {
        std::lock_guard lock(_writerMutex);
        // Set under the lock; otherwise the writer could check the flag, miss the wake-up and then
        // sleep for good, and the join would hang.
        _stop = true;
    }
    _writerWake.notify_all();
    _writer.join();
    DrainReports();
    auto& stores = LiveStores();
    stores.erase(std::remove(stores.begin(), stores.end(), this), stores.end());
}

std::optional<PreferenceStore::ParsedFile> PreferenceStore::Parse(std::string_view text) {
    // The parser's own messages quote the input, which holds the token: only ask yes or no.
    const Json root = Json::parse(text, nullptr, false);
    // An extra root member makes the whole file unreadable rather than being dropped silently by
    // the next write.
    if (!root.is_object() || root.size() != 2 || !root.contains("format") || !root.contains("entries"))
        return std::nullopt;
    const Json& format = root["format"];
    const Json& entries = root["entries"];
    if (!format.is_number_integer() || format.get<std::int64_t>() != kFormat || !entries.is_object())
        return std::nullopt;
    ParsedFile parsed;
    std::optional<std::map<std::string, std::string_view, std::less<>>> raw;
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        if (auto value = ReadEntry(it.value())) {
            parsed.values.emplace(it.key(), std::move(*value));
            continue;
        }
        // The raw walk is a second pass over the text, so it is made only once an entry needs it
        // and is then reused for the others.
        if (!raw) raw = RawJson(text).Entries();
        const auto found = raw->find(it.key());
        parsed.unreadable.emplace(it.key(), found != raw->end() ? std::string(found->second) : it.value().dump());
    }
    return parsed;
}

// `text` receives the copy's bytes even when they do not parse, because Load compares them with
// the main file. A missing copy is normal and gives no warning.
std::optional<PreferenceStore::ParsedFile> PreferenceStore::LoadLastGoodCopy(std::optional<std::string>& text) {
    int error = 0;
    text = ReadWholeFile(_lastGoodFile, error);
    if (!text) {
        if (!IsFirstStart(error))
            Debug::LogWarning("PreferenceStore: could not read " + AtomicFile::Failure(_lastGoodFile, error));
        return std::nullopt;
    }
    if (::chmod(_lastGoodFile.c_str(), 0600) != 0)
        Debug::LogWarning("PreferenceStore: could not restrict " + AtomicFile::Failure(_lastGoodFile, errno));
    std::optional<ParsedFile> parsed = Parse(*text);
    if (!parsed) Debug::LogWarning("PreferenceStore: the last good copy " + _lastGoodFile.string() + " does not parse");
    return parsed;
}

void PreferenceStore::Load() {
    std::optional<std::string> lastGoodText;
    std::optional<ParsedFile> lastGood = LoadLastGoodCopy(lastGoodText);
    // Copied, not moved: Load may still put the same values in place of the main file, and
    // LastGoodString answers from this map later.
    if (lastGood) _lastGood = lastGood->values;

    int error = 0;
    std::optional<std::string> text = ReadWholeFile(_file, error);
    // No file, or no folder yet: a first start.
    if (!text && IsFirstStart(error)) return;
    if (!text) Debug::LogWarning("PreferenceStore: could not read " + AtomicFile::Failure(_file, error));
    std::optional<ParsedFile> parsed = text ? Parse(*text) : std::nullopt;
    // A file that could not be read and one that does not parse are treated alike: it is moved out
    // of the way first, so the next write does not replace the only evidence of what it held.
    if (!parsed) {
        std::string aside;
        const bool kept = MoveUnreadableFileAside(aside);
        const std::string what = "PreferenceStore: " + _file.string() + " could not be read; " +
                                 (kept ? "it was kept as " + aside : "it could not be kept aside");
        if (!lastGood) {
            Debug::LogWarning(what + " and the store starts empty");
            return;
        }
        Debug::LogWarning(what + " and the last good copy " + _lastGoodFile.string() + " is loaded in its place");
        // QueueSnapshot serialises the values and expects its caller to hold this lock.
        std::lock_guard lock(_valuesMutex);
        _values = std::move(lastGood->values);
        _unreadable = std::move(lastGood->unreadable);
        WarnOfUnreadableEntries();
        // The file is gone or unusable: put the copy back in its place at once.
        QueueSnapshot();
        return;
    }
    // A file from an older build may be readable by others; it holds the token.
    if (::chmod(_file.c_str(), 0600) != 0)
        Debug::LogWarning("PreferenceStore: could not restrict " + AtomicFile::Failure(_file, errno));

    std::lock_guard lock(_valuesMutex);
    _values = std::move(parsed->values);
    _unreadable = std::move(parsed->unreadable);
    WarnOfUnreadableEntries();
    // The count shows whether the copy repaired anything. If 3 unreadable entries become 2, the
    // repaired state is queued. If nothing changed and none are unreadable, a differing copy is
    // refreshed from the file. If some remain unrepaired, neither file is written, which keeps the
    // copy's good values.
    const std::size_t unreadableBefore = _unreadable.size();
    TakeFromLastGoodCopy(lastGood);
    if (_unreadable.size() != unreadableBefore)
        QueueSnapshot();
    else if (_unreadable.empty() && lastGoodText != text)
        WriteLastGoodCopy(*text);
}

void PreferenceStore::PrepareWarmBuffers() {
    // Every loaded key has its revision entry and every float its text, and the snapshot buffers
    // have room for the file and some growth, so that the first changes in a run allocate nothing.
    for (auto& entry : _values) {
        // Without these entries, the first change to a key would have to allocate a map node.
        _revisions.emplace(entry.first, _birthRevision);
        if (auto* text = std::get_if<std::string>(&entry.second)) text->reserve(text->size() + text->size() / 2 + kStringSlack);
    }
    SerializeInto(_snapshotText);
    // A 1000-byte snapshot reserves 6096 bytes. All four buffers get the same room because
    // swapping moves each of them through the different roles.
    const std::size_t room = _snapshotText.size() * 2 + kSnapshotSlack;
    _snapshotText.reserve(room);
    _pendingText.reserve(room);
    _failedText.reserve(room);
    _writingText.reserve(room);
}

void PreferenceStore::WarnOfUnreadableEntries() const {
    if (_unreadable.empty()) return;
    std::vector<std::string> keys;
    for (const auto& [key, entry] : _unreadable) keys.push_back(key);
    Debug::LogWarning("PreferenceStore: " + std::to_string(keys.size()) + " entries of " + _file.string() +
                      " could not be read and count as absent (they stay in the file until written again): " +
                      JoinKeys(keys));
}

void PreferenceStore::TakeFromLastGoodCopy(const std::optional<ParsedFile>& lastGood) {
    std::vector<std::string> taken;
    for (const std::string& key : _fromLastGoodCopy) {
        // Only a listed key whose entry in the main file is damaged is taken over. A key that is
        // simply absent there stays absent, so a deleted entry does not come back from the copy.
        const auto bad = _unreadable.find(key);
        if (bad == _unreadable.end() || !lastGood) continue;
        const auto good = lastGood->values.find(key);
        if (good == lastGood->values.end()) continue;
        _values.insert_or_assign(key, good->second);
        _unreadable.erase(bad);
        taken.push_back(key);
    }
    if (!taken.empty())
        Debug::LogWarning("PreferenceStore: entries taken from the last good copy " + _lastGoodFile.string() + ": " +
                          JoinKeys(taken));
}

void PreferenceStore::WriteLastGoodCopy(std::string_view snapshot) {
    const std::string failure = AtomicFile::Write(_lastGoodFile, snapshot);
    if (!failure.empty()) Report(LogLevel::Error, "PreferenceStore: could not write the last good copy " + failure);
}

bool PreferenceStore::MoveUnreadableFileAside(std::string& aside) {
    std::filesystem::path base = _file;
    base += UnreadableSuffix;
    const std::filesystem::path free = FreeName(base);
    if (free.empty()) {
        Debug::LogError("PreferenceStore: every name to keep " + _file.string() + " aside under is taken");
        return false;
    }
    // A rename leaves the bytes as they are and frees the main name for the next snapshot.
    if (::rename(_file.c_str(), free.c_str()) != 0) {
        Debug::LogError("PreferenceStore: " + _file.string() + " could not be kept aside: " +
                        AtomicFile::Failure(free, errno));
        return false;
    }
    // A failure here is only logged: the file has already been moved, so it still counts as kept.
    if (::chmod(free.c_str(), 0600) != 0)
        Debug::LogError("PreferenceStore: could not restrict " + AtomicFile::Failure(free, errno));
    aside = free.string();
    return true;
}

// Returns the entry's JSON text as it stood in the file, for example {"int":99999999999}, not a
// decoded value.
std::optional<std::string> PreferenceStore::UnreadableEntry(std::string_view key) const {
    std::lock_guard lock(_valuesMutex);
    const auto it = _unreadable.find(key);
    if (it == _unreadable.end()) return std::nullopt;
    return it->second;
}

std::optional<std::string> PreferenceStore::LastGoodString(std::string_view key) const {
    // No lock is needed, because this map is filled during construction and only read afterwards.
    const auto it = _lastGood.find(key);
    if (it == _lastGood.end()) return std::nullopt;
    const std::string* text = std::get_if<std::string>(&it->second);
    if (!text) return std::nullopt;
    return *text;
}

bool PreferenceStore::HasKey(std::string_view key) const {
    std::lock_guard lock(_valuesMutex);
    return _values.find(key) != _values.end();
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    std::lock_guard lock(_valuesMutex);
    const auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    const int* v = std::get_if<int>(&it->second);
    // A key stored as another kind gives the default: there is no conversion, so a float 2 does
    // not read as the int 2.
    return v ? *v : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    std::lock_guard lock(_valuesMutex);
    const auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : defaultValue;
}

// Returns a copy, since a reference could be changed by another thread once the lock is released.
std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    std::lock_guard lock(_valuesMutex);
    const auto it = _values.find(key);
    if (it != _values.end())
        if (const std::string* v = std::get_if<std::string>(&it->second)) return *v;
    return std::string(defaultValue);
}

void PreferenceStore::SetInt(std::string_view key, int value) { Set(key, value); }

void PreferenceStore::SetFloat(std::string_view key, float value) {
    // JSON has no number for NaN or infinity; the library would write null, which ReadEntry
    // refuses on the next load.
    if (!std::isfinite(value)) {
        Report(LogLevel::Error, "PreferenceStore: a float that is not finite cannot be stored; the value is refused");
        return;
    }
    Set(key, value);
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    if (!IsValidUtf8(value)) {
        Report(LogLevel::Error,
               "PreferenceStore: a string that is not valid UTF-8 cannot be stored; the value is refused");
        return;
    }
    if (!KeyIsStorable(key)) return;
    std::lock_guard valuesLock(_valuesMutex);
    // Assigned in place, so a string rewritten at the same length or shorter reuses its capacity.
    const auto it = _values.find(key);
    if (it == _values.end()) {
        std::string text;
        // The spare room grows with the text: 40 bytes reserve 316, which is 40 + 20 + 256.
        text.reserve(value.size() + value.size() / 2 + kStringSlack);
        text.assign(value);
        _values.emplace(std::string(key), std::move(text));
    } else if (std::string* existing = std::get_if<std::string>(&it->second)) {
        if (value.size() > existing->capacity()) existing->reserve(value.size() + value.size() / 2 + kStringSlack);
        existing->assign(value);
    } else {
        // The key held a number until now; assigning a string switches the kind, and the number is
        // gone.
        it->second = std::string(value);
    }
    QueueSnapshot(key);
}

bool PreferenceStore::KeyIsStorable(std::string_view key) {
    if (IsValidUtf8(key)) return true;
    Report(LogLevel::Error, "PreferenceStore: a key that is not valid UTF-8 cannot be stored; the value is refused");
    return false;
}

void PreferenceStore::Set(std::string_view key, Value value) {
    if (!KeyIsStorable(key)) return;
    std::lock_guard valuesLock(_valuesMutex);
    const auto it = _values.find(key);
    if (it != _values.end())
        it->second = std::move(value);
    else
        _values.emplace(std::string(key), std::move(value));
    // The new value takes the place of the raw entry. If that stayed, the snapshot would hold the
    // key twice.
    if (const auto bad = _unreadable.find(key); bad != _unreadable.end()) _unreadable.erase(bad);
    QueueSnapshot(key);
}

// The caller must hold _valuesMutex. This runs after the change is in the map, as the snapshot is
// built from the current values.
void PreferenceStore::QueueSnapshot(std::string_view key) {
    // A snapshot without a key (the load putting entries back) changes no value a reader holds.
    if (!key.empty()) {
        // Every write gets a new revision, even one that stores the value already there, so a
        // revision tells of writes, not of differences.
        const std::uint64_t revision = g_nextRevision.fetch_add(1);
        t_lastRevision = revision;
        if (const auto it = _revisions.find(key); it != _revisions.end())
            it->second = revision;
        else
            _revisions.emplace(std::string(key), revision);
    }
    SerializeInto(_snapshotText);
    // Queued while the values are still locked, so snapshots reach the writer in the order of the
    // changes they hold, whichever thread made them. The buffers are swapped, never freed, so a
    // warm store writes without allocating.
    {
        std::lock_guard writerLock(_writerMutex);
        // An older snapshot still waiting comes back as the scratch buffer and is never written.
        // Nothing is lost, as the newer one holds the complete state.
        _pendingText.swap(_snapshotText);
        _hasPending = true;
        // Tells the writer whether this snapshot may replace the last good copy; one that carries
        // unreadable entries must not.
        _pendingIsWhole = _unreadable.empty();
        // The new snapshot outdates the failed one, and a later retry of that would put old values
        // back on disk.
        _hasFailed = false;
    }
    _writerWake.notify_one();
}

std::uint64_t PreferenceStore::LastRevisionOnThisThread() { return t_lastRevision; }

// A key without a revision entry gives the store's birth revision, so repeated calls agree until
// the key is written.
std::uint64_t PreferenceStore::Revision(std::string_view key) const {
    std::lock_guard lock(_valuesMutex);
    const auto it = _revisions.find(key);
    return it != _revisions.end() ? it->second : _birthRevision;
}

void PreferenceStore::SerializeInto(std::string& text) const {
    // Built as text: the entries come sorted from the map, and an ordered JSON object would search
    // its members on every insert. Keys and strings were checked as UTF-8 when they were set.
    text.clear();
    // Grows in one step instead of during the appends: after a 10000-byte snapshot, a buffer below
    // 10256 bytes is enlarged to 24096.
    if (text.capacity() < _lastSnapshotSize + kStringSlack) text.reserve(_lastSnapshotSize * 2 + kSnapshotSlack);
    text += "{\"format\":";
    JsonText::AppendInt(text, kFormat);
    text += ",\"entries\":{";
    // Shared by both loops, so the comma between the last value and the first raw entry is right
    // even when there are no values.
    bool first = true;
    for (const auto& [key, value] : _values) {
        if (!first) text += ',';
        first = false;
        if (!JsonText::AppendString(text, key)) text += Json(key).dump();
        // Each value is wrapped in an object naming its kind, as in "a":{"int":3}, because a bare
        // 3 would not tell an int from a float.
        if (const int* i = std::get_if<int>(&value)) {
            text += ":{\"int\":";
            JsonText::AppendInt(text, *i);
            text += '}';
        } else if (const float* f = std::get_if<float>(&value)) {
            text += ":{\"float\":";
            AppendFloatText(text, key, *f);
            text += '}';
        } else {
            text += ":{\"string\":";
            const std::string& s = std::get<std::string>(value);
            if (!JsonText::AppendString(text, s)) text += Json(s).dump();
            text += '}';
        }
    }
    // Entries that could not be read go back as they stood, so nothing is lost by a write.
    for (const auto& [key, entry] : _unreadable) {
        if (!first) text += ',';
        first = false;
        text += Json(key).dump() + ':' + entry;
    }
    text += "}}";
    _lastSnapshotSize = text.size();
}

void PreferenceStore::AppendFloatText(std::string& text, const std::string& key, float value) const {
    // The library's number form, kept per key: floats change seldom, and printing one allocates.
    auto it = _floatTexts.find(key);
    if (it == _floatTexts.end()) it = _floatTexts.emplace(key, std::pair<float, std::string>{value, {}}).first;
    auto& [cachedValue, cachedText] = it->second;
    // The bits are compared because 0.0 == -0.0 although they print differently. Empty text marks
    // an entry that was just made and has not been printed yet.
    if (cachedText.empty() || std::memcmp(&cachedValue, &value, sizeof value) != 0) {
        cachedValue = value;
        cachedText = Json(FloatForFile(value)).dump();
    }
    text += cachedText;
}

bool PreferenceStore::Flush() {
    bool upToDate;
    {
        std::unique_lock lock(_writerMutex);
        // A failed snapshot is tried again only when the writer is idle and nothing newer waits,
        // so each Flush makes at most one more attempt.
        if (!_hasPending && !_writing && _hasFailed) {
            _pendingText.swap(_failedText);
            _hasPending = true;
            _hasFailed = false;
            _writerWake.notify_one();
        }
        _writerIdle.wait(lock, [this] { return !_hasPending && !_writing; });
        // Speaks for the main file alone: a last good copy that could not be written is reported
        // but still gives true.
        upToDate = !_hasFailed;
    }
    // Called after the block above has released _writerMutex, since draining locks it again.
    DrainReports();
    return upToDate;
}

std::filesystem::path PreferenceStore::KeepAside(std::string_view fileName, std::string_view text) {
    const std::filesystem::path name(fileName);
    // The text must land directly in the store's folder and not over the preferences, so "a/b",
    // "..", an empty name and the store's own file name are refused.
    if (fileName.empty() || name.has_parent_path() || fileName == "." || fileName == ".." || fileName == FileName) {
        Debug::LogError("PreferenceStore: a kept-aside file needs a plain name of its own");
        return {};
    }
    std::string failure = AtomicFile::EnsureFolder(_folder);
    if (!failure.empty()) {
        Debug::LogError("PreferenceStore: could not write " + failure);
        return {};
    }
    // If the name is in use a numbered one is chosen, so the returned path can differ from the
    // name asked for; callers should use the returned path.
    const std::filesystem::path target = FreeName(_folder / name);
    if (target.empty()) {
        Debug::LogError("PreferenceStore: every name to keep " + (_folder / name).string() + " under is taken");
        return {};
    }
    failure = AtomicFile::Write(target, text);
    if (!failure.empty()) {
        Debug::LogError("PreferenceStore: could not write " + failure);
        return {};
    }
    return target;
}

void PreferenceStore::WriterLoop() {
    std::unique_lock lock(_writerMutex);
    for (;;) {
        _writerWake.wait(lock, [this] { return _stop || _hasPending; });
        // The stop flag counts only once nothing is pending, so a snapshot queued before
        // destruction still gets its write.
        if (!_hasPending) break;  // stopping, with nothing left to write
        _writingText.swap(_pendingText);
        // Read while the lock is held, as a change made during the disk write may set the flag for
        // the next snapshot.
        const bool whole = _pendingIsWhole;
        _hasPending = false;
        // With the pending flag cleared, this is what keeps Flush waiting until the disk work is
        // done.
        _writing = true;
        // The files are written without the lock, so setters can go on queueing snapshots while
        // the disk is slow. _writingText belongs to this thread meanwhile.
        lock.unlock();
        const std::string failure = AtomicFile::Write(_file, _tempFile, _folderToSync, _writingText);
        bool copyWritten = true;
        std::string copyFailure;
        // The copy is touched only after the main file was replaced, so a failing disk does not
        // put both at risk in the same round.
        if (failure.empty() && whole) {
            copyFailure = AtomicFile::Write(_lastGoodFile, _lastGoodTempFile, _folderToSync, _writingText);
            copyWritten = copyFailure.empty();
        }
        if (!copyWritten) {
            lock.lock();
            _reports.emplace_back(LogLevel::Error, "PreferenceStore: could not write the last good copy " + copyFailure);
            lock.unlock();
        }
        lock.lock();
        _writing = false;
        if (!failure.empty()) {
            _reports.emplace_back(LogLevel::Error, "PreferenceStore: could not write " + failure);
            // The failed text is kept for Flush only if no newer snapshot arrived meanwhile;
            // otherwise the next round writes the newer state anyway.
            if (!_hasPending) {
                _failedText.swap(_writingText);
                _hasFailed = true;
            }
        }
        // Sent after every round, failed or not; a waiting Flush checks for itself whether more is
        // pending.
        _writerIdle.notify_all();
    }
}

void PreferenceStore::Report(LogLevel level, std::string text) {
    // The owner logs directly, while other threads leave the text for a later drain. That path
    // locks _writerMutex, so the caller must not hold it already.
    if (std::this_thread::get_id() == _ownerThread) {
        Debug::Write(level, text);
        return;
    }
    std::lock_guard lock(_writerMutex);
    _reports.emplace_back(level, std::move(text));
}

void PreferenceStore::DrainReports() {
    std::vector<std::pair<LogLevel, std::string>> reports;
    {
        std::lock_guard lock(_writerMutex);
        // Swapped out so that logging happens without the lock and does not hold up the writer or
        // a setter.
        reports.swap(_reports);
    }
    for (const auto& [level, text] : reports) Debug::Write(level, text);
}

void PreferenceStore::DrainAllReports() {
    // The list has no lock of its own, so stores must not be made or destroyed on another thread
    // while this runs.
    for (PreferenceStore* store : LiveStores()) store->DrainReports();
}

}  // namespace Engine
