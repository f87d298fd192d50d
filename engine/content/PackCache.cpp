/*
 * Reads cached packs back and stores downloaded ones, and gives a body its final name only after
 * its size and SHA-256 match the catalogue's. A Writer collects the body through Write into a part
 * file of its own, hashing as it goes, and Finish checks, syncs and renames it. The first failure
 * text sticks and ends further writing, and the part file is removed.
 */
#include "engine/content/PackCache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

namespace Engine {

namespace {

std::string ErrnoText(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

// A rename is sure to survive a power loss only once the folder holding the name is synced too.
bool FsyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// Relaxed order is enough, as the counter only has to hand each Writer of this process a different
// number.
std::atomic<unsigned> g_partCounter{0};

}  // namespace

bool PackCache::EnsureFolder(std::string& error) const {
    std::error_code ec;
    if (std::filesystem::is_directory(_folder, ec)) return true;
    if (_folder.has_parent_path()) std::filesystem::create_directories(_folder.parent_path(), ec);
    // EEXIST covers another thread or process creating the folder after the check above.
    if (::mkdir(_folder.c_str(), 0700) != 0 && errno != EEXIST) {
        error = ErrnoText("cannot create the content cache");
        return false;
    }
    return true;
}

bool PackCache::ReadVerified(const Pack& pack, std::string& text, bool& mismatch) const {
    mismatch = false;
    text.clear();
    const std::filesystem::path path = PackPath(pack);
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    in.close();
    // The size test comes first, so a file of the wrong length is rejected without hashing.
    if (static_cast<std::int64_t>(text.size()) == pack.bytes && Sha256::Hex(text) == pack.sha256) return true;
    // A damaged or stale copy: gone, so that the pack counts as not downloaded and is fetched again.
    mismatch = true;
    text.clear();
    std::error_code ec;
    std::filesystem::remove(path, ec);
    return false;
}

PackCache::Writer::Writer(std::filesystem::path folder, Pack pack, bool fileScheme)
    : _folder(std::move(folder)), _pack(std::move(pack)), _fileScheme(fileScheme) {
    // The part file sits beside its target, so the later rename stays within one folder and
    // switches the name in one step.
    _part = _folder / (_pack.sha256 + ".part-" + std::to_string(::getpid()) + "-" +
                       std::to_string(g_partCounter.fetch_add(1, std::memory_order_relaxed)));
}

PackCache::Writer::~Writer() {
    if (!_committed) Discard();
}

void PackCache::Writer::Discard() {
    if (_fd >= 0) {
        ::close(_fd);
        _fd = -1;
    }
    if (_opened) {
        ::unlink(_part.c_str());
        _opened = false;
    }
}

bool PackCache::Writer::Write(const char* data, std::size_t size) {
    if (!_failure.empty()) return false;
    // Tested before anything is written: with 100 bytes listed and 90 written, a chunk of 20 makes
    // 110 and is refused whole.
    if (_written.load(std::memory_order_relaxed) + static_cast<std::int64_t>(size) > _pack.bytes) {
        _failure = "more bytes than the catalogue lists";
        Discard();
        return false;
    }
    if (!_opened) {
        std::string error;
        if (!PackCache(_folder).EnsureFolder(error)) {
            _failure = error;
            return false;
        }
        _fd = ::open(_part.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (_fd < 0) {
            _failure = ErrnoText("cannot write the pack");
            return false;
        }
        _opened = true;
    }
    std::size_t done = 0;
    while (done < size) {
        // One call may take only part of the data: if it takes 4 of 10 bytes, the next round sends
        // the other 6 from data + 4.
        const ssize_t n = ::write(_fd, data + done, size - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            _failure = ErrnoText("cannot write the pack");
            Discard();
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    _hash.Update(data, size);
    _written.fetch_add(static_cast<std::int64_t>(size), std::memory_order_relaxed);
    return true;
}

void PackCache::Writer::Finish(HttpResult& result) {
    const bool transferOk =
        result.outcome == HttpOutcome::Completed && (result.status == 200 || (_fileScheme && result.status == 0));
    if (!transferOk || !_failure.empty()) {
        Discard();
        // A good transfer whose body could not be stored is reported as Cut; a failed transfer
        // keeps its own outcome.
        if (transferOk) result.outcome = HttpOutcome::Cut;
        return;
    }
    // Each step runs only when the one before it passed, so the rename never sees an unchecked or
    // unsynced body.
    if (BytesWritten() != _pack.bytes) {
        _failure = "short body (" + std::to_string(BytesWritten()) + " of " + std::to_string(_pack.bytes) + " bytes)";
    } else if (_hash.FinishHex() != _pack.sha256) {
        _failure = "Hash mismatch";
    } else if (::fsync(_fd) != 0) {
        _failure = ErrnoText("cannot sync the pack");
    } else if (::close(_fd) != 0) {
        // Cleared although close failed, so that Discard does not close the same number again,
        // which may by then belong to another file.
        _fd = -1;
        _failure = ErrnoText("cannot close the pack");
    } else {
        _fd = -1;
        const std::filesystem::path target = _folder / (_pack.sha256 + ".pack");
        if (::rename(_part.c_str(), target.c_str()) != 0) {
            _failure = ErrnoText("cannot move the pack into the cache");
        } else {
            _committed = true;
            _opened = false;
            FsyncFolder(_folder);
            return;
        }
    }
    Discard();
    result.outcome = HttpOutcome::Cut;
}

}  // namespace Engine
