#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "frontend/FramePlan.h"

namespace app {
namespace {

constexpr uint64_t kFrame = 7;

// Twenty items; the ones at the given indices carry the frame's number, so they change every frame.
std::vector<uint64_t> Items(int frame, std::vector<size_t> changing) {
    std::vector<uint64_t> items;
    for (uint64_t i = 0; i < 20; ++i) items.push_back(1000 + i);
    for (size_t at : changing) items[at] = 5000 + static_cast<uint64_t>(frame) * 100 + at;
    return items;
}

struct Expect {
    size_t underlay;
    bool make;
};

void Play(FramePlan& plan, int& frame, std::vector<size_t> changing, std::vector<Expect> expected) {
    for (const Expect& e : expected) {
        FramePlan::Step step = plan.Next(Items(frame, changing), kFrame);
        EXPECT_EQ(step.underlay, e.underlay) << "frame " << frame;
        EXPECT_EQ(step.makeUnderlay, e.make) << "frame " << frame;
        ++frame;
    }
}

TEST(FramePlan, ChangesInOnePlaceKeepTheItemsUnderThem) {
    FramePlan plan;
    int frame = 0;
    // The first frame is drawn whole; the second finds where it changes, the third makes the underlay
    // there, and later ones copy it.
    Play(plan, frame, {12}, {{0, false}, {0, false}, {12, true}, {12, false}, {12, false}});
    // A frame that changes nothing (drawn again for sharper pictures) keeps it too.
    EXPECT_EQ(plan.Next(Items(frame - 1, {12}), kFrame).underlay, 12u);
}

TEST(FramePlan, ChangeBelowTheUnderlayMakesItAgainLowerAtOnce) {
    FramePlan plan;
    int frame = 0;
    Play(plan, frame, {12}, {{0, false}, {0, false}, {12, true}});
    Play(plan, frame, {5, 12}, {{5, true}, {5, false}});
    // The change goes away again: the lower underlay still holds.
    Play(plan, frame, {12}, {{5, false}});
}

TEST(FramePlan, ChangesStayingAboveRaiseTheUnderlayOnlyAfterAWhile) {
    FramePlan plan;
    int frame = 0;
    Play(plan, frame, {5, 12}, {{0, false}, {0, false}, {5, true}});
    // The first frame after the change still differs at 5 (the item came back); from the second on
    // only 12 changes.
    std::vector<Expect> waiting(FramePlan::kRaiseAfterFrames + 1, Expect{5, false});
    Play(plan, frame, {12}, waiting);
    Play(plan, frame, {12}, {{12, true}, {12, false}});
}

TEST(FramePlan, NothingIsKeptAcrossANewSizeALossOrStandIns) {
    FramePlan plan;
    int frame = 0;
    Play(plan, frame, {12}, {{0, false}, {0, false}, {12, true}});
    // Another output size or background (and back): drawn whole, and the changes are looked for again.
    EXPECT_EQ(plan.Next(Items(frame++, {12}), kFrame + 1).underlay, 0u);
    Play(plan, frame, {12}, {{0, false}, {0, false}, {12, true}});
    // The renderer lost its textures.
    plan.Forget();
    Play(plan, frame, {12}, {{0, false}, {0, false}, {12, true}});
    // The underlay was drawn with stand-in pictures: the next frame makes it again, even unchanged.
    plan.UnderlayNotSharp();
    FramePlan::Step again = plan.Next(Items(frame - 1, {12}), kFrame);
    EXPECT_TRUE(again.makeUnderlay);
    EXPECT_EQ(again.underlay, 12u);
}

TEST(FramePlan, NoUnderlayUnderChangesAtTheBottomOrWhenItemsGo) {
    FramePlan plan;
    int frame = 0;
    Play(plan, frame, {1, 12}, {{0, false}, {0, false}, {0, false}, {0, false}});
    FramePlan fewer;
    frame = 0;
    Play(fewer, frame, {12}, {{0, false}, {0, false}, {12, true}});
    // Items under the underlay removed: the remaining list no longer starts with what it holds.
    std::vector<uint64_t> items = Items(frame, {12});
    items.erase(items.begin() + 3);
    FramePlan::Step step = fewer.Next(items, kFrame);
    EXPECT_EQ(step.underlay, 3u);
    EXPECT_TRUE(step.makeUnderlay);
}

}  // namespace
}  // namespace app
