#include "web/BrowserStorage.h"

#include <emscripten.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <system_error>
#include <vector>

#include "platform/Log.h"

// localStorage through the page: each returns an error message (or a list of names), malloc'ed.
EM_JS(char*, js_storage_write, (const char* key, const char* text),
      { return AS.allocString(AS.storageWrite(UTF8ToString(key), UTF8ToString(text))); });
EM_JS(int, js_storage_move, (const char* from, const char* to),
      { return AS.storageMove(UTF8ToString(from), UTF8ToString(to)) ? 1 : 0; });
EM_JS(void, js_storage_remove, (const char* key), {
    try {
        localStorage.removeItem(UTF8ToString(key));
    } catch (err) { /* storage switched off: nothing is kept */
    }
});
// The names of the files kept under a prefix, one per line.
EM_JS(char*, js_storage_list, (const char* prefix),
      { return AS.allocString(AS.storageList(UTF8ToString(prefix))); });
EM_JS(char*, js_storage_read, (const char* key),
      { return AS.allocString(AS.storageRead(UTF8ToString(key))); });

namespace app {

namespace {

std::string Take(char* text) {
    std::string copy = text ? text : "";
    std::free(text);
    return copy;
}

}  // namespace

std::string BrowserStorage::KeyOf(const std::filesystem::path& path) {
    return "attention-span:" + path.lexically_normal().string();
}

void BrowserStorage::Restore(const std::filesystem::path& folder) {
    const std::string prefix = KeyOf(folder / "");
    const std::string names = Take(js_storage_list(prefix.c_str()));
    std::error_code ec;
    platform::Storage::CreateFolders(folder, ec);
    std::set<std::string> kept;
    std::size_t start = 0;
    while (start < names.size()) {
        std::size_t end = names.find('\n', start);
        if (end == std::string::npos) end = names.size();
        const std::string name = names.substr(start, end - start);
        start = end + 1;
        // Only plain file names of this folder come back (a key is never a path out of it).
        if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..") continue;
        kept.insert(name);
        std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
        out << Take(js_storage_read((prefix + name).c_str()));
        if (!out) platform::Log::Error("cannot restore " + (folder / name).string() + " from the browser");
    }
    // When the game starts again in the same page, what another page moved away is gone here too.
    std::vector<std::filesystem::path> gone;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.is_regular_file(ec) && !kept.count(entry.path().filename().string()))
            gone.push_back(entry.path());
    }
    for (const std::filesystem::path& path : gone) std::filesystem::remove(path, ec);
}

std::string BrowserStorage::Write(const std::filesystem::path& path, const std::string& text) {
    return Take(js_storage_write(KeyOf(path).c_str(), text.c_str()));
}

bool BrowserStorage::Move(const std::filesystem::path& from, const std::filesystem::path& to) {
    return js_storage_move(KeyOf(from).c_str(), KeyOf(to).c_str()) != 0;
}

void BrowserStorage::Remove(const std::filesystem::path& path) {
    js_storage_remove(KeyOf(path).c_str());
}

}  // namespace app
