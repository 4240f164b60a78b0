#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "app/Pictures.h"
#include "app/SceneRenderer.h"
#include "frontend/ArtSlices.h"
#include "frontend/CacheDamage.h"
#include "frontend/RasterCache.h"
#include "platform/Driver.h"
#include "platform/Log.h"

namespace app {
namespace {

// A software renderer drawing into a surface, and an art folder of a few test pictures.
class PicturesTest : public ::testing::Test {
  protected:
    PicturesTest() {
        folder = platform::Driver::TemporaryFolders().data.parent_path() / "art";
        std::filesystem::create_directories(folder);
        Write("square",
              "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 100 100\">"
              "<rect width=\"100\" height=\"100\" fill=\"#ff0000\"/></svg>");
        // Left half red, right half blue: a part shows which half it is.
        Write("wide",
              "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"50\" height=\"25\" viewBox=\"0 0 400 200\">"
              "<rect width=\"200\" height=\"200\" fill=\"#ff0000\"/>"
              "<rect x=\"200\" width=\"200\" height=\"200\" fill=\"#0000ff\"/></svg>");
        Write("broken", "this is not a picture");
        surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        pictures = std::make_unique<Pictures>(renderer, folder);
        previousSink = platform::Log::SetSink([this](const std::string& line) { log += line + "\n"; });
    }
    ~PicturesTest() override {
        platform::Log::SetSink(previousSink);
        pictures.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
        std::filesystem::remove_all(folder.parent_path());
    }
    void Write(const std::string& name, const std::string& svg) {
        std::ofstream(folder / (name + ".svg")) << svg;
    }

    // The colour of a texture's pixel, read back through the renderer.
    Uint32 PixelOf(const Pictures::Raster& raster, int x, int y) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_Rect where{0, 0, raster.w, raster.h};
        SDL_RenderCopy(renderer, raster.texture, nullptr, &where);
        SDL_RenderPresent(renderer);
        return static_cast<const Uint32*>(surface->pixels)[y * surface->pitch / 4 + x] & 0xFFFFFF;
    }

