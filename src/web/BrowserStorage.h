#pragma once

#include <filesystem>
#include <string>

#include "platform/Storage.h"

namespace app {

// The browser's lasting storage (localStorage) behind the game's Storage: every write of a save or
// settings file is kept there under its full path, and at start the page's files are made again from
// it. The browser refusing a write (storage full or switched off) fails that write, so the game keeps
// its previous save and tells the player, as a full disk does on the desktop.
class BrowserStorage : public platform::StorageMirror {
  public:
    // Makes a folder of the page's file system hold exactly the files kept for it.
    void Restore(const std::filesystem::path& folder);

    std::string Write(const std::filesystem::path& path, const std::string& text) override;
    bool Move(const std::filesystem::path& from, const std::filesystem::path& to) override;
    void Remove(const std::filesystem::path& path) override;

    // The key under which a file is kept.
    static std::string KeyOf(const std::filesystem::path& path);
};

}  // namespace app
