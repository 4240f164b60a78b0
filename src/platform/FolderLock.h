#pragma once

#include <filesystem>
#include <string>

#include "platform/Storage.h"

namespace platform {

// One game at a time on a data folder: an exclusive lock on a lock file in the folder, held for the
// life of this object (and released by the system if the process dies).
class FolderLock {
  public:
    FolderLock() = default;
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Takes the lock on folder (creating the folder when needed). Returns an empty text on success, or
    // what went wrong; `held()` tells whether another game has the folder.
    std::string Take(const std::filesystem::path& folder);
    bool held() const { return fd_ >= 0; }
    bool takenByAnother() const { return takenByAnother_; }
    // The folder that holds the lock, once held: a Storage pinned to it writes only while it is still
    // there (Storage::PinFolder).
    FileIdentity folder() const { return folder_; }

    // In the application's own data folder, so the name need not say whose it is.
    static constexpr const char* kFileName = "instance.lock";

  private:
    int fd_ = -1;
    bool takenByAnother_ = false;
    FileIdentity folder_;
};

}  // namespace platform
