#pragma once
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/content/Sha256.h"
#include "engine/net/HttpTypes.h"

namespace Engine {

// The verified cache of downloaded packs: `<folder>/<sha256>.pack`, counted only when its size
// and SHA-256 match what the catalogue says. A file that fails the check is deleted, so the next
// size query asks for it again. Every call here touches the disk: callers run them off the frame
// thread (the content worker, the network thread), never in a frame.
class PackCache {
public:
    struct Pack {
        std::string file;  // the catalogue's name, for messages
        std::int64_t bytes = 0;
        std::string sha256;
    };

    explicit PackCache(std::filesystem::path folder) : _folder(std::move(folder)) {}

    const std::filesystem::path& Folder() const { return _folder; }
    std::filesystem::path PackPath(const Pack& pack) const { return _folder / (pack.sha256 + ".pack"); }

    // Creates the folder (0700) when it is missing; false with `error` set when it cannot.
    bool EnsureFolder(std::string& error) const;

    // Reads and checks the cached file. True with `text` when it matches; false when it is
    // missing, or, with `mismatch` set, when it did not match and was deleted.
    bool ReadVerified(const Pack& pack, std::string& text, bool& mismatch) const;

    // A sink that writes `<sha256>.part-<pid>-<n>` while hashing, and at the end checks size and
    // hash, fsyncs, renames over `<sha256>.pack` and fsyncs the folder. Any failure leaves no file
    // (the part file also goes when the sink is dropped unfinished, as a cancelled transfer's is).
    class Writer final : public IHttpBodySink {
    public:
        // `fileScheme`: a file:// transfer, which ends with no status.
        Writer(std::filesystem::path folder, Pack pack, bool fileScheme = false);
        ~Writer() override;
        bool Write(const char* data, std::size_t size) override;
        void Finish(HttpResult& result) override;

        // Readable from any thread while the transfer runs.
        std::int64_t BytesWritten() const { return _written.load(std::memory_order_relaxed); }
        // After the transfer has ended: empty on success, otherwise the reason ("Hash mismatch",
        // a write error, ...); a transport failure is left to the transfer's result.
        const std::string& Failure() const { return _failure; }
        bool Committed() const { return _committed; }
        const std::filesystem::path& PartPath() const { return _part; }

    private:
        void Discard();

        std::filesystem::path _folder;
        Pack _pack;
        std::filesystem::path _part;
        int _fd = -1;
        bool _opened = false;
        bool _committed = false;
        bool _fileScheme = false;
        Sha256 _hash;
        std::atomic<std::int64_t> _written{0};
        std::string _failure;
    };

private:
    std::filesystem::path _folder;
};

}  // namespace Engine
