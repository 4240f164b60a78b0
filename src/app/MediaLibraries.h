#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <array>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

namespace app {

// The functions the game calls in each library, under the library's own names.
// clang-format off
#define AS_FONTCONFIG_FUNCTIONS(X) \
    X(FcGetVersion) \
    X(FcInitLoadConfigAndFonts) \
    X(FcConfigDestroy) \
    X(FcConfigSubstitute) \
    X(FcDefaultSubstitute) \
    X(FcFontMatch) \
    X(FcPatternCreate) \
    X(FcPatternDestroy) \
    X(FcPatternAddBool) \
    X(FcPatternAddInteger) \
    X(FcPatternAddString) \
    X(FcPatternAddCharSet) \
    X(FcPatternGetString) \
    X(FcPatternGetInteger) \
    X(FcPatternGetCharSet) \
    X(FcCharSetCreate) \
    X(FcCharSetDestroy) \
    X(FcCharSetAddChar) \
    X(FcCharSetHasChar)
#define AS_TTF_FUNCTIONS(X) \
    X(TTF_Init) \
    X(TTF_Quit) \
    X(TTF_Linked_Version) \
    X(TTF_GetFreeTypeVersion) \
    X(TTF_GetHarfBuzzVersion) \
    X(TTF_OpenFontIndex) \
    X(TTF_CloseFont) \
    X(TTF_SetFontStyle) \
    X(TTF_GetFontStyle) \
    X(TTF_GlyphIsProvided32) \
    X(TTF_FontHeight) \
    X(TTF_FontAscent) \
    X(TTF_FontDescent) \
    X(TTF_FontLineSkip) \
    X(TTF_SizeUTF8) \
    X(TTF_RenderUTF8_Blended)
#define AS_IMAGE_FUNCTIONS(X) \
    X(IMG_Linked_Version) \
    X(IMG_LoadSizedSVG_RW) \
    X(IMG_Load) \
    X(IMG_SavePNG)
// clang-format on

#define AS_FUNCTION_POINTER(name) decltype(&::name) name = nullptr;
struct FontconfigFunctions {
    AS_FONTCONFIG_FUNCTIONS(AS_FUNCTION_POINTER)
};
struct TtfFunctions {
    AS_TTF_FUNCTIONS(AS_FUNCTION_POINTER)
};
struct ImageFunctions {
    AS_IMAGE_FUNCTIONS(AS_FUNCTION_POINTER)
};
#undef AS_FUNCTION_POINTER

// What the libraries say their versions are (SDL_ttf's with the FreeType and HarfBuzz it draws with):
// the caches of fonts, labels and pictures are kept under them. 0 for a library that cannot be loaded.
struct LibraryVersions {
    int fontconfig = 0;
    std::array<int, 3> ttf{}, freetype{}, harfbuzz{}, image{};
    friend bool operator==(const LibraryVersions&, const LibraryVersions&) = default;
};

// The font finder (fontconfig), the text library (SDL_ttf, with FreeType and HarfBuzz) and the picture
// library (SDL_image), opened while the game runs instead of linked to it: with the score of libraries
// they bring (image decoders the game never uses among them) they would cost every start several
// milliseconds before main().
//
// StartLoading opens them, in that order, on a thread of its own; each accessor waits for its library
// (starting the load when nobody has) and returns its functions, or nullptr when the library cannot be
// opened or lacks one of them: Error then says what is missing and which Debian package has it. The
// libraries stay loaded until the process ends. Every member may be called from any thread.
//
// A start whose caches are warm draws its first frame from the disk and needs only the versions the
// caches are kept under. So, given a cache folder, the thread first reads the versions the last start
// found (libraries.txt, with the identity of every shared library file that start had loaded and of what
// steers the dynamic loader: its cache, its preload list, LD_LIBRARY_PATH and LD_PRELOAD). While all of
// that is unchanged the same files would be loaded, so those versions stand, and the libraries are
// loaded only once LoadSoon is called or a library is asked for. Otherwise (a first start, an upgrade)
// the versions wait for the loading, and the file is written anew.
class MediaLibraries {
  public:
    enum Library { kFontconfig, kTtf, kImage, kLibraries };
    // The file the dynamic loader is asked for, for each library.
    using Files = std::array<std::string, kLibraries>;
    static Files GameFiles() {
        return {"libfontconfig.so.1", "libSDL2_ttf-2.0.so.0", "libSDL2_image-2.0.so.0"};
    }
    static constexpr const char* kRememberedFile = "libraries.txt";

    // The libraries the game draws with.
    static MediaLibraries& Shared();

    explicit MediaLibraries(Files files = GameFiles());
    // Waits for the loading thread (which loads nothing more once told to stop).
    ~MediaLibraries();
    MediaLibraries(const MediaLibraries&) = delete;
    MediaLibraries& operator=(const MediaLibraries&) = delete;

    // Starts the loading thread; later calls do nothing. cacheFolder empty: nothing is remembered, and
    // the libraries load at once.
    void StartLoading(const std::filesystem::path& cacheFolder = {});
    // Has the thread load the libraries now if it was holding back (remembered versions).
    void LoadSoon();

    // Waits for what is needed to know them: the remembered file, else the loading.
    const LibraryVersions& Versions();
    // True when the versions stand from the last start, known without loading anything.
    bool VersionsRemembered();
    const FontconfigFunctions* Fontconfig() { return Wait(kFontconfig) ? &fontconfig_ : nullptr; }
    const TtfFunctions* Ttf() { return Wait(kTtf) ? &ttf_ : nullptr; }
    const ImageFunctions* Image() { return Wait(kImage) ? &image_ : nullptr; }
    // One sentence for the player, empty while the library is loaded well or not yet loaded.
    std::string Error(Library library);

  private:
    // True when the library is loaded with all its functions.
    bool Wait(Library library);
    void Run(const std::filesystem::path& cacheFolder);
    // Opens one library and looks up its functions; an error sentence, empty when all went well.
    std::string Open(Library library);
    // Puts what a library just loaded says its version is into versions (before it is handed out).
    void NoteVersion(Library library, LibraryVersions& versions) const;

    const Files files_;
    FontconfigFunctions fontconfig_;
    TtfFunctions ttf_;
    ImageFunctions image_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool loadWanted_ = false;
    bool stopping_ = false;
    bool versionsKnown_ = false;
    bool remembered_ = false;
    LibraryVersions versions_;
    std::array<bool, kLibraries> done_{};
    std::array<std::string, kLibraries> errors_;
    std::thread loader_;
};

}  // namespace app
