/*
 * Loads three shared libraries at run time on one background thread, fills their function tables,
 * and keeps their version numbers in a cache file. StartLoading starts the thread, which runs Run.
 * With a valid cache file, Run publishes the stored versions and sleeps until LoadSoon or Wait
 * wants the libraries; otherwise it loads them straight away. A stored answer counts only while
 * the loader environment and the files it names are unchanged. mutex_ guards the flags, errors and
 * versions shared with callers, and changed_ wakes whoever waits for them.
 */
#include "app/MediaLibraries.h"

#include <dlfcn.h>
#include <link.h>
#include <sys/stat.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <utility>
#include <vector>

#include "frontend/CacheFile.h"
#include "platform/Storage.h"

namespace app {

namespace {

// How the player is told about each library: what it is, the Debian package that has it, and the
// oldest version with every function the game calls.
struct About {
    const char* what;
    const char* package;
    const char* since;
};
// Indexed by Library, as files_ is, so the rows must stay in the order of that enum.
constexpr std::array<About, MediaLibraries::kLibraries> kAbout{{
    {"the font finder fontconfig", "libfontconfig1", "2.12.6"},
    {"the text library SDL_ttf", "libsdl2-ttf-2.0-0", "2.0.18"},
    {"the picture library SDL_image", "libsdl2-image-2.0-0", "2.6.0"},
}};

// Each Resolve looks up every function of its table: the name of the first one missing, or nullptr.
#define AS_RESOLVE(name)                                                       \
    table.name = reinterpret_cast<decltype(table.name)>(dlsym(handle, #name)); \
    if (table.name == nullptr && missing == nullptr) missing = #name;

const char* Resolve(void* handle, FontconfigFunctions& table) {
    const char* missing = nullptr;
    AS_FONTCONFIG_FUNCTIONS(AS_RESOLVE)
    return missing;
}

const char* Resolve(void* handle, TtfFunctions& table) {
    const char* missing = nullptr;
    AS_TTF_FUNCTIONS(AS_RESOLVE)
    return missing;
}

const char* Resolve(void* handle, ImageFunctions& table) {
    const char* missing = nullptr;
    AS_IMAGE_FUNCTIONS(AS_RESOLVE)
    return missing;
}

#undef AS_RESOLVE

// First line of the kept file. ReadRemembered rejects a file with another header, so a change of
// format needs a new one here.
constexpr const char* kRememberedHeader = "attention-span libraries 1";
constexpr std::size_t kMaxRememberedBytes = 64 * 1024;

// One line naming a file as the dynamic loader would find it: its device, inode, size, and modification
// and change times (a package upgrade puts a new file in place, with a new inode and change time), or
// that there is none.
std::string Identity(const std::string& path) {
    // stat follows symbolic links, so a link pointed at another file gets a new identity although
    // its path is the same.
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) return "absent " + path;
    const auto ns = [](const timespec& t) {
        // Seconds and nanoseconds joined into one number: 3 s and 5 ns give 3000000005.
        return std::to_string(static_cast<long long>(t.tv_sec) * 1'000'000'000LL + t.tv_nsec);
    };
    return "file " + std::to_string(st.st_dev) + " " + std::to_string(st.st_ino) + " " +
           std::to_string(st.st_size) + " " + ns(st.st_mtim) + " " + ns(st.st_ctim) + " " + path;
}

std::string Hex(uint64_t value) {
    char hex[24];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(value));
    return hex;
}

// The variables that steer the dynamic loader, hashed.
std::string Environment() {
    // Each value ends in a null character so that text cannot move from one variable to the other
    // and hash the same. Unset and empty count as equal.
    std::string values;
    for (const char* variable : {"LD_LIBRARY_PATH", "LD_PRELOAD"}) {
        const char* value = std::getenv(variable);
        values += std::string(variable) + "=" + (value ? value : "") + '\0';
    }
    return "env " + Hex(CacheFile::Fnv1a(values));
}

// What steers where the dynamic loader finds a library: its cache, its preload list, the folders of
// LD_LIBRARY_PATH; then every shared library file loaded now.
std::vector<std::string> FilesThatDecide() {
    // Listed even when they do not exist: Identity then writes "absent", and a file that appears
    // later makes the stored versions invalid.
    std::vector<std::string> files{"/etc/ld.so.cache", "/etc/ld.so.preload"};
    if (const char* path = std::getenv("LD_LIBRARY_PATH")) {
        std::stringstream folders(path);
        for (std::string folder; std::getline(folders, folder, ':');)
            files.push_back(folder.empty() ? "." : folder);
    }
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out) {
            // Entries without an absolute path, such as the main program's empty name, are no
            // library files to check.
            if (info->dlpi_name != nullptr && info->dlpi_name[0] == '/')
                static_cast<std::vector<std::string>*>(out)->push_back(info->dlpi_name);
            // Zero tells dl_iterate_phdr to go on to the next object.
            return 0;
        },
        &files);
    return files;
}

// The numbers stand in the order in which ReadRemembered reads them back; change both together.
std::string VersionsLine(const LibraryVersions& v) {
    std::string line = "versions " + std::to_string(v.fontconfig);
    for (const auto* part : {&v.ttf, &v.freetype, &v.harfbuzz, &v.image}) {
        for (int number : *part) line += " " + std::to_string(number);
    }
    return line;
}

std::string Checksum(const std::string& text) {
    return "check " + Hex(CacheFile::Fnv1a(text));
}

// Builds the whole file: header, versions, environment, one identity per file, and a checksum of
// all that precedes it. It must run after the libraries are loaded, since FilesThatDecide lists
// what is loaded at that moment.
std::string RememberedText(const LibraryVersions& versions) {
    std::string text =
        std::string(kRememberedHeader) + "\n" + VersionsLine(versions) + "\n" + Environment() + "\n";
    for (const std::string& file : FilesThatDecide()) {
        if (file.find('\n') != std::string::npos) return "";  // cannot be written down: nothing is kept
        text += Identity(file) + "\n";
    }
    return text + Checksum(text) + "\n";
}

// The versions kept in the file, while it is whole and every file it names is as it was.
std::optional<LibraryVersions> ReadRemembered(const std::filesystem::path& folder) {
    const platform::ReadResult read =
        platform::Storage(folder).ReadAllText(MediaLibraries::kRememberedFile, kMaxRememberedBytes);
    if (!read.ok) return std::nullopt;
    const std::string& text = read.text;
    // The last match is the checksum line even if a path contains "check ", because paths come
    // earlier and the hex digits cannot contain it.
    const std::size_t last = text.rfind("check ");
    if (last == std::string::npos || text.substr(last) != Checksum(text.substr(0, last)) + "\n")
        return std::nullopt;
    std::stringstream lines(text.substr(0, last));
    std::string header, versions, environment;
    if (!std::getline(lines, header) || header != kRememberedHeader || !std::getline(lines, versions) ||
        !std::getline(lines, environment) || environment != Environment())
        return std::nullopt;
    for (std::string line; std::getline(lines, line);) {
        // The path follows "absent", or the five numbers after "file".
        std::size_t path = line.find(' ');
        // In "file 1 22 333 4 5 /lib/a b.so" the search starts at the space after "file" and moves
        // on five times, to the one before the path. Spaces within the path therefore do no harm.
        for (int field = 0; field < 5 && line.starts_with("file ") && path != std::string::npos; ++field)
            path = line.find(' ', path + 1);
        // The identity is taken afresh from the path and compared as text, so a single changed
        // field discards everything stored.
        if (path == std::string::npos || Identity(line.substr(path + 1)) != line) return std::nullopt;
    }
    LibraryVersions v;
    std::stringstream numbers(versions.substr(versions.find(' ') + 1));
    numbers >> v.fontconfig;
    for (auto* part : {&v.ttf, &v.freetype, &v.harfbuzz, &v.image}) {
        for (int& number : *part) numbers >> number;
    }
    // Too few numbers fail the stream; writing the line again and comparing also catches extra or
    // oddly written ones.
    if (!numbers || VersionsLine(v) != versions) return std::nullopt;
    return v;
}

}  // namespace

