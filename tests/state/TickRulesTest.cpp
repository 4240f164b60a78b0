#include <gtest/gtest.h>

#include "state/TickRules.h"

// The one-second payment on record literals, with no scene.
TEST(TickRules, EachTickPaysTheIdleGainsOrWithTheClickBotBothGainsTimesBothBoostersAndAHalf) {
    struct Case {
        int study9;
        double idle, click, cashIdle;
        float idleBooster, clickBooster;
        double attentionPerTick, cashPerTick;
    };
    const Case cases[] = {
        {0, 2, 1, 0.5, 1, 1, 2, 0.5},
        {0, 2, 1, 0.5, 1.5f, 3, 3, 0.5},  // without the click bot the click gain and booster play no part
        {1, 2, 3, 0, 1, 1, 15, 0},        // (2 + 3) × (1 + 1) × 1.5
        // The boosters are added in single precision before widening.
        {3, 1, 0, 0, 0.1f, 0.2f, static_cast<double>(0.1f + 0.2f) * 1.5, 0},
        {0, 10, 0, 0, 1.05f, 1, 10 * static_cast<double>(1.05f), 0},
        {-1, 2, 3, 0, 1, 1, 2, 0},  // a damaged level below zero is no click bot
        {0, 0, 1, 0, 1, 1, 0, 0},   // a fresh game earns nothing by itself
    };
    for (const Case& c : cases) {
        PlayerStatsInstance s;
        s.studyProgress[9] = c.study9;
        s.actualAttenionIdleGain = c.idle;
        s.actualAttentionClickGain = c.click;
        s.actualCashIdleGain = c.cashIdle;
        s.idleAttentionBooster = c.idleBooster;
        s.clickAttentionBooster = c.clickBooster;
        s.actualAttention = 100;
        s.actualCash = 7;
        EXPECT_EQ(TickRules::AttentionPerSecond(s), c.attentionPerTick) << c.study9 << " " << c.idle;
        EXPECT_EQ(TickRules::CashPerSecond(s), c.cashPerTick);
        TickRules::Tick(s);
        EXPECT_EQ(s.actualAttention, 100 + c.attentionPerTick);
        EXPECT_EQ(s.actualCash, 7 + c.cashPerTick);
    }
}
