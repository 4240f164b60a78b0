#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>

#include "app/FontSet.h"
#include "app/Pictures.h"
#include "app/SceneRenderer.h"
#include "app/TextRenderer.h"
#include "frontend/DrawList.h"
#include "frontend/Layout.h"
#include "platform/Driver.h"
#include "platform/ScrollRect.h"
#include "platform/SpriteRenderer.h"
#include "scene/GameScene.h"

namespace app {
namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

SurfacePtr NewSurface(int w, int h) {
    return {SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888), &SDL_FreeSurface};
}

int Luma(const SDL_Surface& s, int x, int y) {
    Uint32 p = static_cast<const Uint32*>(s.pixels)[y * (s.pitch / 4) + x];
    return (((p >> 16) & 0xff) * 3 + ((p >> 8) & 0xff) * 6 + (p & 0xff)) / 10;
}

// The mean squared step between neighbouring pixels. An edge drawn at a resolution is one step; the same
// edge drawn at half the resolution and stretched is two half steps, which count half as much.
double Sharpness(const SDL_Surface& s) {
    double sum = 0;
    for (int y = 0; y + 1 < s.h; ++y) {
        for (int x = 0; x + 1 < s.w; ++x) {
            const int here = Luma(s, x, y), right = Luma(s, x + 1, y), below = Luma(s, x, y + 1);
            sum += (here - right) * (here - right) + (here - below) * (here - below);
        }
    }
    return sum / (static_cast<double>(s.w) * s.h);
}

// The real main screen drawn by the software renderer into a surface of the output's size, the window
// being 1280x720 points.
SurfacePtr DrawMainScreen(platform::Scene& scene, FontSet& fonts, int outputW, int outputH) {
    SurfacePtr target = NewSurface(outputW, outputH);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target.get());
    EXPECT_NE(renderer, nullptr) << SDL_GetError();
    {
        TextRenderer text(renderer, fonts);
        Pictures pictures(renderer, GameScene::DefaultContentFolder() / "art");
        SceneRenderer sceneRenderer(renderer, pictures, text);
        Layout layout(outputW, outputH, 1280, 720);
        sceneRenderer.Draw(DrawList::Collect(scene, layout, {}), layout, 0, true);
        SDL_RenderPresent(renderer);
    }
    SDL_DestroyRenderer(renderer);
    return target;
}

// On a display at scale 2 a 1280x720 window has 2560x1440 output pixels: its frame is the same picture,
// but text and art are rasterised for those pixels, not drawn at 1280x720 and stretched.
TEST(SceneRendererHiDpi, DoubleScaleOutputIsDrawnAtItsOwnResolution) {
    FontSet fonts;
    ASSERT_TRUE(fonts.Ok()) << fonts.Error();
    platform::Driver driver{[](platform::Engine& engine) {
        ASSERT_TRUE(GameScene::Build(engine, GameScene::DefaultContentFolder()).empty());
    }};
    driver.Load();
    driver.RunFrames(3);
    SurfacePtr normal = DrawMainScreen(driver.engine().scene(), fonts, 1280, 720);
    SurfacePtr sharp = DrawMainScreen(driver.engine().scene(), fonts, 2560, 1440);

    // The same picture: the double-size frame shrunk by half matches the normal one.
    SurfacePtr halved = NewSurface(1280, 720);
    ASSERT_EQ(SDL_SoftStretchLinear(sharp.get(), nullptr, halved.get(), nullptr), 0) << SDL_GetError();
    double difference = 0;
    for (int y = 0; y < 720; ++y)
        for (int x = 0; x < 1280; ++x) difference += std::abs(Luma(*halved, x, y) - Luma(*normal, x, y));
    EXPECT_LT(difference / (1280.0 * 720.0), 6.0);

    // Its own sharp edges: much steeper than the normal frame's stretched to the same size.
    SurfacePtr stretched = NewSurface(2560, 1440);
    ASSERT_EQ(SDL_SoftStretchLinear(normal.get(), nullptr, stretched.get(), nullptr), 0) << SDL_GetError();
    EXPECT_GT(Sharpness(*sharp), 1.5 * Sharpness(*stretched))
        << "sharp " << Sharpness(*sharp) << ", stretched " << Sharpness(*stretched);
}

// One software-rendered output with its own pictures and texts.
class Output {
  public:
    // labels: how many rendered labels the text cache keeps.
    Output(FontSet& fonts, int w, int h, size_t labels = 256)
        : surface_(NewSurface(w, h)), renderer_(SDL_CreateSoftwareRenderer(surface_.get())) {
        // Scaled pictures smoothed, as in the game's window.
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, SceneRenderer::kScaleQuality);
        EXPECT_NE(renderer_, nullptr) << SDL_GetError();
        text_ = std::make_unique<TextRenderer>(renderer_, fonts, labels);
        pictures_ = std::make_unique<Pictures>(renderer_, GameScene::DefaultContentFolder() / "art");
        scene_ = std::make_unique<SceneRenderer>(renderer_, *pictures_, *text_);
    }
    ~Output() {
        scene_.reset();
        pictures_.reset();
        text_.reset();
        SDL_DestroyRenderer(renderer_);
    }
    // whole: forget every kept layer first, so the frame is drawn item by item.
    void Draw(const DrawList& list, const Layout& layout, bool whole) {
        if (whole) scene_->Forget();
        scene_->Draw(list, layout, 0, true);
        SDL_RenderPresent(renderer_);
    }
    const SDL_Surface& pixels() const { return *surface_; }
    SceneRenderer& scene() { return *scene_; }

  private:
    SurfacePtr surface_;
    SDL_Renderer* renderer_;
    std::unique_ptr<TextRenderer> text_;
    std::unique_ptr<Pictures> pictures_;
    std::unique_ptr<SceneRenderer> scene_;
};

