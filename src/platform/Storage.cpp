/*
 * Keeps text files by name in one folder and replaces them so that a reader finds either the old
 * text or the new. A write fills a uniquely named temporary, offers the text to the mirror if
 * there is one, and then renames the temporary over the target; backups are rotated just before
 * that rename. Failures come back as text in the result or as an empty optional. The journal, when
 * set, is told of file steps after they succeed. Stamped copies and files kept aside take a free
 * name instead of replacing one.
 */
#include "platform/Storage.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <utility>
#include <vector>

#include "platform/Log.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

// WriteTemporary builds names with this mark and IsTemporaryName recognises them by it, so a
// change here leaves earlier strays unrecognised.
constexpr const char* kTemporaryMark = ".tmp-";

// $HOME, or the home folder in the user's password entry; empty when there is neither.
fs::path HomeFolder() {
    const char* home = std::getenv("HOME");
    // An empty or relative HOME is passed over, since it would make the folder depend on where the
    // program was started.
    if (home && *home && fs::path(home).is_absolute()) return home;
    // getpwuid_r puts the strings of entry in this buffer, so pw_dir is turned into a path before
    // the buffer goes.
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // A user without an entry gives a return of 0 with found still null, so both are checked.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir && fs::path(found->pw_dir).is_absolute())
        return found->pw_dir;
    return {};
}

// The variable counts only when it holds an absolute path. With XDG_CACHE_HOME unset, HOME /home/u
// and application demo, the result is /home/u/.cache/demo.
fs::path XdgFolder(const char* variable, const char* fallbackUnderHome, const std::string& application) {
    const char* value = std::getenv(variable);
    if (value && *value && fs::path(value).is_absolute()) return fs::path(value) / application;
    fs::path home = HomeFolder();
    // An empty path stands for no folder: reads then find nothing and writes fail with a message.
    if (home.empty()) return {};
    return home / fallbackUnderHome / application;
}

std::string ErrnoText(int error) {
    return std::strerror(error);
}

