#include "platform/Storage.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

namespace platform {

namespace fs = std::filesystem;

namespace {

constexpr const char* kTemporaryMark = ".tmp-";

// $HOME, or the home folder in the user's password entry; empty when there is neither.
fs::path HomeFolder() {
    const char* home = std::getenv("HOME");
    if (home && *home && fs::path(home).is_absolute()) return home;
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir && fs::path(found->pw_dir).is_absolute())
        return found->pw_dir;
    return {};
}

fs::path XdgFolder(const char* variable, const char* fallbackUnderHome, const std::string& application) {
    const char* value = std::getenv(variable);
    if (value && *value && fs::path(value).is_absolute()) return fs::path(value) / application;
    fs::path home = HomeFolder();
    if (home.empty()) return {};
    return home / fallbackUnderHome / application;
}

std::string ErrnoText(int error) {
    return std::strerror(error);
}

// Writes all bytes to fd; false with errno set when a write fails.
bool WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Reads from fd until its end; false with errno set when a read fails or the text passes maxBytes.
bool ReadAll(int fd, std::string& text, std::size_t expected, std::size_t maxBytes) {
    text.resize(expected + 1);
    std::size_t used = 0;
    while (true) {
        if (used == text.size()) {
            if (text.size() > maxBytes) {
                errno = EFBIG;
                return false;
            }
            text.resize(std::min(maxBytes + 1, text.size() * 2));
        }
        ssize_t n = ::read(fd, text.data() + used, text.size() - used);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) break;
        used += static_cast<std::size_t>(n);
    }
    if (used > maxBytes) {
        errno = EFBIG;
        return false;
    }
    text.resize(used);
    return true;
}

bool IsTemporaryName(const std::string& name) {
    // name.tmp-XXXXXX from WriteAllText, and the fixed name.tmp of older versions of the game.
    const auto mark = name.rfind(kTemporaryMark);
    if (mark != std::string::npos && mark > 0 && name.size() - mark == std::strlen(kTemporaryMark) + 6)
        return true;
    return name.size() > 4 && name.ends_with(".tmp");
}

}  // namespace

fs::path Storage::DefaultDataFolder(const std::string& application) {
    return XdgFolder("XDG_DATA_HOME", ".local/share", application);
}

fs::path Storage::DefaultConfigFolder(const std::string& application) {
    return XdgFolder("XDG_CONFIG_HOME", ".config", application);
}

fs::path Storage::DefaultCacheFolder(const std::string& application) {
    return XdgFolder("XDG_CACHE_HOME", ".cache", application);
}

bool Storage::Exists(const std::string& name) const {
    std::error_code ec;
    return !folder_.empty() && fs::exists(PathOf(name), ec);
}

ReadResult Storage::ReadAllText(const std::string& name, std::size_t maxBytes) const {
    ReadResult result;
    try {
        if (folder_.empty()) return result;
        const fs::path path = PathOf(name);
        struct stat info {};
        if (::stat(path.c_str(), &info) != 0) {
            if (errno == ENOENT || errno == ENOTDIR) return result;
            result.exists = true;
            result.error = "cannot read " + path.string() + ": " + ErrnoText(errno);
            return result;
        }
        result.exists = true;
        if (S_ISDIR(info.st_mode)) {
            result.error = path.string() + " is a folder, not a file";
            return result;
        }
        if (!S_ISREG(info.st_mode)) {
            result.error = path.string() + " is not a regular file";
            return result;
        }
        // Non-blocking, so that a file swapped for a FIFO after the check cannot hang the open.
        const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) {
            result.error = "cannot open " + path.string() + ": " + ErrnoText(errno);
            return result;
        }
        struct stat opened {};
        std::string error;
        if (::fstat(fd, &opened) != 0) {
            error = "cannot read " + path.string() + ": " + ErrnoText(errno);
        } else if (!S_ISREG(opened.st_mode)) {
            error = path.string() + " is not a regular file";
        } else if (static_cast<std::uintmax_t>(opened.st_size) > maxBytes) {
            error = path.string() + " is " + std::to_string(opened.st_size) +
                    " bytes, more than the limit of " + std::to_string(maxBytes);
        } else if (!ReadAll(fd, result.text, static_cast<std::size_t>(opened.st_size), maxBytes)) {
            error = errno == EFBIG ? path.string() + " grew past the limit of " + std::to_string(maxBytes) +
                                         " bytes while it was read"
                                   : "cannot read " + path.string() + ": " + ErrnoText(errno);
        }
        ::close(fd);
        if (!error.empty()) {
            result.text.clear();
            result.error = std::move(error);
            return result;
        }
        result.ok = true;
    } catch (const std::exception& e) {
        result.text.clear();
        result.error = "cannot read " + PathOf(name).string() + ": " + e.what();
    }
    return result;
}