    std::filesystem::path folder;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<Pictures> pictures;
    platform::Log::Sink previousSink;
    std::string log;
};

TEST_F(PicturesTest, RasterisesAtTheSizeAskedKeepingProportions) {
    pictures->BeginFrame(0);
    Pictures::Raster square = pictures->Get("square", 40, 20);
    ASSERT_NE(square.texture, nullptr);
    EXPECT_EQ(square.w, 20);
    EXPECT_EQ(square.h, 20);
    EXPECT_EQ(pictures->Get("square", 40, 20).texture, square.texture);    // cached
    EXPECT_EQ(pictures->NaturalSize("wide"), (platform::Vec2{400, 200}));  // the view box, not width/height
    EXPECT_EQ(pictures->NaturalSize("square"), (platform::Vec2{100, 100}));
    Pictures::Raster wide = pictures->Get("wide", 60, 60);
    EXPECT_EQ(wide.w, 60);
    EXPECT_EQ(wide.h, 30);
    pictures->EndFrame();
}

// A picture marked opaque is copied without blending: one pixel not fully covered must keep it blended
// (else its corners would come out black), and small pictures are not worth the scan.
TEST_F(PicturesTest, OnlyLargePicturesCoveringEveryPixelAreMarkedOpaque) {
    Write("disc",
          "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 100 100\">"
          "<circle cx=\"50\" cy=\"50\" r=\"50\" fill=\"#00ff00\"/></svg>");
    Write("veil",
          "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 100 100\">"
          "<rect width=\"100\" height=\"100\" fill=\"#ff0000\" fill-opacity=\"0.9\"/></svg>");
    pictures->BeginFrame(0);
    struct Case {
        const char* name;
        int side;
        bool opaque;
    };
    for (const Case& c : {Case{"square", 80, true}, Case{"disc", 80, false}, Case{"veil", 80, false},
                          Case{"square", 40, false}}) {
        Pictures::Raster raster = pictures->Get(c.name, c.side, c.side);
        ASSERT_NE(raster.texture, nullptr) << c.name;
        EXPECT_EQ(raster.opaque, c.opaque) << c.name << " at " << c.side;
    }
    pictures->EndFrame();
}

// Stretchable art whose middle is one fully covered colour is marked with it, and filling the middle
// with that colour gives the very pixels of stretching it smoothed; a middle with a stripe, or see-through,
// is not marked.
TEST_F(PicturesTest, APlainMiddleFilledIsTheStretchedMiddle) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, SceneRenderer::kScaleQuality);
    const auto panel = [](const std::string& inside) {
        return "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 256 256\">"
               "<rect x=\"4\" y=\"4\" width=\"248\" height=\"248\" rx=\"40\" fill=\"#ffb38a\" "
               "stroke=\"#2b2240\" stroke-width=\"6\"/>" +
               inside + "</svg>";
    };
    Write("panel", panel("<rect x=\"16\" y=\"16\" width=\"224\" height=\"224\" fill=\"#fff4e0\"/>"));
    Write("panelDark", panel("<rect x=\"16\" y=\"120\" width=\"224\" height=\"8\" fill=\"#2e2a5c\"/>"));
    Write("panelInfo",
          "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 256 256\"><rect width=\"256\" "
          "height=\"256\" fill=\"#fff4e0\" fill-opacity=\"0.5\"/></svg>");
    pictures->BeginFrame(0, true);
    EXPECT_FALSE(pictures->Get("panelDark", 48, 48).middle) << "a stripe across the middle";
    EXPECT_FALSE(pictures->Get("panelInfo", 48, 48).middle) << "a see-through middle";
    EXPECT_FALSE(pictures->Get("square", 48, 48).middle) << "not stretchable art";
    const Pictures::Raster raster = pictures->Get("panel", 48, 48);
    pictures->EndFrame();
    ASSERT_TRUE(raster.middle);
    EXPECT_EQ(*raster.middle, 0xFFFFF4E0u);

    const ArtSlices::Edges e = ArtSlices::EdgesOf(*ArtSlices::For("panel"), 256, raster.w, raster.h);
    const SDL_Rect middle{e.left, e.top, raster.w - e.left - e.right, raster.h - e.top - e.bottom};
    const SDL_Rect where{3, 5, 57, 41};
    const auto drawn = [&](bool fill) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        if (fill) {
            SDL_SetRenderDrawColor(renderer, 0xFF, 0xF4, 0xE0, 255);
            SDL_RenderFillRect(renderer, &where);
        } else {
            SDL_RenderCopy(renderer, raster.texture, &middle, &where);
        }
        SDL_RenderPresent(renderer);
        return std::string(static_cast<const char*>(surface->pixels),
                           static_cast<std::size_t>(surface->pitch) * surface->h);
    };
    EXPECT_EQ(drawn(true), drawn(false));
}

TEST_F(PicturesTest, MissingBrokenAndStrangeNamesDrawNothingAndAreToldOnce) {
    pictures->BeginFrame(0);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(pictures->Get("nothing", 10, 10).texture, nullptr);
        EXPECT_EQ(pictures->Get("broken", 10, 10).texture, nullptr);
        EXPECT_EQ(pictures->Get("../art/square", 10, 10).texture, nullptr);
    }
    EXPECT_FALSE(pictures->NaturalSize("nothing").has_value());
    pictures->EndFrame();
    EXPECT_NE(log.find("Missing picture"), std::string::npos);
    EXPECT_NE(log.find("Cannot draw picture 'broken'"), std::string::npos);
    EXPECT_NE(log.find("not a plain name"), std::string::npos);
    EXPECT_EQ(log.find("Missing picture"), log.rfind("Missing picture"));
}

TEST_F(PicturesTest, APartShowsOnlyItsPartOfTheArt) {
    pictures->BeginFrame(0);
    Pictures::Raster right = pictures->GetPart("wide", 200, 0, 200, 200, 32, 32);
    Pictures::Raster left = pictures->GetPart("wide", 0, 0, 200, 200, 32, 32);
    ASSERT_NE(right.texture, nullptr);
    EXPECT_EQ(right.w, 32);
    EXPECT_EQ(PixelOf(right, 16, 16), 0x0000FFu);
    EXPECT_EQ(PixelOf(left, 16, 16), 0xFF0000u);
    pictures->EndFrame();
}