int DifferentPixels(const SDL_Surface& a, const SDL_Surface& b) {
    int different = 0;
    for (int y = 0; y < a.h; ++y) {
        const auto* rowA = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(a.pixels) + y * a.pitch);
        const auto* rowB = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(b.pixels) + y * b.pitch);
        for (int x = 0; x < a.w; ++x) different += (rowA[x] & 0xffffff) != (rowB[x] & 0xffffff);
    }
    return different;
}

struct BusyCase {
    const char* name;
    std::function<void(platform::Driver&)> start;      // once, before the first frame drawn
    std::function<void(platform::Driver&, int)> step;  // before each frame, with its number
    double drawnAtMost;                                // some frame draws less than this share of the picture
    size_t labels = 256;                               // the kept output's text cache
};

platform::ScrollRect* OpenList(platform::Driver& driver) {
    platform::ScrollRect* list = nullptr;
    for (auto* area : driver.engine().scene().FindComponents<platform::ScrollRect>())
        if (area->isActiveAndEnabled()) list = area;
    return list;
}

// Busy frames drawn on top of what the frames before kept give the very pixels of the same frames
// drawn whole, item by item; and busy frames do keep most of their items and draw only some places.
TEST(SceneRendererKeptFrames, BusyFramesMatchFramesDrawnWhole) {
    FontSet fonts;
    ASSERT_TRUE(fonts.Ok()) << fonts.Error();
    const auto newCharacter = [](platform::Driver& d) {
        d.Click("Portrait1");
        d.Type("NickField", "Tester");
        d.Type("CityField", "Kraków");
        d.RunFrames(1);
        d.Click("CreateCharacterButton");
        d.RunFrames(2);
        while (d.ClickWhenReady("InformationPanelClose") || d.ClickWhenReady("GainInformationPanelClose")) d.RunFrames(1);
    };
    const auto tap = [](platform::Driver& d, int) {
        d.Press("ClickObject");
        d.RunFrames(1);
    };
    const std::vector<BusyCase> cases = {
        {"clicking", newCharacter, tap, 0.3},
        // More labels on the screen than the text cache keeps: none is drawn from a dropped texture.
        {"clicking with a small text cache", newCharacter, tap, 0.3, 8},
        {"shop opening and scrolled", [](platform::Driver& d) { d.Click("ShopButton"); },
         [](platform::Driver& d, int frame) {
             if (platform::ScrollRect* list = OpenList(d)) list->ScrollBy(17);
             // Later the world under the shop changes too: what was kept of it is stale.
             if (frame >= 25) {
                 for (auto* sprite : d.engine().scene().FindComponents<platform::SpriteRenderer>())
                     sprite->color.g = 0.5f + 0.02f * static_cast<float>(frame % 20);
             }
             d.RunFrames(1);
         },
         1.0},  // scrolling moves most of the picture: it is drawn whole on the underlay
    };
    for (const BusyCase& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Driver driver{[](platform::Engine& engine) {
            ASSERT_TRUE(GameScene::Build(engine, GameScene::DefaultContentFolder()).empty());
        }};
        driver.Load();
        driver.RunFrames(2);
        c.start(driver);
        Output kept(fonts, 1280, 720, c.labels), whole(fonts, 1280, 720);
        Layout layout(1280, 720);
        size_t keptItems = 0;
        double leastDrawn = 1;
        for (int frame = 0; frame < 40; ++frame) {
            c.step(driver, frame);
            DrawList list = DrawList::Collect(driver.engine().scene(), layout, {});
            // Late on the renderer loses its textures (a reset): that frame is drawn whole.
            kept.Draw(list, layout, frame == 35);
            if (frame == 35) {
                EXPECT_EQ(kept.scene().KeptItems(), 0u);
                EXPECT_EQ(kept.scene().DrawnShare(), 1.0);
            }
            whole.Draw(list, layout, true);
            ASSERT_EQ(DifferentPixels(kept.pixels(), whole.pixels()), 0) << "frame " << frame;
            if (frame >= 10) keptItems = std::max(keptItems, kept.scene().KeptItems());
            leastDrawn = std::min(leastDrawn, kept.scene().DrawnShare());
        }
        EXPECT_GT(keptItems, 0u) << "no frame was drawn on a kept underlay";
        EXPECT_LE(leastDrawn, c.drawnAtMost) << "no frame drew only the places that changed: " << leastDrawn;
    }
}

}  // namespace
}  // namespace app