WriteResult Storage::WriteAllText(const std::string& name, const std::string& text, bool flushToDisk) {
    WriteResult result;
    if (folder_.empty()) {
        result.error = "there is no folder to write " + name + " to (no home folder)";
        return result;
    }
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (ec) {
        result.error = "cannot create folder " + folder_.string() + ": " + ec.message();
        return result;
    }
    fs::path target = PathOf(name);
    // A new file of a unique name, created exclusively: nothing planted under that name is followed.
    std::string temporary = PathOf(name + kTemporaryMark + "XXXXXX").string();
    int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        result.error = "cannot write " + target.string() + ": " + ErrnoText(errno);
        return result;
    }
    ::fchmod(fd, 0644);
    bool written;
    int error = 0;
    if (writeFault_) {
        WriteAll(fd, text.data(), text.size() / 2);
        written = false;
        error = ENOSPC;
    } else {
        written = WriteAll(fd, text.data(), text.size()) && (!flushToDisk || ::fsync(fd) == 0);
        if (!written) error = errno;
    }
    if (::close(fd) != 0 && written) {
        written = false;
        error = errno;
    }
    if (!written) {
        ::unlink(temporary.c_str());
        result.error = "cannot write " + target.string() + ": " + ErrnoText(error);
        return result;
    }
    if (mirror_) {
        if (std::string refused = mirror_->Write(target, text); !refused.empty()) {
            ::unlink(temporary.c_str());
            result.error = "cannot write " + target.string() + ": " + refused;
            return result;
        }
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        error = errno;
        ::unlink(temporary.c_str());
        result.error = "cannot replace " + target.string() + ": " + ErrnoText(error);
        return result;
    }
    // Make the rename itself durable.
    int dir = flushToDisk ? ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1;
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    result.ok = true;
    return result;
}

bool Storage::Move(const std::string& from, const std::string& to) {
    std::error_code ec;
    if (mirror_ && !mirror_->Move(PathOf(from), PathOf(to))) return false;
    fs::rename(PathOf(from), PathOf(to), ec);
    return !ec;
}

std::optional<std::string> Storage::KeepAside(const std::string& name, int64_t stamp) {
    const fs::path from = PathOf(name);
    for (int n = 1; n <= 1000; ++n) {
        std::string aside =
            name + ".unreadable-" + std::to_string(stamp) + (n > 1 ? "-" + std::to_string(n) : "");
        const fs::path to = PathOf(aside);
        bool moved = false;
#if defined(RENAME_NOREPLACE) && !defined(__EMSCRIPTEN__)
        if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
            moved = true;
        } else if (errno == EEXIST) {
            continue;
        } else if (errno != EINVAL && errno != ENOSYS) {
            return std::nullopt;
        }
#endif
        if (!moved) {
            // Without a no-replace rename: check, then rename.
            std::error_code ec;
            if (fs::exists(fs::symlink_status(to, ec))) continue;
            if (::rename(from.c_str(), to.c_str()) != 0) return std::nullopt;
        }
        if (mirror_) mirror_->Move(from, to);
        return aside;
    }
    return std::nullopt;
}

std::string Storage::BackupName(const std::string& name, int number) {
    return name + ".backup-" + std::to_string(number);
}

bool Storage::RotateBackups(const std::string& name, int count) {
    if (count <= 0 || !Exists(name)) return true;
    for (int n = count - 1; n >= 1; --n) {
        const fs::path from = PathOf(BackupName(name, n));
        const fs::path to = PathOf(BackupName(name, n + 1));
        if (::rename(from.c_str(), to.c_str()) == 0 && mirror_) mirror_->Move(from, to);
    }
    const fs::path newest = PathOf(BackupName(name, 1));
    ::unlink(newest.c_str());
    if (!mirror_ && ::link(PathOf(name).c_str(), newest.c_str()) == 0) return true;
    // A file system without hard links, or a mirror that must keep the copy too: a copy.
    ReadResult current = ReadAllText(name);
    return current.ok && WriteAllText(BackupName(name, 1), current.text).ok;
}

int Storage::RemoveStrayTemporaries(int64_t minAgeSeconds) {
    int removed = 0;
    std::error_code ec;
    if (folder_.empty()) return 0;
    const auto now = std::time(nullptr);
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!IsTemporaryName(name)) continue;
        struct stat info {};
        if (::lstat(it->path().c_str(), &info) != 0 || S_ISDIR(info.st_mode)) continue;
        if (minAgeSeconds > 0 && now - info.st_mtime < minAgeSeconds) continue;
        if (::unlink(it->path().c_str()) == 0) ++removed;
    }
    return removed;
}

}  // namespace platform
