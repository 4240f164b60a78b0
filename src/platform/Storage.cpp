#include "platform/Storage.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace platform {

namespace fs = std::filesystem;

namespace {

fs::path XdgFolder(const char* variable, const char* fallbackUnderHome) {
    const char* value = std::getenv(variable);
    if (value && *value && fs::path(value).is_absolute()) return fs::path(value) / "attention-span";
    const char* home = std::getenv("HOME");
    fs::path base = (home && *home) ? fs::path(home) : fs::temp_directory_path();
    return base / fallbackUnderHome / "attention-span";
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

}  // namespace

fs::path Storage::DefaultDataFolder() {
    return XdgFolder("XDG_DATA_HOME", ".local/share");
}

fs::path Storage::DefaultConfigFolder() {
    return XdgFolder("XDG_CONFIG_HOME", ".config");
}

fs::path Storage::DefaultCacheFolder() {
    return XdgFolder("XDG_CACHE_HOME", ".cache");
}

bool Storage::Exists(const std::string& name) const {
    std::error_code ec;
    return fs::exists(PathOf(name), ec);
}

ReadResult Storage::ReadAllText(const std::string& name) const {
    ReadResult result;
    fs::path path = PathOf(name);
    std::error_code ec;
    if (!fs::exists(path, ec)) return result;
    result.exists = true;
    if (fs::is_directory(path, ec)) {
        result.error = path.string() + " is a folder, not a file";
        return result;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        result.error = "cannot open " + path.string() + ": " + ErrnoText(errno);
        return result;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) {
        result.error = "cannot read " + path.string();
        return result;
    }
    result.text = buffer.str();
    result.ok = true;
    return result;
}

WriteResult Storage::WriteAllText(const std::string& name, const std::string& text) {
    WriteResult result;
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (ec) {
        result.error = "cannot create folder " + folder_.string() + ": " + ec.message();
        return result;
    }
    fs::path target = PathOf(name);
    fs::path temporary = PathOf(name + ".tmp");
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        result.error = "cannot write " + temporary.string() + ": " + ErrnoText(errno);
        return result;
    }
    bool written;
    int error = 0;
    if (writeFault_) {
        WriteAll(fd, text.data(), text.size() / 2);
        written = false;
        error = ENOSPC;
    } else {
        written = WriteAll(fd, text.data(), text.size()) && ::fsync(fd) == 0;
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
    int dir = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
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

}  // namespace platform