// Reads from fd until its end; false with errno set when a read fails or the text passes maxBytes.
bool ReadAll(int fd, std::string& text, std::size_t expected, std::size_t maxBytes) {
    // One byte more than expected, so the read that reports the end has room without growing the
    // text. For 100 bytes the first read can fill 100 of 101, and the next returns 0.
    text.resize(expected + 1);
    std::size_t used = 0;
    while (true) {
        if (used == text.size()) {
            if (text.size() > maxBytes) {
                errno = EFBIG;
                return false;
            }
            // Growth stops one byte past the limit, which is enough to tell that the file is too
            // long. With a limit of 100 and 10 expected the sizes are 11, 22, 44, 88 and 101.
            text.resize(std::min(maxBytes + 1, text.size() * 2));
        }
        // The room asked for is never 0 here, so a return of 0 can only mean the end of the file.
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
    // For settings.json.tmp-a1B2c3 the mark is at 13 and the length is 24, so 11 characters
    // remain: 5 of the mark and 6 that mkostemp filled in. A mark at 0 has no file name before it
    // and does not count.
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

// With the error code passed in, a check that fails counts as absent instead of throwing.
bool Storage::Exists(const std::string& name) const {
    std::error_code ec;
    return !folder_.empty() && fs::exists(PathOf(name), ec);
}

// Separates a file that is absent (exists false, no error) from one that is there but cannot be
// read (exists and error set), so that a caller need not take an unreadable file for a missing
// one. The text is to be used only when ok is set.
ReadResult Storage::ReadAllText(const std::string& name, std::size_t maxBytes) const {
    ReadResult result;
    try {
        if (folder_.empty()) return result;
        const fs::path path = PathOf(name);
        struct stat info {};
        if (::stat(path.c_str(), &info) != 0) {
            // These two mean that nothing is at the path. Another error, such as a folder that may
            // not be searched, does not show that, so the file is reported as existing.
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
        // Type and size are taken again from the open descriptor, because the path may have come
        // to name another file since the stat above.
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
            // Text read before the failure is dropped, so half a file is not handed out.
            result.text.clear();
            result.error = std::move(error);
            return result;
        }
        result.ok = true;
    } catch (const std::exception& e) {
        // Lands here when, for example, memory for the text cannot be had; the caller gets an
        // error like that of a failed read.
        result.text.clear();
        result.error = "cannot read " + PathOf(name).string() + ": " + e.what();
    }
    return result;
}

// Device and inode stay the same when a folder is renamed, while a new folder put in its place
// beside the moved one has a different pair. A path that cannot be looked up gives nullopt.
std::optional<FileIdentity> Storage::IdentityOf(const fs::path& path) {
    struct stat info {};
    if (path.empty() || ::stat(path.c_str(), &info) != 0) return std::nullopt;
    return FileIdentity{static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino)};
}

// Walks the path from its root and tries to make each level. Folders already there keep their
// permissions; only those made here are set to 0700.
bool Storage::CreateFolders(const fs::path& folder, std::error_code& ec) {
    ec.clear();
    fs::path made;
    for (const fs::path& part : folder) {
        made /= part;
        // These parts are not made, but they stay in made, so the levels after them still resolve
        // correctly.
        if (part.empty() || part == "/" || part == "." || part == "..") continue;
        if (::mkdir(made.c_str(), 0700) == 0) {
            // Whatever the umask: the user's alone.
            ::chmod(made.c_str(), 0700);
            continue;
        }
        // EEXIST is also what a plain file of that name gives; the check after the loop finds that
        // case.
        if (errno != EEXIST) {
            ec.assign(errno, std::generic_category());
            return false;
        }
    }
    if (!fs::is_directory(folder, ec)) {
        // is_directory sets no error when the path is something other than a folder, so one is
        // supplied for the caller's message.
        if (!ec) ec = std::make_error_code(std::errc::not_a_directory);
        return false;
    }
    return true;
}

void Storage::Tell(StorageJournal::Call call, const fs::path& path, const std::string& bytes,
                   const fs::path& to) const {
    if (journal_) journal_->Did(call, path, bytes, to);
}

// Syncing a file does not cover its entry in the folder, so a new or changed name needs this too.
// It is done as far as possible: a failure is not reported and does not undo the write.
void Storage::SyncFolder() {
    const int dir = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return;
    if (::fsync(dir) == 0) Tell(StorageJournal::Call::SyncFolder, folder_);
    ::close(dir);
}

// Returns the path of a complete, closed temporary, which the caller must then rename or unlink.
// On failure it returns an empty string with result.error set, and a partly written file is
// removed.
std::string Storage::WriteTemporary(const std::string& name, const std::string& text, bool flushToDisk,
                                    WriteResult& result) {
    const fs::path target = PathOf(name);
    if (folder_.empty()) {
        result.error = "there is no folder to write " + name + " to (no home folder)";
        return {};
    }
    // A folder that is gone has no identity, which also differs from the pinned one. The test has
    // to come before CreateFolders, which would make the folder anew.
    if (pinned_ && IdentityOf(folder_) != pinned_) {
        // Made anew, it would be a folder another game may lock and write; gone, nothing is written.
        result.folderReplaced = true;
        result.error = "the folder " + folder_.string() + " was moved or replaced while the game ran";
        return {};
    }
    std::error_code ec;
    if (!CreateFolders(folder_, ec)) {
        result.error = "cannot create folder " + folder_.string() + ": " + ec.message();
        return {};
    }
    // A new file of a unique name, created exclusively: nothing planted under that name is followed.
    std::string temporary = PathOf(name + kTemporaryMark + "XXXXXX").string();
    // mkostemp writes the chosen name over the X characters in place. The file lies in the
    // target's own folder because rename cannot cross file systems.
    int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        result.error = "cannot write " + target.string() + ": " + ErrnoText(errno);
        return {};
    }
    Tell(StorageJournal::Call::Create, temporary);
    ::fchmod(fd, 0644);
    bool written;
    int error = 0;
    // write may take fewer bytes than it was given, so the loop goes on from where it stopped. The
    // journal hears of the bytes each call took, not of the whole text.
    const auto writeAll = [&](const char* data, size_t size) {
        while (size > 0) {
            ssize_t n = ::write(fd, data, size);
            if (n < 0) {
                if (errno == EINTR) continue;
                return false;
            }
            Tell(StorageJournal::Call::Write, temporary, std::string(data, static_cast<size_t>(n)));
            data += n;
            size -= static_cast<size_t>(n);
        }
        return true;
    };
    // Acts out a full disk: of 100 bytes the first 50 are written, then the write fails with
    // ENOSPC and goes through the same cleanup as a real failure.
    if (writeFault_) {
        writeAll(text.data(), text.size() / 2);
        written = false;
        error = ENOSPC;
    } else {
        written = writeAll(text.data(), text.size());
        if (written && flushToDisk) {
            // The contents must reach the disk before the rename does, or a power cut could leave
            // the target's name on an empty or partial file.
            written = ::fsync(fd) == 0;
            if (written) Tell(StorageJournal::Call::Sync, temporary);
        }
        // Kept now, because close and unlink below may change errno.
        if (!written) error = errno;
    }
    // Some file systems report a failed write only at close. An error found earlier is the one
    // kept.
    if (::close(fd) != 0 && written) {
        written = false;
        error = errno;
    }
    if (!written) {
        ::unlink(temporary.c_str());
        result.error = "cannot write " + target.string() + ": " + ErrnoText(error);
        return {};
    }
    return temporary;
}

