#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "frontend/FrameDamage.h"

namespace app {
namespace {

using Area = FrameDamage::Area;
constexpr uint64_t kFrame = 3;
constexpr int kW = 1280, kH = 720;

// A frame of items, each a signature and the pixels it touches.
struct Frame {
    std::vector<uint64_t> items;
    std::vector<Area> bounds;
    Frame& Add(uint64_t item, Area area) {
        items.push_back(item);
        bounds.push_back(area);
        return *this;
    }
};

// A background, a button, a label and a spark.
Frame Screen() {
    Frame f;
    f.Add(1, {0, 0, kW, kH}).Add(2, {100, 100, 80, 40}).Add(3, {600, 20, 200, 50}).Add(4, {700, 400, 10, 10});
    return f;
}

FrameDamage::Damage Next(FrameDamage& damage, const Frame& f, uint64_t frame = kFrame, int w = kW) {
    return damage.Next(f.items, f.bounds, frame, w, kH);
}

bool Covers(const std::vector<Area>& areas, Area place) {
    for (const Area& a : areas) {
        if (a.x <= place.x && a.y <= place.y && a.x + a.w >= place.x + place.w &&
            a.y + a.h >= place.y + place.h)
            return true;
    }
    return false;
}

TEST(FrameDamage, AMovedItemDrawsItsOldAndNewPlaceOnly) {
    FrameDamage damage;
    EXPECT_TRUE(Next(damage, Screen()).whole);  // nothing kept yet
    FrameDamage::Damage same = Next(damage, Screen());
    EXPECT_FALSE(same.whole);
    EXPECT_TRUE(same.areas.empty());

    Frame moved = Screen();
    moved.items[3] = 40;
    moved.bounds[3] = {900, 500, 10, 10};
    FrameDamage::Damage d = Next(damage, moved);
    ASSERT_FALSE(d.whole);
    EXPECT_TRUE(Covers(d.areas, {700, 400, 10, 10}));
    EXPECT_TRUE(Covers(d.areas, {900, 500, 10, 10}));
    // Two small places, a tile each: nowhere near the whole picture, and the button is not touched.
    EXPECT_EQ(d.areas.size(), 2u);
    EXPECT_FALSE(Covers(d.areas, {100, 100, 80, 40}));
    for (const Area& a : d.areas) EXPECT_LE(a.w * a.h, 2 * FrameDamage::kTile * FrameDamage::kTile);
}

TEST(FrameDamage, ACloudOfSparksIsOneRectangle) {
    FrameDamage damage;
    Next(damage, Screen());
    Frame sparks = Screen();
    for (int i = 0; i < 40; ++i) sparks.Add(100 + i, {500 + (i % 8) * 20, 300 + (i / 8) * 20, 12, 12});
    FrameDamage::Damage d = Next(damage, sparks);
    ASSERT_FALSE(d.whole);
    ASSERT_EQ(d.areas.size(), 1u);
    EXPECT_TRUE(Covers(d.areas, {500, 300, 152, 92}));
}

TEST(FrameDamage, TheWholeFrameWhenNothingFitsTheKeptOne) {
    struct Case {
        const char* what;
        bool changeSize, changeFrame, forget, big;
    };
    const Case cases[] = {
        {"another output size", true, false, false, false},
        {"another background", false, true, false, false},
        {"the kept frame lost", false, false, true, false},
        {"places over most of the picture", false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FrameDamage damage;
        Next(damage, Screen());
        Frame next = Screen();
        if (c.big) next.Add(99, {0, 0, kW, kH * 3 / 4});
        if (c.forget) damage.Forget();
        FrameDamage::Damage d =
            Next(damage, next, c.changeFrame ? kFrame + 1 : kFrame, c.changeSize ? kW / 2 : kW);
        EXPECT_TRUE(d.whole);
        EXPECT_TRUE(d.areas.empty());
    }
}

TEST(FrameDamage, ItemsThatStayedInAnotherOrderAreDrawnAgain) {
    // A background, three labels and a spark; the first label goes over the other two.
    FrameDamage damage;
    Frame before = Screen();
    before.Add(5, {300, 300, 60, 30}).Add(6, {300, 600, 60, 30});
    Next(damage, before);
    Frame after = before;
    after.items.erase(after.items.begin() + 2);
    after.bounds.erase(after.bounds.begin() + 2);
    after.Add(3, {600, 20, 200, 50});
    FrameDamage::Damage d = Next(damage, after);
    ASSERT_FALSE(d.whole);
    EXPECT_TRUE(Covers(d.areas, {600, 20, 200, 50}));
    // The others kept their order: not drawn again.
    EXPECT_FALSE(Covers(d.areas, {300, 300, 60, 30}));
    EXPECT_FALSE(Covers(d.areas, {100, 100, 80, 40}));
}

TEST(FrameDamage, AnItemDrawnWithAStandInIsDrawnAgainUnchanged) {
    FrameDamage damage;
    Next(damage, Screen());
    damage.NotSharp(1);
    FrameDamage::Damage d = Next(damage, Screen());
    ASSERT_FALSE(d.whole);
    EXPECT_TRUE(Covers(d.areas, {100, 100, 80, 40}));
    // Once drawn sharp, nothing more.
    EXPECT_TRUE(Next(damage, Screen()).areas.empty());
}

// A spark passing over the edge of a panel drawn scaled: the place grows to hold the whole panel (a
// smoothed copy cut by a clip samples differently), and the panel's place, now overlapping the other
// spark's, takes it in. Without the flags only the sparks' tiles are drawn.
TEST(FrameDamage, APlaceReachingIntoAnItemThatMustBeDrawnWholeHoldsAllOfIt) {
    const Area panel{400, 200, 300, 200}, button{100, 100, 80, 40};
    const auto frame = [&](uint64_t spark, Area at) {
        Frame f = Screen();
        f.Add(5, panel).Add(6, button).Add(spark, at).Add(spark + 1, {at.x + 150, at.y, 10, 10});
        return f;
    };
    const std::vector<bool> uncut{false, false, false, false, true, true, false, false};
    for (const bool flagged : {false, true}) {
        FrameDamage damage;
        const Frame before = frame(10, {395, 300, 10, 10}), after = frame(20, {395, 310, 10, 10});
        damage.Next(before.items, before.bounds, kFrame, kW, kH, flagged ? &uncut : nullptr);
        const FrameDamage::Damage d =
            damage.Next(after.items, after.bounds, kFrame, kW, kH, flagged ? &uncut : nullptr);
        ASSERT_FALSE(d.whole);
        EXPECT_EQ(Covers(d.areas, panel), flagged);
        EXPECT_FALSE(Covers(d.areas, button)) << "an item nothing reaches into is not drawn";
        if (flagged) {
            EXPECT_EQ(d.areas.size(), 1u) << "the grown place took in the other spark's";
        }
    }
}

}  // namespace
}  // namespace app
