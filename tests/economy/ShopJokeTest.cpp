/*
 * Checks that opening the shop shows the sale message only when the start day is a Friday and the
 * random draw is 2. The tests fix both inputs: the day goes into StartShop, and the engine's
 * generator is seeded before the screen is activated, since activation makes the draw.
 */
#include <gtest/gtest.h>

#include "economy/ShopFixture.h"
#include "platform/Random.h"

namespace {

constexpr int64_t kThursday = 1767225600;  // 2026-01-01 00:00 UTC
constexpr int64_t kFriday = kThursday + 86400;

// The first seed whose first draw from 0..100 is (or is not) 2.
uint32_t SeedDrawing(bool two) {
    for (uint32_t seed = 1;; ++seed) {
        platform::Random random(seed);
        if ((random.Range(0, 101) == 2) == two) return seed;
    }
}

}  // namespace

using ShopJokeTest = ShopFixture;

TEST_F(ShopJokeTest, FridayJokeNeedsTheDrawOfTwoAndAFriday) {
    struct Case {
        int64_t day;
        bool drawsTwo;
        bool shown;
    };
    for (Case c : {Case{kFriday, true, true}, Case{kFriday, false, false}, Case{kThursday, true, false}}) {
        StartShop(c.day);
        // Seeding follows the start, so no draw made during startup can use up the known first
        // value.
        driver->engine().random().Seed(SeedDrawing(c.drawsTwo));
        shopScreen->SetActive(true);
        EXPECT_EQ(informationPanel->activeSelf(), c.shown) << c.day << " " << c.drawsTwo;
        EXPECT_EQ(informationText->text, c.shown ? "Friday sale!" : "");
        driver.reset();
    }
}

TEST_F(ShopJokeTest, DrawsOnEveryOpeningOfTheShop) {
    StartShop(kFriday);
    driver->engine().random().Seed(SeedDrawing(false));
    shopScreen->SetActive(true);
    EXPECT_FALSE(informationPanel->activeSelf());
    shopScreen->SetActive(false);
    // With a 2 now first in line, the panel appears only if reopening draws again.
    driver->engine().random().Seed(SeedDrawing(true));
    shopScreen->SetActive(true);
    EXPECT_TRUE(informationPanel->activeSelf());
}
