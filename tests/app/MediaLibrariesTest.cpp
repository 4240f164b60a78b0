#include <SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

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

// A cache folder of its own, and LD_LIBRARY_PATH naming an empty folder of its own (the process's own
// loading read it at its start and does not change), both put back afterwards.
class RememberedVersions : public testing::Test {
  protected:
    RememberedVersions() {
        root = platform::Driver::TemporaryFolders().data.parent_path();
        std::filesystem::create_directories(root / "lib");
        for (const char* variable : {"LD_LIBRARY_PATH", "LD_PRELOAD"}) {
            const char* value = std::getenv(variable);
            saved.emplace_back(variable, value ? std::optional<std::string>(value) : std::nullopt);
        }
        setenv("LD_LIBRARY_PATH", (root / "lib").c_str(), 1);
    }
    ~RememberedVersions() override {
        for (const auto& [variable, value] : saved) {
            if (value) {
                setenv(variable, value->c_str(), 1);
            } else {
                unsetenv(variable);
            }
        }
        std::filesystem::remove_all(root);
    }

    struct Start {
        bool remembered = false;
        LibraryVersions versions;
    };
    // One start of the libraries on the cache folder: whether the versions stood from the last one.
    Start StartOnce() {
        MediaLibraries libraries;
        libraries.StartLoading(root / "cache");
        Start start{libraries.VersionsRemembered(), libraries.Versions()};
        EXPECT_NE(libraries.Ttf(), nullptr)
            << "asked for, a library loads: " << libraries.Error(MediaLibraries::kTtf);
        return start;
    }

    std::filesystem::path root;
    std::vector<std::pair<const char*, std::optional<std::string>>> saved;
};

TEST_F(RememberedVersions, TheNextStartTakesTheVersionsTheLastOneFound) {
    const Start first = StartOnce();
    EXPECT_FALSE(first.remembered);
    EXPECT_EQ(first.versions, MediaLibraries::Shared().Versions());
    EXPECT_GT(first.versions.fontconfig, 0);
    EXPECT_GT(first.versions.freetype[0], 0);  // asked while SDL_ttf is started
    EXPECT_GT(first.versions.image[0], 0);
    const Start second = StartOnce();
    EXPECT_TRUE(second.remembered);
    EXPECT_EQ(second.versions, first.versions);
}

// Whatever may make the loader find other files, or a damaged file, has the start load to know, and
// the start after it remember again.
TEST_F(RememberedVersions, AnythingThatMayLoadOtherFilesIsNotTrusted) {
    const std::vector<std::pair<const char*, std::function<void()>>> changes{
        {"a file appears where the loader looks first",
         [&] { std::ofstream(root / "lib" / "libnew.so.1") << "x"; }},
        {"LD_LIBRARY_PATH names another folder", [&] { setenv("LD_LIBRARY_PATH", root.c_str(), 1); }},
        {"LD_PRELOAD is set", [&] { setenv("LD_PRELOAD", "libnothing.so", 1); }},
        {"the file is damaged",
         [&] {
             std::fstream file(root / "cache" / MediaLibraries::kRememberedFile,
                               std::ios::in | std::ios::out | std::ios::binary);
             file.seekp(30);
             file.put('9');
         }},
    };
    ASSERT_FALSE(StartOnce().remembered);
    for (const auto& [what, change] : changes) {
        change();
        const Start changed = StartOnce();
        EXPECT_FALSE(changed.remembered) << what;
        EXPECT_EQ(changed.versions, MediaLibraries::Shared().Versions()) << what;
        EXPECT_TRUE(StartOnce().remembered) << what << ": written anew";
    }
}

}  // namespace
}  // namespace app
