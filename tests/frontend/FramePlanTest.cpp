#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "frontend/FramePlan.h"

namespace app {
namespace {

constexpr uint64_t kFrame = 7;

// Twenty items; the ones at the given indices carry the frame's number, so they change every frame.
std::vector<uint64_t> Items(int frame, const std::vector<size_t>& changing) {
    std::vector<uint64_t> items;
    for (uint64_t i = 0; i < 20; ++i) items.push_back(1000 + i);
    for (size_t at : changing) items[at] = 5000 + static_cast<uint64_t>(frame) * 100 + at;
    return items;
}

struct Expect {
    size_t underlay;
    bool make;
};

// Frames at 60 a second (or `seconds` apart), each changing the given items.
class FramePlanTest : public ::testing::Test {
  protected:
    FramePlan::Step Next(const std::vector<size_t>& changing, double seconds = 1.0 / 60) {
        now += seconds;
        return plan.Next(Items(frame++, changing), kFrame, now);
    }
    void Play(const std::vector<size_t>& changing, const std::vector<Expect>& expected) {
        for (const Expect& e : expected) {
            FramePlan::Step step = Next(changing);
            EXPECT_EQ(step.underlay, e.underlay) << "frame " << frame - 1;
            EXPECT_EQ(step.makeUnderlay, e.make) << "frame " << frame - 1;
        }
    }
    // From a first frame until the underlay is made under the lowest changing item: busy once
    // kBusyFrames changed frames came one right after the other.
    void Busy(const std::vector<size_t>& changing = {12}) {
        std::vector<Expect> expected(FramePlan::kBusyFrames, Expect{0, false});
        expected.push_back({changing.front(), true});
        Play(changing, expected);
    }

    FramePlan plan;
    int frame = 0;
    double now = 100;
};

TEST_F(FramePlanTest, BusyFramesChangingInOnePlaceKeepTheItemsUnderThem) {
    // The first frame is drawn whole; the next ones find where they change; once busy the underlay is
    // made there, and later frames copy it.
    Busy();
    Play({12}, {{12, false}, {12, false}});
    // A frame that changes nothing (drawn again for sharper pictures) keeps it too.
    frame -= 1;
    EXPECT_EQ(Next({12}).underlay, 12u);
}

TEST_F(FramePlanTest, ChangeBelowTheUnderlayMakesItAgainLowerAtOnce) {
    Busy();
    Play({5, 12}, {{5, true}, {5, false}});
    // The change goes away again: the lower underlay still holds.
    Play({12}, {{5, false}});
}

TEST_F(FramePlanTest, ChangesStayingAboveRaiseTheUnderlayOnlyAfterAWhile) {
    Busy({5, 12});
    // The first frame after the change still differs at 5 (the item came back); from the second on
    // only 12 changes.
    std::vector<Expect> waiting(FramePlan::kRaiseAfterFrames + 1, Expect{5, false});
    Play({12}, waiting);
    Play({12}, {{12, true}, {12, false}});
}

TEST_F(FramePlanTest, SlowChangesMakeNoUnderlayAndAnUnusedOneIsLetGo) {
    // A caret blinking, a counter ticking: never busy, so no picture's worth of memory for them.
    for (int i = 0; i < 10; ++i) {
        FramePlan::Step step = Next({12}, 0.5);
        EXPECT_EQ(step.underlay, 0u);
        EXPECT_FALSE(step.makeUnderlay);
        EXPECT_FALSE(step.dropUnderlay);
    }
    // Fast: busy once enough changed frames came one right after the other (the last slow one counts).
    std::vector<Expect> fast(FramePlan::kBusyFrames - 2, Expect{0, false});
    fast.push_back({12, true});
    Play({12}, fast);
    // Slow again, with a change under it: drawn whole, and the texture freed once unused for long.
    bool dropped = false;
    for (double waited = 0; waited < FramePlan::kReleaseSeconds + 1; waited += 0.5) {
        FramePlan::Step step = Next({3, 12}, 0.5);
        EXPECT_EQ(step.underlay, 0u);
        EXPECT_FALSE(step.makeUnderlay);
        dropped = dropped || step.dropUnderlay;
        if (waited < FramePlan::kReleaseSeconds - 0.5) {
            EXPECT_FALSE(step.dropUnderlay) << waited;
        }
    }
    EXPECT_TRUE(dropped);
}

TEST_F(FramePlanTest, NothingIsKeptAcrossANewSizeALossOrStandIns) {
    Busy();
    // Another output size or background: drawn whole, and the changes are looked for again.
    now += 1.0 / 60;
    EXPECT_EQ(plan.Next(Items(frame++, {12}), kFrame + 1, now).underlay, 0u);
    // The renderer lost its textures.
    plan.Forget();
    Busy();
    // The underlay was drawn with stand-in pictures: the next frame makes it again, even unchanged.
    plan.UnderlayNotSharp();
    frame -= 1;
    FramePlan::Step again = Next({12});
    EXPECT_TRUE(again.makeUnderlay);
    EXPECT_EQ(again.underlay, 12u);
}

TEST_F(FramePlanTest, NoUnderlayUnderChangesAtTheBottomOrWhenItemsGo) {
    Play({1, 12}, std::vector<Expect>(FramePlan::kBusyFrames + 4, Expect{0, false}));
    FramePlan fewer;
    plan = fewer;
    frame = 0;
    Busy();
    // Items under the underlay removed: the remaining list no longer starts with what it holds.
    std::vector<uint64_t> items = Items(frame, {12});
    items.erase(items.begin() + 3);
    FramePlan::Step step = plan.Next(items, kFrame, now + 0.01);
    EXPECT_EQ(step.underlay, 3u);
    EXPECT_TRUE(step.makeUnderlay);
}

}  // namespace
}  // namespace app
