#pragma once
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <variant>
#include <vector>

#include "engine/core/Log.h"

namespace Engine {

// The player's preferences: ints, floats and strings by key, kept in one file, prefs.json, in the
// player data folder. The file holds the backend token, so it is only ever written 0600 in a 0700
// folder, and so are the last good copy and every file kept aside.
//
// Beside it lives prefs.json.lastgood, the last copy that loaded or was written whole: written
// after a load or a write succeeded with every entry readable. It is what a file that no longer
// parses falls back to.
//
// Values live in memory: a Set changes them at once and hands a snapshot of the whole file to the
// store's one writer thread, where the latest snapshot wins. No frame waits on the disk; Flush is
// the one call that does, for application pause, shutdown and tests that read the file. A failed
// write is logged (path and errno, never content), stays dirty and is retried at the next Set or
// Flush.
//
// Gets and Sets may come from any thread. Construction, destruction, Flush and KeepAside belong to
// the thread that made the store, where the log is written; reports of work done elsewhere reach
// the log at the end of the frame or at the next Flush.
class PreferenceStore {
public:
    static constexpr std::string_view FileName = "prefs.json";
    static constexpr std::string_view UnreadableSuffix = ".unreadable";
    static constexpr std::string_view LastGoodSuffix = ".lastgood";

    // Loads <folder>/prefs.json. A missing file is an empty store.
    //
    // An entry that cannot be read (an unknown kind, a number out of its type's range) is absent
    // for every reader, stays in the file as it stands until its key is written again, and is
    // named, by key only, in one warning; the other entries load. Keys in `fromLastGoodCopy` are
    // first taken from the last good copy when it holds them readable.
    //
    // A file that does not parse at all (or cannot be read) is kept aside as
    // prefs.json.unreadable (a warning names it, so nothing written afterwards replaces it) and
    // the last good copy is loaded in its place; only without one does the store start empty.
    explicit PreferenceStore(std::filesystem::path folder, std::vector<std::string> fromLastGoodCopy = {});
    // Flushes, then stops the writer.
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // Whether the key holds a value of any type.
    bool HasKey(std::string_view key) const;
    // A key that is absent or holds another type gives the caller's default.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    // Replaces whatever the key held, whatever its type. A key or string that is not valid UTF-8,
    // and a float that is not finite, cannot be written to the file: they are refused with an
    // error and the store stays as it was.
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    // A number that changes each time `key` is set, by whichever caller, and that no other store
    // and no other state of this store's key ever shows: a copy made from the value while it
    // reads the same number is still the value.
    std::uint64_t Revision(std::string_view key) const;
    // The revision the calling thread's latest Set gave its key (0 before any): equal to
    // Revision(key) right after a Set exactly when nobody has set the key since.
    static std::uint64_t LastRevisionOnThisThread();

    // Waits until the writer is idle; a snapshot whose write failed is tried once more first.
    // True when the file holds the latest values.
    bool Flush();

    // The entry of `key` as it stands in the file, when it could not be read at load and has not
    // been written since.
    std::optional<std::string> UnreadableEntry(std::string_view key) const;
    // The string under `key` in the last good copy as it was when the store loaded.
    std::optional<std::string> LastGoodString(std::string_view key) const;

    // Writes `text` to a file of its own beside the store (mode 0600, atomically), for a value that
    // has to be replaced but must not be lost. A name already taken gets ".1", ".2", ... appended.
    // Returns the path written, or an empty path after logging the failure. Waits on the disk: it
    // is meant for recovery at start-up, not for the frame.
    std::filesystem::path KeepAside(std::string_view fileName, std::string_view text);

    const std::filesystem::path& Folder() const { return _folder; }
    const std::filesystem::path& FilePath() const { return _file; }
    const std::filesystem::path& LastGoodPath() const { return _lastGoodFile; }

private:
    using Value = std::variant<int, float, std::string>;

    using Values = std::map<std::string, Value, std::less<>>;
    struct ParsedFile;

    void Load();
    void PrepareWarmBuffers();
    static std::optional<ParsedFile> Parse(std::string_view text);
    std::optional<ParsedFile> LoadLastGoodCopy(std::optional<std::string>& text);
    void TakeFromLastGoodCopy(const std::optional<ParsedFile>& lastGood);
    void WarnOfUnreadableEntries() const;
    void WriteLastGoodCopy(std::string_view snapshot);
    bool MoveUnreadableFileAside(std::string& aside);
    void Set(std::string_view key, Value value);
    // Reports a key that cannot go into the file.
    bool KeyIsStorable(std::string_view key);
    // With _valuesMutex held.
    void QueueSnapshot(std::string_view key = {});
    void SerializeInto(std::string& text) const;
    void AppendFloatText(std::string& text, const std::string& key, float value) const;
    void WriterLoop();
    void Report(LogLevel level, std::string text);
    void DrainReports();
    static void DrainAllReports();

    std::filesystem::path _folder;
    std::filesystem::path _file;
    std::filesystem::path _lastGoodFile;
    std::vector<std::string> _fromLastGoodCopy;
    std::thread::id _ownerThread;

    mutable std::mutex _valuesMutex;
    Values _values;
    std::map<std::string, std::uint64_t, std::less<>> _revisions;
    mutable std::map<std::string, std::pair<float, std::string>, std::less<>> _floatTexts;
    std::uint64_t _birthRevision = 0;
    std::string _snapshotText;
    mutable std::size_t _lastSnapshotSize = 0;
    // Entries that could not be read, as they stand in the file, until their key is written.
    std::map<std::string, std::string, std::less<>> _unreadable;
    // The readable entries of the last good copy when the store loaded; read-only afterwards.
    Values _lastGood;

    // Writer state, all under _writerMutex. _valuesMutex may be held while taking it, never the
    // other way round.
    std::mutex _writerMutex;
    std::condition_variable _writerWake;
    std::condition_variable _writerIdle;
    std::string _pendingText;  // the latest snapshot, not yet taken by the writer, when _hasPending
    std::string _failedText;   // the snapshot whose write failed, while nothing newer exists
    std::string _writingText;  // the writer thread's own
    bool _hasPending = false;
    bool _pendingIsWhole = false;  // it holds no unreadable entry: a last good copy
    bool _hasFailed = false;
    std::filesystem::path _tempFile;
    std::filesystem::path _lastGoodTempFile;
    std::filesystem::path _folderToSync;
    bool _writing = false;
    bool _stop = false;
    std::vector<std::pair<LogLevel, std::string>> _reports;
    std::thread _writer;
};

}  // namespace Engine
