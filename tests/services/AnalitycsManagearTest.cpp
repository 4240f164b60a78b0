/*
 * Checks how analytics event names are formed, and that the component publishes its instance on
 * the first frame and leaves the player's record alone when its send methods are called.
 */
#include <gtest/gtest.h>

#include "services/AnalitycsManagear.h"
#include "state/SaveCodec.h"
#include "state/StateFixture.h"

TEST(AnalitycsEventNames, PrefixAndDecimalIndex) {
    // The index is appended without padding, and a negative one keeps its sign: -3 gives Shop-3.
    const std::tuple<const char*, int32_t, const char*> cases[] = {
        {"Shop", 0, "Shop0"}, {"study", 9, "study9"}, {"Work", 24, "Work24"}, {"Shop", -3, "Shop-3"}};
    for (auto& [prefix, index, name] : cases) EXPECT_EQ(AnalitycsManagear::EventName(prefix, index), name);
}

struct AnalitycsFixture : StateFixture {};

TEST_F(AnalitycsFixture, PublishesOnStartAndCallsChangeNothing) {
    StartGame(1767225600, false);
    auto& analytics = driver->scene().Find("Game")->AddComponent<AnalitycsManagear>();
    driver->Load();
    EXPECT_EQ(AnalitycsManagear::Instance, nullptr);  // published when it starts
    driver->RunFrames(1);
    ASSERT_EQ(AnalitycsManagear::Instance, &analytics);
    // Comparing the serialised record before and after covers every field the codec writes.
    std::string before = SaveCodec::ToJson(record());
    for (int i = 0; i < 3; ++i) {
        analytics.SendShopAnalitycs(i);
        analytics.SendStudyAnalitycs(i);
        analytics.SendWorkAnalitycs(i);
        analytics.SendRankAnalitycs();
        analytics.SendQuestionAnalitycs();
        analytics.SendHiddenTreasureAnalitycs();
    }
    EXPECT_EQ(SaveCodec::ToJson(record()), before);
}
