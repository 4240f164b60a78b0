#include "app/MediaLibraries.h"

#include <dlfcn.h>

#include <cctype>
#include <utility>

namespace app {

namespace {

// How the player is told about each library: what it is, the Debian package that has it, and the
// oldest version with every function the game calls.
struct About {
    const char* what;
    const char* package;
    const char* since;
};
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

}  // namespace

MediaLibraries& MediaLibraries::Shared() {
    static MediaLibraries libraries;
    return libraries;
}

MediaLibraries::MediaLibraries(Files files) : files_(std::move(files)) {}

MediaLibraries::~MediaLibraries() {
    if (loader_.joinable()) loader_.join();
}

void MediaLibraries::StartLoading() {
    std::lock_guard lock(mutex_);
    if (!loader_.joinable()) loader_ = std::thread([this] { Load(); });
}

void MediaLibraries::Load() {
    for (int library = 0; library < kLibraries; ++library) {
        std::string error = Open(static_cast<Library>(library));
        {
            std::lock_guard lock(mutex_);
            errors_[library] = std::move(error);
            done_[library] = true;
        }
        loaded_.notify_all();
    }
}

std::string MediaLibraries::Open(Library library) {
    const About& about = kAbout[library];
    const std::string& file = files_[library];
    // Every function resolved now, on this thread, rather than at its first call.
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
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
    dlclose(handle);
    std::string error = std::string(about.what) + " (" + file + ") has no function " + missing +
                        ": it is older than the game needs; on Debian, install the package " + about.package +
                        " " + about.since + " or newer.";
    error[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(error[0])));
    return error;
}

bool MediaLibraries::Wait(Library library) {
    StartLoading();
    std::unique_lock lock(mutex_);
    loaded_.wait(lock, [&] { return done_[library]; });
    return errors_[library].empty();
}

std::string MediaLibraries::Error(Library library) {
    std::lock_guard lock(mutex_);
    return errors_[library];
}

}  // namespace app
