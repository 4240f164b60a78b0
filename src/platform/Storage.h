#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace platform {

struct ReadResult {
    bool exists = false;  // false: no such file (not an error)
    bool ok = false;      // the whole file was read
    std::string text;
    std::string error;  // when exists && !ok
};

struct WriteResult {
    bool ok = false;
    std::string error;
    // The folder is no longer the one this Storage was pinned to (moved away, or replaced by another of
    // the same name): nothing was written, and nothing should be until the game starts again.
    bool folderReplaced = false;
};

// Which file or folder a path is (device and inode), to tell it from another that took its name.
struct FileIdentity {
    uint64_t device = 0;
    uint64_t inode = 0;
    bool operator==(const FileIdentity&) const = default;
};

// A second, lasting home for the files of every Storage: in the browser the process's files vanish with
// the page, so each write is also kept in the browser's own storage. Paths are full file paths.
class StorageMirror {
  public:
    virtual ~StorageMirror() = default;
    // Keeps text as the file at path; an error message when it was refused (the old copy stays).
    virtual std::string Write(const std::filesystem::path& path, const std::string& text) = 0;
    // Moves the kept copy of one file to another name; false when that failed.
    virtual bool Move(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    // Forgets the kept copy of a file.
    virtual void Remove(const std::filesystem::path& path) = 0;
};

// What a Storage did to the disk, call by call, for a test that replays a write cut short at every step.
// Paths are full file paths; "folder" calls name the folder itself.
class StorageJournal {
  public:
    enum class Call { Create, Write, Sync, Rename, Link, Unlink, SyncFolder };
    virtual ~StorageJournal() = default;
    // Told after each call that succeeded; for Write, the bytes appended; for Rename and Link, to.
    virtual void Did(Call call, const std::filesystem::path& path, const std::string& bytes,
                     const std::filesystem::path& to) = 0;
};

// Files in one folder (the persistent data folder, or the settings folder).
// Reads take regular files only (never a FIFO, a device or a folder), check the size before reading and
// refuse a file over the caller's limit without reading it; no exception escapes.
// Writes never leave a half-written file: the text goes to a new temporary file of a unique name, created
// exclusively (a planted file or symlink of that name is never followed), flushed to disk and then
// renamed over the old one, so a crash or a full disk keeps the previous version whole.
class Storage {
  public:
    // Far above any file the game writes; what a read takes when the caller names no limit.
    static constexpr std::size_t kDefaultMaxBytes = 16u * 1024u * 1024u;

    explicit Storage(std::filesystem::path folder) : folder_(std::move(folder)) {}

    const std::filesystem::path& Folder() const { return folder_; }
    std::filesystem::path PathOf(const std::string& name) const { return folder_ / name; }

    bool Exists(const std::string& name) const;
    ReadResult ReadAllText(const std::string& name, std::size_t maxBytes = kDefaultMaxBytes) const;
    // Creates the folder when needed (see CreateFolders). flushToDisk false: for files that can be made again
    // (a cache), the file and the rename are not waited for on the disk; after a crash the file may be the
    // old one or a damaged new one, which its reader must tell (a checksum).
    WriteResult WriteAllText(const std::string& name, const std::string& text, bool flushToDisk = true);
    // Writes the file as WriteAllText does (always flushed) and keeps `backups` older versions of it:
    // name.backup-1 (the one just replaced) to name.backup-<backups>. The backups move only once the new
    // text is safely on the disk in its temporary file, so a write that fails (a full disk, a file size
    // limit) leaves the file and every backup as they were.
    WriteResult WriteKeepingBackups(const std::string& name, const std::string& text, int backups);
    // Renames a file inside the folder. False if it failed.
    bool Move(const std::string& from, const std::string& to);
    // Keeps an unreadable file aside as name.unreadable-<stamp>, or name.unreadable-<stamp>-2, -3, ...
    // when that is taken: an earlier kept file is never replaced. The new name, or nothing if it failed.
    std::optional<std::string> KeepAside(const std::string& name, int64_t stamp);
    // Writes text as a new file <base>-<stamp> (-2, -3, ... when that is taken), never replacing an
    // earlier one, then removes the oldest files of that form beyond the newest `keep`. The new name, or
    // nothing if it could not be written.
    std::optional<std::string> WriteStamped(const std::string& base, int64_t stamp, const std::string& text,
                                            int keep);
    static std::string BackupName(const std::string& name, int number);
    // Removes the temporary files that a write cut short by a crash left behind, when they are older
    // than minAgeSeconds (0: all of them). Returns how many were removed.
    int RemoveStrayTemporaries(int64_t minAgeSeconds = 0);

    // From now on every write fails with folderReplaced when the folder is no longer this one (the game
    // holds a lock on it; a folder moved away and made anew is another game's). IdentityOf gives it.
    void PinFolder(FileIdentity identity) { pinned_ = identity; }
    static std::optional<FileIdentity> IdentityOf(const std::filesystem::path& path);

    // Creates a folder and its missing parents, each readable and writable by the user alone (0700,
    // whatever the umask); folders that exist keep their permissions. False with ec set if it failed.
    static bool CreateFolders(const std::filesystem::path& folder, std::error_code& ec);

    // Every Storage also writes through this mirror (nullptr: none, as on the desktop). A write the
    // mirror refuses fails as a whole: the old file stays, in the folder and in the mirror.
    static void SetMirror(StorageMirror* mirror) { mirror_ = mirror; }

    // Tests only: every Storage tells this journal what it does to the disk (nullptr: nobody).
    static void SetJournalForTesting(StorageJournal* journal) { journal_ = journal; }

    // Tests only: make every following write fail like a full disk, after the temporary file is
    // partly written.
    void SetWriteFaultForTesting(bool fail) { writeFault_ = fail; }

    // $XDG_DATA_HOME/<application>, or ~/.local/share/<application>. The home folder is $HOME, or the
    // user's entry in the password database; with neither, an empty path (no folder to use).
    static std::filesystem::path DefaultDataFolder(const std::string& application);
    // $XDG_CONFIG_HOME/<application>, or ~/.config/<application> (the same rule for the home folder).
    static std::filesystem::path DefaultConfigFolder(const std::string& application);
    // $XDG_CACHE_HOME/<application>, or ~/.cache/<application>: what can be made again if lost.
    static std::filesystem::path DefaultCacheFolder(const std::string& application);

  private:
    // The new text in a flushed temporary file beside name: its path, or an empty one with the error.
    std::string WriteTemporary(const std::string& name, const std::string& text, bool flushToDisk,
                               WriteResult& result);
    // Keeps the text in the mirror too, when there is one; when it refuses, removes temporary and fails.
    bool MirrorWrite(const std::string& name, const std::string& text, const std::string& temporary,
                     WriteResult& result);
    // Renames the temporary file over name and makes that lasting; the temporary is gone either way.
    void Replace(const std::string& temporary, const std::string& name, bool flushToDisk,
                 WriteResult& result);
    // Moves name.backup-1.. down by one and keeps the current file as name.backup-1.
    void RotateBackups(const std::string& name, int count, const ReadResult& current);
    void SyncFolder();
    void Tell(StorageJournal::Call call, const std::filesystem::path& path, const std::string& bytes = {},
              const std::filesystem::path& to = {}) const;

    std::filesystem::path folder_;
    bool writeFault_ = false;
    std::optional<FileIdentity> pinned_;
    static inline StorageMirror* mirror_ = nullptr;
    static inline StorageJournal* journal_ = nullptr;
};

}  // namespace platform