TEST_F(PicturesTest, ChangingSizesUseStandInsUntilTheySettle) {
    pictures->BeginFrame(0);
    Pictures::Raster first = pictures->Get("square", 40, 40);
    EXPECT_FALSE(pictures->StandInsUsed());
    pictures->EndFrame();
    // A moment later a slightly larger size: the first raster stands in.
    pictures->BeginFrame(0.05);
    EXPECT_EQ(pictures->Get("square", 44, 44).texture, first.texture);
    EXPECT_TRUE(pictures->StandInsUsed());
    pictures->EndFrame();
    // Once the size stays, the sharp one is made.
    pictures->BeginFrame(1.0);
    Pictures::Raster settled = pictures->Get("square", 44, 44);
    EXPECT_EQ(settled.w, 44);
    EXPECT_FALSE(pictures->StandInsUsed());
    pictures->EndFrame();
    // A screenshot never shows a stand-in.
    pictures->BeginFrame(1.01, true);
    EXPECT_EQ(pictures->Get("square", 48, 48).w, 48);
    EXPECT_FALSE(pictures->StandInsUsed());
    pictures->EndFrame();
}

// The quick raster is made at half the size and stretched to the sharp one's, so that the frames that
// show it copy it without scaling.
TEST_F(PicturesTest, ALargePictureComesAtHalfSizeThenSharp) {
    pictures->BeginFrame(0);
    Pictures::Raster quick = pictures->Get("square", 600, 600);
    EXPECT_EQ(quick.w, 600);
    EXPECT_EQ(quick.h, 600);
    EXPECT_TRUE(pictures->StandInsUsed());
    pictures->EndFrame();
    // The sharp one is made by a worker; an exact frame waits for it.
    pictures->BeginFrame(1.0, true);
    EXPECT_EQ(pictures->Get("square", 600, 600).w, 600);
    EXPECT_FALSE(pictures->StandInsUsed());
    pictures->EndFrame();
}

TEST_F(PicturesTest, PrefetchingQueuesWorkThatLaterFramesFind) {
    pictures->SetPrefetching(true);
    pictures->BeginFrame(0);
    EXPECT_EQ(pictures->Get("square", 30, 30).texture, nullptr);
    pictures->SetPrefetching(false);
    Pictures::Raster made = pictures->Get("square", 30, 30);
    ASSERT_NE(made.texture, nullptr);
    EXPECT_EQ(made.w, 30);
    EXPECT_FALSE(pictures->StandInsUsed());
    pictures->EndFrame();
}

// A picture that was prefetched but that no frame drew (the scene changed while it started) does not
// stay as a texture.
TEST_F(PicturesTest, APrefetchedPictureNoFrameDrawsIsLetGo) {
    pictures->SetPrefetching(true);
    pictures->Get("square", 30, 30);
    pictures->SetPrefetching(false);
    for (int frame = 0; frame < 500 && (frame == 0 || pictures->PendingRasters() > 0); ++frame) {
        pictures->BeginFrame(frame);
        ASSERT_NE(pictures->Get("wide", 20, 20).texture, nullptr);
        pictures->EndFrame();
        SDL_Delay(2);
    }
    EXPECT_EQ(pictures->PendingRasters(), 0u);
    EXPECT_EQ(pictures->CachedTextures(), 1u) << "only the drawn one";
}

TEST_F(PicturesTest, OldRastersGoBeyondTheBudget) {
    pictures = std::make_unique<Pictures>(renderer, folder, std::filesystem::path(), 100 * 100 * 4);
    for (int size = 10; size <= 100; size += 10) {
        pictures->BeginFrame(size);  // far apart in time: every size is rasterised exactly
        pictures->Get("square", size, size);
        pictures->EndFrame();
    }
    EXPECT_LE(pictures->CachedBytes(), 100u * 100u * 4u);
    EXPECT_GE(pictures->CachedTextures(), 1u);
}

// Rasters kept on the disk: a later start (a new Pictures on the same folder) draws exactly what
// rasterising draws, and a large picture found there comes sharp at once, without a half-size stand-in.
class PicturesOnDiskTest : public PicturesTest {
  protected:
    PicturesOnDiskTest() { cache = folder.parent_path() / "cache"; }
    std::unique_ptr<Pictures> Start(const std::filesystem::path& where) {
        pictures.reset();
        return std::make_unique<Pictures>(renderer, folder, where);
    }
    // Every pixel of the output after drawing a raster at the top left.
    std::string Drawn(const Pictures::Raster& raster) {
        PixelOf(raster, 0, 0);
        return std::string(static_cast<const char*>(surface->pixels),
                           static_cast<std::size_t>(surface->pitch) * surface->h);
    }
    std::vector<std::filesystem::path> Files() const {
        std::vector<std::filesystem::path> files;
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(cache, ec))
            files.push_back(entry.path());
        return files;
    }
    std::filesystem::path cache;
};