MediaLibraries& MediaLibraries::Shared() {
    static MediaLibraries libraries;
    return libraries;
}

MediaLibraries::MediaLibraries(Files files) : files_(std::move(files)) {}

// A loader asleep in Run wakes and returns. One already opening libraries finishes them first,
// since stopping_ is looked at only after that sleep.
MediaLibraries::~MediaLibraries() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (loader_.joinable()) loader_.join();
}

// Only the first call counts: its folder is used, and later calls do nothing. The thread stays
// joinable after Run ends, so the libraries are loaded once.
void MediaLibraries::StartLoading(const std::filesystem::path& cacheFolder) {
    std::lock_guard lock(mutex_);
    if (!loader_.joinable()) loader_ = std::thread([this, cacheFolder] { Run(cacheFolder); });
}

// Only sets a flag, so it may come before the loader sleeps, or before it starts: the wait in Run
// tests the flag first.
void MediaLibraries::LoadSoon() {
    {
        std::lock_guard lock(mutex_);
        loadWanted_ = true;
    }
    changed_.notify_all();
}

void MediaLibraries::Run(const std::filesystem::path& cacheFolder) {
    const std::optional<LibraryVersions> remembered =
        cacheFolder.empty() ? std::nullopt : ReadRemembered(cacheFolder);
    if (remembered) {
        std::unique_lock lock(mutex_);
        versions_ = *remembered;
        versionsKnown_ = remembered_ = true;
        changed_.notify_all();
        // With the versions already known, opening the libraries is put off until somebody needs
        // them. The wait frees the mutex meanwhile.
        changed_.wait(lock, [this] { return loadWanted_ || stopping_; });
        if (stopping_) return;
    }
    bool all = true;
    LibraryVersions loaded;
    for (int library = 0; library < kLibraries; ++library) {
        std::string error = Open(static_cast<Library>(library));
        if (error.empty()) NoteVersion(static_cast<Library>(library), loaded);
        all = all && error.empty();
        {
            // Opening is done without the mutex; only the result is published under it. Waiters
            // for this library go on at once while the next one loads.
            std::lock_guard lock(mutex_);
            errors_[library] = std::move(error);
            done_[library] = true;
        }
        changed_.notify_all();
    }
    {
        std::lock_guard lock(mutex_);
        // Versions hands out a reference that is read without the mutex, so versions_ must not
        // change once known. Differing loaded versions go only to the file, for a later run.
        if (!versionsKnown_) versions_ = loaded;
        versionsKnown_ = true;
    }
    changed_.notify_all();
    // With nothing remembered the comparison is unequal, so the file is written. A failed library
    // leaves its numbers unset, hence nothing is stored unless all three loaded.
    if (!cacheFolder.empty() && all && loaded != remembered) {
        if (const std::string text = RememberedText(loaded); !text.empty())
            platform::Storage(cacheFolder).WriteAllText(kRememberedFile, text, false);
    }
}