// Offers the text to the mirror while the target is still untouched, so a refusal leaves the old
// file as it was. The mirror answers with an empty string when it accepts and with its reason when
// it refuses; then the file passed as temporary is removed.
bool Storage::MirrorWrite(const std::string& name, const std::string& text, const std::string& temporary,
                          WriteResult& result) {
    if (!mirror_) return true;
    std::string refused = mirror_->Write(PathOf(name), text);
    if (refused.empty()) return true;
    ::unlink(temporary.c_str());
    result.error = "cannot write " + PathOf(name).string() + ": " + refused;
    return false;
}

// The rename swaps the file in one step. Once it has succeeded the write counts as ok, whatever
// comes of syncing the folder.
void Storage::Replace(const std::string& temporary, const std::string& name, bool flushToDisk,
                      WriteResult& result) {
    const fs::path target = PathOf(name);
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        result.error = "cannot replace " + target.string() + ": " + ErrnoText(error);
        return;
    }
    Tell(StorageJournal::Call::Rename, temporary, {}, target);
    // Make the rename itself durable.
    if (flushToDisk) SyncFolder();
    result.ok = true;
}

// Without flushToDisk the replacement is still a single step for other readers, but a power cut
// soon after may lose the new text.
WriteResult Storage::WriteAllText(const std::string& name, const std::string& text, bool flushToDisk) {
    WriteResult result;
    const std::string temporary = WriteTemporary(name, text, flushToDisk, result);
    if (!temporary.empty() && MirrorWrite(name, text, temporary, result))
        Replace(temporary, name, flushToDisk, result);
    return result;
}

WriteResult Storage::WriteKeepingBackups(const std::string& name, const std::string& text, int backups) {
    WriteResult result;
    // What backup-1 becomes, read before anything changes, where it has to be copied (into the mirror).
    const ReadResult current = mirror_ ? ReadAllText(name) : ReadResult{};
    const std::string temporary = WriteTemporary(name, text, true, result);
    if (temporary.empty() || !MirrorWrite(name, text, temporary, result)) return result;
    // Rotation waits until the new text is complete and accepted, so a write that fails before
    // this leaves the backups alone. The current file keeps its name meanwhile, as it is linked or
    // copied rather than moved.
    RotateBackups(name, backups, current);
    Replace(temporary, name, true, result);
    return result;
}

// Replaces whatever already holds the new name, unlike KeepAside. The mirror is asked first, and
// its refusal ends the move before the folder is touched.
bool Storage::Move(const std::string& from, const std::string& to) {
    std::error_code ec;
    if (mirror_ && !mirror_->Move(PathOf(from), PathOf(to))) return false;
    fs::rename(PathOf(from), PathOf(to), ec);
    if (!ec) Tell(StorageJournal::Call::Rename, PathOf(from), {}, PathOf(to));
    return !ec;
}

