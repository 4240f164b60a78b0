/*
 * Opens the lock file and asks for an flock without waiting, then keeps the descriptor as both the
 * holder and the sign of the lock; closing it in the destructor gives the lock up.
 */
#include "platform/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

std::string FolderLock::Take(const std::filesystem::path& folder) {
    // While a lock is held, another call succeeds without looking at folder.
    if (fd_ >= 0) return {};
    takenByAnother_ = false;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return "cannot create the data folder " + folder.string() + ": " + ec.message();
    const std::filesystem::path path = folder / kFileName;
    // O_CLOEXEC keeps a program started from here from inheriting the descriptor, which could hold
    // the lock after this object is gone.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return "cannot open the lock file " + path.string() + ": " + std::strerror(errno);
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        // Saved because close may change errno.
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK) {
            takenByAnother_ = true;
            return "another Attention Span is already running on the data folder " + folder.string() +
                   "; close it first (or give this one its own XDG_DATA_HOME)";
        }
        return "cannot lock " + path.string() + ": " + std::strerror(error);
    }
    fd_ = fd;
    return {};
}

}  // namespace platform
