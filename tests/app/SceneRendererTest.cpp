#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "app/FontSet.h"
#include "app/Pictures.h"
#include "app/SceneRenderer.h"
#include "app/TextRenderer.h"
#include "frontend/DrawList.h"
#include "frontend/Layout.h"
#include "platform/Driver.h"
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

}  // namespace
}  // namespace app
