#include <SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/FontSet.h"
#include "app/MediaLibraries.h"
#include "app/Pictures.h"
#include "app/TextRenderer.h"
#include "platform/Driver.h"
#include "platform/Log.h"

namespace app {
namespace {

using testing::HasSubstr;

// The game's own libraries, but one of them replaced.
MediaLibraries::Files With(MediaLibraries::Library library, const std::string& file) {
    MediaLibraries::Files files = MediaLibraries::GameFiles();
    files[library] = file;
    return files;
}

bool Loaded(MediaLibraries& libraries, MediaLibraries::Library library) {
    switch (library) {
        case MediaLibraries::kFontconfig:
            return libraries.Fontconfig() != nullptr;
        case MediaLibraries::kTtf:
            return libraries.Ttf() != nullptr;
        default:
            return libraries.Image() != nullptr;
    }
}

TEST(MediaLibraries, TheGamesLibrariesLoadWithEveryFunction) {
    MediaLibraries& libraries = MediaLibraries::Shared();
    for (int library = 0; library < MediaLibraries::kLibraries; ++library) {
        const auto which = static_cast<MediaLibraries::Library>(library);
        EXPECT_TRUE(Loaded(libraries, which)) << libraries.Error(which);
        EXPECT_EQ(libraries.Error(which), "");
    }
    const SDL_version* ttf = libraries.Ttf()->TTF_Linked_Version();
    EXPECT_EQ(ttf->major, 2);
    EXPECT_GT(libraries.Fontconfig()->FcGetVersion(), 21200);
}

struct BrokenCase {
    MediaLibraries::Library library;
    const char* file;
    const char* package;
    const char* says;  // what the sentence must name
};

void PrintTo(const BrokenCase& c, std::ostream* os) {
    *os << c.file << " for " << c.package;
}

class MediaLibrariesBroken : public testing::TestWithParam<BrokenCase> {};

// A missing library, or one without a function the game calls, is one sentence naming it and its package;
// the other libraries load as usual.
TEST_P(MediaLibrariesBroken, SaysWhatIsMissingAndWhichPackageHasIt) {
    const BrokenCase& c = GetParam();
    MediaLibraries libraries(With(c.library, c.file));
    libraries.StartLoading();
    EXPECT_FALSE(Loaded(libraries, c.library));
    const std::string error = libraries.Error(c.library);
    EXPECT_THAT(error, HasSubstr(c.says));
    EXPECT_THAT(error, HasSubstr(std::string("install the package ") + c.package));
    for (int other = 0; other < MediaLibraries::kLibraries; ++other) {
        if (other == c.library) continue;
        const auto which = static_cast<MediaLibraries::Library>(other);
        EXPECT_TRUE(Loaded(libraries, which)) << libraries.Error(which);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MediaLibrariesBroken,
    testing::Values(BrokenCase{MediaLibraries::kFontconfig, "libno-such-fontconfig.so.1", "libfontconfig1",
                               "libno-such-fontconfig.so.1"},
                    BrokenCase{MediaLibraries::kTtf, "libno-such-ttf.so.0", "libsdl2-ttf-2.0-0",
                               "libno-such-ttf.so.0"},
                    BrokenCase{MediaLibraries::kImage, "libno-such-image.so.0", "libsdl2-image-2.0-0",
                               "libno-such-image.so.0"},
                    // SDL itself is a library that has none of their functions.
                    BrokenCase{MediaLibraries::kFontconfig, "libSDL2-2.0.so.0",
                               "libfontconfig1 2.12.6 or newer", "has no function FcGetVersion"},
                    BrokenCase{MediaLibraries::kTtf, "libSDL2-2.0.so.0", "libsdl2-ttf-2.0-0 2.0.18 or newer",
                               "has no function TTF_Init"},
                    BrokenCase{MediaLibraries::kImage, "libSDL2-2.0.so.0",
                               "libsdl2-image-2.0-0 2.6.0 or newer", "has no function IMG_Linked_Version"}));

// Without its libraries the font set reports which is missing (the game shows that and stops), and
// everything asked of it or of the labels drawn with it is nothing, not a crash.
TEST(MediaLibraries, FontsWithoutTheirLibrariesSayWhy) {
    for (MediaLibraries::Library library : {MediaLibraries::kFontconfig, MediaLibraries::kTtf}) {
        MediaLibraries libraries(With(library, "libno-such-library.so.0"));
        FontSet fonts({}, libraries);
        EXPECT_FALSE(fonts.Ok());
        EXPECT_EQ(fonts.Error(), libraries.Error(library));
        EXPECT_THAT(fonts.Error(), HasSubstr("libno-such-library.so.0"));
        EXPECT_TRUE(fonts.Faces().empty());
        EXPECT_TRUE(fonts.Split("Attention", 20, false, false).empty());
        EXPECT_EQ(fonts.Font(FontKey{0, 20, false, false}), nullptr);
        TextRenderer text(nullptr, fonts);
        EXPECT_EQ(text.LabelFingerprint(), "");
        EXPECT_EQ(text.RenderSurface("Attention", 200, 40, TextStyle{}), nullptr);
    }
}

// Without SDL_image no picture is drawn, and the log says which library to install, once per picture.
TEST(MediaLibraries, PicturesWithoutTheirLibrarySayWhy) {
    const std::filesystem::path folder = platform::Driver::TemporaryFolders().data.parent_path() / "art";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "square.svg") << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 10 10\">"
                                            "<rect width=\"10\" height=\"10\" fill=\"#ff0000\"/></svg>";
    std::string log;
    const platform::Log::Sink previous =
        platform::Log::SetSink([&](const std::string& line) { log += line + "\n"; });
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    {
        MediaLibraries libraries(With(MediaLibraries::kImage, "libno-such-image.so.0"));
        Pictures pictures(renderer, folder, {}, 40u << 20, libraries);
        pictures.BeginFrame(0);
        EXPECT_EQ(pictures.Get("square", 20, 20).texture, nullptr);
        EXPECT_EQ(pictures.Get("square", 30, 30).texture, nullptr);
        pictures.EndFrame();
    }
    platform::Log::SetSink(previous);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    std::filesystem::remove_all(folder.parent_path());
    EXPECT_THAT(log, HasSubstr("Cannot draw picture 'square'"));
    EXPECT_THAT(log, HasSubstr("libno-such-image.so.0"));
    EXPECT_THAT(log, HasSubstr("install the package libsdl2-image-2.0-0"));
    EXPECT_EQ(log.find("Cannot draw"), log.rfind("Cannot draw"));
}

}  // namespace
}  // namespace app
