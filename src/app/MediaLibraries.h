#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <array>
#include <condition_variable>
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
    X(IMG_Quit) \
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

// The font finder (fontconfig), the text library (SDL_ttf, with FreeType and HarfBuzz) and the picture
// library (SDL_image), opened while the game runs instead of linked to it: with the score of libraries
// they bring (image decoders the game never uses among them) they would cost every start several
// milliseconds before main(), and a start with its caches warm draws its first frame from the disk.
//
// StartLoading opens them, in that order, on a thread of its own; each accessor waits for its library
// (starting the load when nobody has) and returns its functions, or nullptr when the library cannot be
// opened or lacks one of them: Error then says what is missing and which Debian package has it. The
// libraries stay loaded until the process ends. Every member may be called from any thread.
class MediaLibraries {
  public:
    enum Library { kFontconfig, kTtf, kImage, kLibraries };
    // The file the dynamic loader is asked for, for each library.
    using Files = std::array<std::string, kLibraries>;
    static Files GameFiles() {
        return {"libfontconfig.so.1", "libSDL2_ttf-2.0.so.0", "libSDL2_image-2.0.so.0"};
    }

    // The libraries the game draws with.
    static MediaLibraries& Shared();

    explicit MediaLibraries(Files files = GameFiles());
    // Waits for the loading thread.
    ~MediaLibraries();
    MediaLibraries(const MediaLibraries&) = delete;
    MediaLibraries& operator=(const MediaLibraries&) = delete;

    // Starts the loading thread; later calls do nothing.
    void StartLoading();

    const FontconfigFunctions* Fontconfig() { return Wait(kFontconfig) ? &fontconfig_ : nullptr; }
    const TtfFunctions* Ttf() { return Wait(kTtf) ? &ttf_ : nullptr; }
    const ImageFunctions* Image() { return Wait(kImage) ? &image_ : nullptr; }
    // One sentence for the player, empty while the library is loaded well or not yet loaded.
    std::string Error(Library library);

  private:
    // True when the library is loaded with all its functions.
    bool Wait(Library library);
    void Load();
    // Opens one library and looks up its functions; an error sentence, empty when all went well.
    std::string Open(Library library);

    const Files files_;
    FontconfigFunctions fontconfig_;
    TtfFunctions ttf_;
    ImageFunctions image_;
    std::mutex mutex_;
    std::condition_variable loaded_;
    std::array<bool, kLibraries> done_{};
    std::array<std::string, kLibraries> errors_;
    std::thread loader_;
};

}  // namespace app