// Read back from the disk (straight into its texture with the software renderer), a raster draws
// exactly as the one rasterised, and keeps its opaque mark.
TEST_F(PicturesOnDiskTest, AKeptRasterIsTheRasterisedOne) {
    const auto draw = [&] {
        std::vector<std::pair<std::string, bool>> drawn;
        pictures->BeginFrame(0, true);
        for (const Pictures::Raster& raster :
             {pictures->Get("square", 40, 40), pictures->Get("square", 90, 90),
              pictures->GetPart("wide", 100, 0, 200, 200, 48, 48), pictures->RoundedBox(50, 30, 8)})
            drawn.emplace_back(Drawn(raster), raster.opaque);
        pictures->EndFrame();
        return drawn;
    };
    pictures = Start(cache);
    const auto rasterised = draw();
    EXPECT_TRUE(rasterised[1].second) << "the large square covers every pixel";
    EXPECT_EQ(Files().size(), 4u);

    pictures = Start(cache);
    EXPECT_EQ(draw(), rasterised);
    EXPECT_EQ(Files().size(), 4u) << "nothing new was kept";
}

TEST_F(PicturesOnDiskTest, ALargeKeptPictureComesSharpAtOnce) {
    pictures = Start(cache);
    pictures->BeginFrame(0);
    pictures->Get("square", 600, 600);
    EXPECT_TRUE(pictures->StandInsUsed()) << "the first start rasterises a quick one first";
    pictures->EndFrame();
    pictures->BeginFrame(1.0, true);
    EXPECT_EQ(pictures->Get("square", 600, 600).w, 600);
    pictures->EndFrame();
    EXPECT_EQ(Files().size(), 1u) << "the quick half-size raster is not kept";

    for (bool prefetch : {false, true}) {
        pictures = Start(cache);
        if (prefetch) {
            pictures->SetPrefetching(true);
            pictures->BeginFrame(0);
            pictures->Get("square", 600, 600);
            pictures->EndFrame();
            pictures->SetPrefetching(false);
        }
        pictures->BeginFrame(0);
        EXPECT_EQ(pictures->Get("square", 600, 600).w, 600) << (prefetch ? "prefetched" : "asked at once");
        EXPECT_FALSE(pictures->StandInsUsed());
        pictures->EndFrame();
    }
}

