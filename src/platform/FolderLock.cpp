/*
 * Keeps two processes from using one data folder by holding an exclusive flock on a file inside
 * it. Take returns an empty string on success and a message for the user otherwise. The lock lasts
 * as long as fd_ stays open, and the destructor closes it.
 */
#include "platform/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/Storage.h"

namespace platform {

FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

std::string FolderLock::Take(const std::filesystem::path& folder) {
    // Already holding a lock counts as success, whatever folder is passed this time.
    if (fd_ >= 0) return {};
    takenByAnother_ = false;
    std::error_code ec;
    if (!Storage::CreateFolders(folder, ec))
        return "cannot create the data folder " + folder.string() + ": " + ec.message();
    const std::filesystem::path path = folder / kFileName;
    // The lock file is opened inside the folder opened first, so the identity kept is that of the folder
    // that holds the lock, even if another took its name in between.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return "cannot open the data folder " + folder.string() + ": " + std::strerror(errno);
    struct stat info {};
    const bool known = ::fstat(dir, &info) == 0;
    // Saved at once, because the calls that follow may overwrite errno.
    const int statError = errno;
    // O_NOFOLLOW refuses a symbolic link in the lock file's place, and O_CLOEXEC keeps a program
    // started by exec from inheriting the lock.
    int fd = ::openat(dir, kFileName, O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    const int openError = errno;
    ::close(dir);
    if (fd < 0) return "cannot open the lock file " + path.string() + ": " + std::strerror(openError);
    if (!known) {
        ::close(fd);
        return "cannot read the data folder " + folder.string() + ": " + std::strerror(statError);
    }
    folder_ = {static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino)};
    // LOCK_NB makes a held lock fail at once instead of waiting; a call interrupted by a signal is
    // simply retried.
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK) {
            takenByAnother_ = true;
            return "another Attention Span is already running on the data folder " + folder.string() +
                   "; close it first (or give this one its own XDG_DATA_HOME)";
        }
        return "cannot lock " + path.string() + ": " + std::strerror(error);
    }
    // Stored only once the lock is held, so Take can be called again after a failure.
    fd_ = fd;
    return {};
}

}  // namespace platform