namespace {

// base-<stamp>, then base-<stamp>-2, -3, ...
std::string StampedName(const std::string& base, int64_t stamp, int n) {
    return base + "-" + std::to_string(stamp) + (n > 1 ? "-" + std::to_string(n) : "");
}

// The stamp and number of a name made by StampedName, or nothing for any other name.
std::optional<std::pair<int64_t, int>> StampOf(const std::string& base, const std::string& name) {
    // WriteStamped deletes old copies by this answer, so a name that does not fit the pattern must
    // give nothing. With base save, save-1700 gives {1700, 1} and save-1700-3 gives {1700, 3},
    // while save-1700.txt gives nothing.
    if (!name.starts_with(base + "-")) return std::nullopt;
    const std::string rest = name.substr(base.size() + 1);
    int64_t stamp = 0;
    int n = 1;
    const char* end = rest.data() + rest.size();
    auto [next, error] = std::from_chars(rest.data(), end, stamp);
    if (error != std::errc() || next == rest.data()) return std::nullopt;
    if (next != end) {
        if (*next != '-') return std::nullopt;
        auto [last, nError] = std::from_chars(next + 1, end, n);
        // StampedName adds a number only from 2 on, so -0 and -1 are not its names.
        if (nError != std::errc() || last != end || n < 2) return std::nullopt;
    }
    return std::pair{stamp, n};
}

}  // namespace

// Gives back the new name, not its path. With stamp 1700, settings.json becomes
// settings.json.unreadable-1700, or the same with -2 when that is taken. It gives nothing when the
// rename fails or 1000 names are in use.
std::optional<std::string> Storage::KeepAside(const std::string& name, int64_t stamp) {
    const fs::path from = PathOf(name);
    for (int n = 1; n <= 1000; ++n) {
        std::string aside = StampedName(name + ".unreadable", stamp, n);
        const fs::path to = PathOf(aside);
        bool moved = false;
#if defined(RENAME_NOREPLACE) && !defined(__EMSCRIPTEN__)
        // Checks for the name and renames in one step, so a file that appears in between is not
        // overwritten. EINVAL and ENOSYS mean the flag or the call is not supported, and lead to
        // the two-step way below.
        if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
            moved = true;
        } else if (errno == EEXIST) {
            continue;
        } else if (errno != EINVAL && errno != ENOSYS) {
            // Another error, such as a missing source, would not go away with the next number.
            return std::nullopt;
        }
#endif
        if (!moved) {
            // Without a no-replace rename: check, then rename.
            std::error_code ec;
            // symlink_status looks at the link itself, so a link that points nowhere still counts
            // as a taken name.
            if (fs::exists(fs::symlink_status(to, ec))) continue;
            if (::rename(from.c_str(), to.c_str()) != 0) return std::nullopt;
        }
        Tell(StorageJournal::Call::Rename, from, {}, to);
        if (mirror_) mirror_->Move(from, to);
        return aside;
    }
    return std::nullopt;
}