// A damaged kept raster is not drawn: the picture is rasterised anew and kept again, whole. Changed art
// is never drawn from an old raster.
TEST_F(PicturesOnDiskTest, DamagedFilesAndChangedArtAreRasterisedAnew) {
    pictures = Start(std::filesystem::path());
    pictures->BeginFrame(0, true);
    const std::string red = Drawn(pictures->Get("square", 40, 40));
    pictures->EndFrame();
    pictures = Start(cache);
    pictures->BeginFrame(0, true);
    pictures->Get("square", 40, 40);
    pictures->EndFrame();
    ASSERT_EQ(Files().size(), 1u);
    const std::filesystem::path file = Files()[0];
    std::string bytes;
    {
        std::ifstream in(file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    std::string damaged = bytes;
    damaged[damaged.size() / 2] ^= 0x55;
    std::ofstream(file, std::ios::binary | std::ios::trunc) << damaged;

    pictures = Start(cache);
    pictures->BeginFrame(0, true);
    EXPECT_EQ(Drawn(pictures->Get("square", 40, 40)), red);
    pictures->EndFrame();
    std::ifstream again(file, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(again), {}), bytes) << "kept again, whole";

    Write("square",
          "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 100 100\">"
          "<rect width=\"100\" height=\"100\" fill=\"#0000ff\"/></svg>");
    pictures = Start(cache);
    pictures->BeginFrame(0, true);
    EXPECT_EQ(PixelOf(pictures->Get("square", 40, 40), 20, 20), 0x0000FFu);
    pictures->EndFrame();
}

// However a kept raster is damaged, it is never drawn: read early for the first frame (into its texture,
// by a worker) or when a frame asks for it, the picture is rasterised anew, drawn as it should be and
// kept again, whole.
TEST_F(PicturesOnDiskTest, EveryKindOfDamagedRasterIsRasterisedAnew) {
    pictures = Start(cache);
    pictures->ReadFirstFrame();
    pictures->BeginFrame(0, true);
    const Pictures::Raster made = pictures->Get("square", 90, 90);
    const std::string drawn = Drawn(made);
    pictures->EndFrame();
    pictures->KeepFirstFrame();
    ASSERT_TRUE(made.opaque);
    std::filesystem::path file;
    for (const std::filesystem::path& f : Files())
        if (f.extension() == ".rgba") file = f;
    ASSERT_FALSE(file.empty());
    const auto read = [&] {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string intact = read();

    for (const CacheDamage& damage :
         CacheDamages({{"a pixel changed", [](std::string b) { return Flipped(b, b.size() / 2); }}})) {
        for (const bool early : {true, false}) {
            std::ofstream(file, std::ios::binary | std::ios::trunc) << damage.damage(intact);
            pictures = Start(cache);
            if (early) pictures->ReadFirstFrame();
            pictures->BeginFrame(0, true);
            const Pictures::Raster raster = pictures->Get("square", 90, 90);
            EXPECT_EQ(Drawn(raster), drawn) << damage.what << (early ? ", read early" : "");
            EXPECT_TRUE(raster.opaque) << damage.what;
            pictures->EndFrame();
            EXPECT_EQ(read(), intact) << damage.what << ": kept again, whole";
        }
    }
}

// The rasters a start's first frame drew are read by the next start before any frame asks for them, and
// drawn the same; a listed raster whose art changed meanwhile, or whose file was damaged, is made anew,
// and one that no frame draws is let go.
TEST_F(PicturesOnDiskTest, TheLastFirstFramesRastersAreReadEarly) {
    const auto firstFrame = [&] {
        pictures->BeginFrame(0, true);
        std::string drawn = Drawn(pictures->Get("square", 40, 40));
        drawn += Drawn(pictures->GetPart("wide", 100, 0, 200, 200, 48, 48));
        pictures->EndFrame();
        pictures->KeepFirstFrame();
        return drawn;
    };
    pictures = Start(cache);
    pictures->ReadFirstFrame();
    EXPECT_EQ(pictures->PendingRasters(), 0u) << "nothing listed yet";
    const std::string drawn = firstFrame();
    ASSERT_EQ(RasterCache(cache).FirstFrame().size(), 2u);

    pictures = Start(cache);
    pictures->ReadFirstFrame();
    EXPECT_EQ(pictures->PendingRasters(), 2u) << "queued before any frame";
    EXPECT_EQ(firstFrame(), drawn);
    EXPECT_EQ(pictures->PendingRasters(), 0u);

    pictures = Start(cache);
    pictures->ReadFirstFrame();
    for (int i = 0; i < 2000 && pictures->PendingRasters() > 0; ++i) {
        pictures->BeginFrame(0);
        pictures->EndFrame();
        SDL_Delay(1);
    }
    EXPECT_EQ(pictures->PendingRasters(), 0u) << "read, and let go undrawn";
    EXPECT_EQ(pictures->CachedTextures(), 0u);

    // One raster file damaged: drawn as rasterised all the same.
    for (const std::filesystem::path& file : Files()) {
        if (file.extension() != ".rgba") continue;
        std::fstream bytes(file, std::ios::in | std::ios::out | std::ios::binary);
        bytes.seekp(100);
        bytes.put('\x33');
        break;
    }
    pictures = Start(cache);
    pictures->ReadFirstFrame();
    EXPECT_EQ(firstFrame(), drawn);

    // The art changed since: the listed raster of the old art is not drawn.
    Write("square",
          "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 100 100\">"
          "<rect width=\"100\" height=\"100\" fill=\"#0000ff\"/></svg>");
    pictures = Start(cache);
    pictures->ReadFirstFrame();
    pictures->BeginFrame(0, true);
    EXPECT_EQ(PixelOf(pictures->Get("square", 40, 40), 20, 20), 0x0000FFu);
    pictures->EndFrame();
}

// A cache folder that cannot be made (a file stands in its place) still draws every picture.
TEST_F(PicturesOnDiskTest, AnUnwritableCacheStillDraws) {
    std::ofstream(cache) << "not a folder";
    pictures = Start(cache);
    pictures->BeginFrame(0);
    Pictures::Raster square = pictures->Get("square", 40, 40);
    ASSERT_NE(square.texture, nullptr);
    EXPECT_EQ(PixelOf(square, 20, 20), 0xFF0000u);
    pictures->EndFrame();
}

}  // namespace
}  // namespace app
