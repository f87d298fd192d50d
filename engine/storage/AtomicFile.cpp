/*
 * Replaces a whole file by writing a temp file, syncing it, renaming it over the target and
 * syncing the folder. The shorter write works out the temp name and folder, then hands over to the
 * longer one, which makes the folder first. Each step depends on the one before, and a failure
 * ends the run with a text built from the path and errno.
 */
#include "engine/storage/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace Engine {

namespace {
constexpr mode_t kFolderMode = 0700;
constexpr mode_t kFileMode = 0600;

// Closing may set errno itself, which would hide the error that the caller is about to report.
void CloseKeepingErrno(int fd) {
    const int saved = errno;
    ::close(fd);
    errno = saved;
}
}  // namespace

std::string AtomicFile::Failure(const std::filesystem::path& path, int error) {
    return path.string() + ": " + std::generic_category().message(error) + " (errno " + std::to_string(error) + ")";
}

std::string AtomicFile::EnsureFolder(const std::filesystem::path& folder) {
    if (folder.empty()) return {};
    struct stat info {};
    if (::stat(folder.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode)) return {};
        return Failure(folder, ENOTDIR);
    }
    // ENOENT alone means there is something to create; an error such as EACCES ends the walk here.
    if (errno != ENOENT) return Failure(folder, errno);
    const std::filesystem::path parent = folder.parent_path();
    // The root is its own parent, so without this test the recursion would not end. A bare name
    // has an empty parent, which returns at once.
    if (parent != folder) {
        std::string parentFailure = EnsureFolder(parent);
        if (!parentFailure.empty()) return parentFailure;
    }
    if (::mkdir(folder.c_str(), kFolderMode) != 0) {
        // Another writer may have made it between the stat and here.
        if (errno == EEXIST && ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return {};
        return Failure(folder, errno);
    }
    // The umask may have taken bits away; the folder is ours, so say exactly what it is.
    if (::chmod(folder.c_str(), kFolderMode) != 0) return Failure(folder, errno);
    return {};
}

std::string AtomicFile::Write(const std::filesystem::path& target, std::string_view text) {
    std::filesystem::path temp = target;
    temp += ".tmp";
    const std::filesystem::path folder = target.parent_path();
    return Write(target, temp, folder.empty() ? std::filesystem::path(".") : folder, text);
}

std::string AtomicFile::Write(const std::filesystem::path& target, const std::filesystem::path& temp,
                              const std::filesystem::path& folderToSync, std::string_view text) {
    std::string failure = EnsureFolder(folderToSync);
    if (!failure.empty()) return failure;

    // A temp file left by a crash may carry other modes; start from a new file every time.
    if (::unlink(temp.c_str()) != 0 && errno != ENOENT) return Failure(temp, errno);
    // O_EXCL makes the open fail if the name has been taken again since the unlink, so the text
    // goes only into a file made here.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, kFileMode);
    if (fd < 0) return Failure(temp, errno);

    auto fail = [&](int error) {
        ::unlink(temp.c_str());
        return Failure(temp, error);
    };
    if (::fchmod(fd, kFileMode) != 0) {
        CloseKeepingErrno(fd);
        return fail(errno);
    }
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            CloseKeepingErrno(fd);
            return fail(errno);
        }
        // A write may take fewer bytes than asked: with 10 left and 4 written, the next round
        // sends the remaining 6.
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    // The data must reach the disk before the rename, or a power cut could leave the target's name
    // on an incomplete file.
    if (::fsync(fd) != 0) {
        CloseKeepingErrno(fd);
        return fail(errno);
    }
    if (::close(fd) != 0) return fail(errno);
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        return Failure(target, error);
    }

    const int dirFd = ::open(folderToSync.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // From here on the target already holds the new text; a failure means only that the rename may
    // not survive a power cut.
    if (dirFd < 0) return Failure(folderToSync, errno);
    if (::fsync(dirFd) != 0) {
        const int error = errno;
        ::close(dirFd);
        return Failure(folderToSync, error);
    }
    ::close(dirFd);
    return {};
}

}  // namespace Engine
