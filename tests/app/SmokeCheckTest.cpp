// Checks what the smoke run of the real game (CTest: smoke.run) left behind. Outside that CTest step
// (no AS_SMOKE_DIR) there is nothing to check and the test is skipped.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>


namespace {

// An empty path means no smoke run took place, so each test asks for it first and skips before
// touching any file.
std::filesystem::path SmokeFolder() {
    const char* dir = std::getenv("AS_SMOKE_DIR");
    return dir ? dir : "";
}

TEST(SmokeCheck, TheGameSaved) {
    if (SmokeFolder().empty()) GTEST_SKIP() << "runs after the smoke run of the game (AS_SMOKE_DIR)";
    std::filesystem::path save = SmokeFolder() / "data" / "attention-span" / "Save.json";
    std::ifstream in(save);
    ASSERT_TRUE(in) << "no save at " << save;
    std::stringstream text;
    text << in.rdbuf();
    // The last argument turns exceptions off: broken JSON comes back as a discarded value, so the
    // assertion below can print the start of the file.
    nlohmann::json record = nlohmann::json::parse(text.str(), nullptr, false);
    ASSERT_FALSE(record.is_discarded()) << "the save is not JSON: " << text.str().substr(0, 200);
    ASSERT_TRUE(record.is_object());
    EXPECT_GE(record.size(), 10u);
}

TEST(SmokeCheck, TheScreenshotShowsAPicture) {
    if (SmokeFolder().empty()) GTEST_SKIP() << "runs after the smoke run of the game (AS_SMOKE_DIR)";
    std::filesystem::path shot = SmokeFolder() / "main.png";
    SDL_Surface* loaded = IMG_Load(shot.string().c_str());
    ASSERT_NE(loaded, nullptr) << "cannot read " << shot << ": " << SDL_GetError();
    SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->w, 1280);
    EXPECT_EQ(image->h, 720);
    // A drawn screen has many colours, none of them covering most of it.
    std::map<Uint32, int> colours;
    int samples = 0;
    for (int y = 0; y < image->h; y += 4) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(image->pixels) + y * image->pitch);
        for (int x = 0; x < image->w; x += 4) {
            ++colours[row[x] | 0xFF000000u];
            ++samples;
        }
    }
    SDL_FreeSurface(image);
    int most = 0;
    for (auto& [colour, count] : colours) most = std::max(most, count);
    EXPECT_GE(colours.size(), 200u);
    EXPECT_LT(most, samples / 2);
}

}  // namespace