// Calls through the function tables, so Open must have succeeded for this library. It fills only
// that library's part of the versions.
void MediaLibraries::NoteVersion(Library library, LibraryVersions& versions) const {
    if (library == kFontconfig) {
        versions.fontconfig = fontconfig_.FcGetVersion();
    } else if (library == kTtf) {
        const SDL_version* linked = ttf_.TTF_Linked_Version();
        versions.ttf = {linked->major, linked->minor, linked->patch};
        // FreeType answers only while SDL_ttf is started; nobody else can use it before it is published.
        if (ttf_.TTF_Init() == 0) {
            ttf_.TTF_GetFreeTypeVersion(&versions.freetype[0], &versions.freetype[1], &versions.freetype[2]);
            ttf_.TTF_Quit();
        }
        ttf_.TTF_GetHarfBuzzVersion(&versions.harfbuzz[0], &versions.harfbuzz[1], &versions.harfbuzz[2]);
    } else {
        const SDL_version* linked = image_.IMG_Linked_Version();
        versions.image = {linked->major, linked->minor, linked->patch};
    }
}

// Returns an empty string on success, else a message for the player. On success the handle stays
// open, because the table's pointers lead into the library.
std::string MediaLibraries::Open(Library library) {
    const About& about = kAbout[library];
    const std::string& file = files_[library];
    // Every function resolved now, on this thread, rather than at its first call.
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        // dlerror gives the reason of the latest failure and may return null; the file name then
        // stands in.
        const char* why = dlerror();
        return std::string("Cannot load ") + about.what + " (" + (why ? why : file) +
               "): on Debian, install the package " + about.package + ".";
    }
    const char* missing = nullptr;
    switch (library) {
        case kFontconfig:
            missing = Resolve(handle, fontconfig_);
            break;
        case kTtf:
            missing = Resolve(handle, ttf_);
            break;
        default:
            missing = Resolve(handle, image_);
            break;
    }
    if (missing == nullptr) return "";
    // Pointers already put in the table are not to be called after this; the error makes Wait
    // return false.
    dlclose(handle);
    std::string error = std::string(about.what) + " (" + file + ") has no function " + missing +
                        ": it is older than the game needs; on Debian, install the package " + about.package +
                        " " + about.since + " or newer.";
    // The message begins with about.what, so "the font finder" becomes "The font finder". toupper
    // needs the unsigned char cast, as negative values are undefined for it.
    error[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(error[0])));
    return error;
}

// Blocks until this library is loaded or has failed; on false, Error has the reason. Without
// LoadSoon, a loader sleeping on remembered versions would never set done_.
bool MediaLibraries::Wait(Library library) {
    StartLoading();
    LoadSoon();
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return done_[library]; });
    return errors_[library].empty();
}

// Does not call LoadSoon, so remembered versions come back without a library being opened.
// Otherwise it waits for all three.
const LibraryVersions& MediaLibraries::Versions() {
    StartLoading();
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return versionsKnown_; });
    return versions_;
}

bool MediaLibraries::VersionsRemembered() {
    // Waits until remembered_ is settled. It takes the mutex itself, so it comes before the lock
    // here.
    Versions();
    std::lock_guard lock(mutex_);
    return remembered_;
}

// Empty also while the library is not loaded yet, so it tells success from failure only after
// Wait.
std::string MediaLibraries::Error(Library library) {
    std::lock_guard lock(mutex_);
    return errors_[library];
}

}  // namespace app