// Writes a new copy under the first free stamped name, then removes older copies beyond keep. It
// returns the name made, or logs the error and returns nothing.
std::optional<std::string> Storage::WriteStamped(const std::string& base, int64_t stamp,
                                                 const std::string& text, int keep) {
    WriteResult result;
    const std::string temporary = WriteTemporary(base, text, true, result);
    if (temporary.empty()) {
        Log::Error(result.error);
        return std::nullopt;
    }
    std::optional<std::string> made;
    for (int n = 1; n <= 1000 && !made; ++n) {
        const std::string name = StampedName(base, stamp, n);
        // A link never replaces what holds the name: the earlier copy stays whole.
        if (::link(temporary.c_str(), PathOf(name).c_str()) == 0) {
            Tell(StorageJournal::Call::Link, temporary, {}, PathOf(name));
            made = name;
        } else if (errno != EEXIST) {
            // A file system without hard links: check, then rename.
            std::error_code ec;
            if (fs::exists(fs::symlink_status(PathOf(name), ec))) continue;
            if (::rename(temporary.c_str(), PathOf(name).c_str()) == 0) {
                Tell(StorageJournal::Call::Rename, temporary, {}, PathOf(name));
                made = name;
            }
            // Reached when the rename succeeded or failed for a reason that another number would
            // not cure.
            break;
        }
    }
    ::unlink(temporary.c_str());
    if (!made) {
        Log::Error("cannot keep " + PathOf(base).string() + ": no free name");
        return std::nullopt;
    }
    // The new copy itself is passed as the temporary here, so a refusal by the mirror removes it
    // again.
    if (!MirrorWrite(*made, text, PathOf(*made).string(), result)) {
        Log::Error(result.error);
        return std::nullopt;
    }
    // Comes before the removal below, so the new name is sent to disk before older copies go.
    SyncFolder();

    // Names are collected first, so the folder is not changed while it is being listed. Stamp and
    // number are compared as numbers, which puts -10 after -9 where text order would not.
    std::vector<std::pair<std::pair<int64_t, int>, std::string>> kept;
    std::error_code ec;
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (auto order = StampOf(base, name)) kept.push_back({*order, name});
    }
    std::sort(kept.begin(), kept.end(), std::greater<>());
    // The list runs from newest to oldest: with keep 3 and 5 copies, entries 3 and 4 go. A keep of
    // 0 or less still leaves one copy.
    for (std::size_t i = static_cast<std::size_t>(std::max(keep, 1)); i < kept.size(); ++i) {
        const fs::path old = PathOf(kept[i].second);
        if (::unlink(old.c_str()) == 0) Tell(StorageJournal::Call::Unlink, old);
        if (mirror_) mirror_->Remove(old);
    }
    return made;
}

std::string Storage::BackupName(const std::string& name, int number) {
    return name + ".backup-" + std::to_string(number);
}

void Storage::RotateBackups(const std::string& name, int count, const ReadResult& current) {
    if (count <= 0 || !Exists(name)) return;
    // Goes from the oldest down, so no backup is overwritten before it has moved. With count 3,
    // backup-2 replaces backup-3, then backup-1 becomes backup-2. A missing number just fails its
    // rename and is passed over.
    for (int n = count - 1; n >= 1; --n) {
        const fs::path from = PathOf(BackupName(name, n));
        const fs::path to = PathOf(BackupName(name, n + 1));
        if (::rename(from.c_str(), to.c_str()) == 0) {
            Tell(StorageJournal::Call::Rename, from, {}, to);
            if (mirror_) mirror_->Move(from, to);
        }
    }
    const fs::path newest = PathOf(BackupName(name, 1));
    // With count 1 the loop above does not run and backup-1 is still there; link would fail on a
    // name that is taken.
    if (::unlink(newest.c_str()) == 0) Tell(StorageJournal::Call::Unlink, newest);
    // The backup shares the current file's contents without copying them. The later rename gives
    // the name to the new file, and the old contents live on under backup-1.
    if (!mirror_ && ::link(PathOf(name).c_str(), newest.c_str()) == 0) {
        Tell(StorageJournal::Call::Link, PathOf(name), {}, newest);
        return;
    }
    // A file system without hard links, or a mirror that must keep the copy too: a copy.
    const ReadResult copy = mirror_ ? current : ReadAllText(name);
    if (copy.ok) WriteAllText(BackupName(name, 1), copy.text);
}

// Removes temporaries left by interrupted writes and returns how many went. A minimum age spares a
// file that may still be being written; 0 or less takes them whatever their age.
int Storage::RemoveStrayTemporaries(int64_t minAgeSeconds) {
    int removed = 0;
    std::error_code ec;
    if (folder_.empty()) return 0;
    const auto now = std::time(nullptr);
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!IsTemporaryName(name)) continue;
        struct stat info {};
        // lstat judges a symbolic link itself, and unlink removes the link, not what it points to.
        if (::lstat(it->path().c_str(), &info) != 0 || S_ISDIR(info.st_mode)) continue;
        // With a minimum of 3600, a file changed 600 seconds ago stays, and so does one whose time
        // lies in the future, as its age is negative.
        if (minAgeSeconds > 0 && now - info.st_mtime < minAgeSeconds) continue;
        if (::unlink(it->path().c_str()) == 0) {
            Tell(StorageJournal::Call::Unlink, it->path());
            ++removed;
        }
    }
    return removed;
}

}  // namespace platform
