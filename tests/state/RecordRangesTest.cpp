/*
 * Checks that RecordRanges brings a player record's fields back inside the limits set by the game
 * content, and leaves a record that play can reach untouched. The first test is table driven: each
 * row alters a fresh record, Apply runs with the small tables from Content and a fixed clock, and
 * the row's predicate looks at the result. The list of corrections that Apply returns is checked
 * too, so a silent change or a needless report fails. The remaining tests cover a legal record and
 * the helpers for counters, balances and text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "state/RecordRanges.h"

namespace {

constexpr int64_t kNow = 1767225600;  // 2026-01-01 00:00 UTC
constexpr int32_t kIntMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kIntMax = std::numeric_limits<int32_t>::max();
constexpr int64_t kLongMin = std::numeric_limits<int64_t>::min();
constexpr int64_t kLongMax = std::numeric_limits<int64_t>::max();
constexpr double kHuge = std::numeric_limits<double>::max();
constexpr float kHugeFloat = std::numeric_limits<float>::max();

// Small content tables, so that the limits under test are visibly the content's.
RecordBounds Content() {
    // The expected numbers in the tests come from here: idle days stop at 7, study levels at 5,
    // and characterCount 4 makes 3 the highest characterId. Changing a value means changing the
    // rows that rely on it.
    RecordBounds bounds;
    bounds.shopMaxLevel.fill(100);
    bounds.studyMaxLevel.fill(5);
    bounds.maxUpgradeLevels = 250;
    bounds.maxDeletedAccounts = 5;
    bounds.characterCount = 4;
    bounds.maxIdleDays = 7;
    return bounds;
}

// One row of the table: spoil puts a value into an otherwise valid record, and holds tells whether
// the record reads as expected once Apply has run. The name also decides whether a correction is
// expected, see the loop below.
struct Case {
    const char* name;
    std::function<void(PlayerStatsInstance&)> spoil;
    std::function<bool(const PlayerStatsInstance&)> holds;
};

}  // namespace

TEST(RecordRangesTest, HostileValuesAreBroughtIntoRange) {
    using R = PlayerStatsInstance;
    const Case cases[] = {
        {"negative idle days", [](R& r) { r.maxIdeGainDay = -1000; },
         [](const R& r) { return r.maxIdeGainDay == 1; }},
        {"idle days beyond the ranks", [](R& r) { r.maxIdeGainDay = kIntMax; },
         [](const R& r) { return r.maxIdeGainDay == 7; }},
        {"free shop", [](R& r) { r.shopPriceMultipler = 0; },
         [](const R& r) { return r.shopPriceMultipler == 1; }},
        {"paying shop", [](R& r) { r.shopPriceMultipler = -kHugeFloat; },
         [](const R& r) { return r.shopPriceMultipler == 1; }},
        {"negative shop level", [](R& r) { r.shopProgress[3] = -5; },
         [](const R& r) { return r.shopProgress[3] == 0; }},
        {"shop level beyond prestige",
         [](R& r) {
             // The cap is the table's level plus the granted extra levels, here 100 + 50 = 150, so
             // this row has to set both fields.
             r.shopProgress[3] = kIntMax;
             r.givedMaxUpgradeLevels = 50;
         },
         [](const R& r) { return r.shopProgress[3] == 150; }},
        {"prestige levels beyond the table", [](R& r) { r.givedMaxUpgradeLevels = kIntMax; },
         [](const R& r) { return r.givedMaxUpgradeLevels == 250; }},
        {"course beyond its maximum", [](R& r) { r.studyProgress[5] = 1000000; },
         [](const R& r) { return r.studyProgress[5] == 5; }},
        {"oldest time", [](R& r) { r.lastTime = kLongMin; }, [](const R& r) { return r.lastTime == kNow; }},
        {"latest time", [](R& r) { r.savedCheatTime = kLongMax; },
         [](const R& r) { return r.savedCheatTime == kNow; }},
        {"endless work", [](R& r) { r.secondsInWorkLeft = kLongMax; },
         [](const R& r) { return r.secondsInWorkLeft == kNow; }},
        {"no work", [](R& r) { r.secondsInWorkLeft = 0; },
         [](const R& r) { return r.secondsInWorkLeft == 0; }},
        {"clicks at the end of int", [](R& r) { r.actualClicks = kIntMax; },
         [](const R& r) { return r.actualClicks == RecordRanges::kCounterLimit; }},
        {"days at the end of int", [](R& r) { r.daysPlayed = kIntMax; },
         [](const R& r) { return r.daysPlayed == RecordRanges::kCounterLimit; }},
        {"negative counter", [](R& r) { r.totalWorkProgress = kIntMin; },
         [](const R& r) { return r.totalWorkProgress == 0; }},
        {"rank 99", [](R& r) { r.actualRank = 99; }, [](const R& r) { return r.actualRank == 5; }},
        {"rated 7", [](R& r) { r.ratedGame = 7; }, [](const R& r) { return r.ratedGame == 2; }},
        {"abuse 5", [](R& r) { r.playerAbuse = 5; }, [](const R& r) { return r.playerAbuse == 1; }},
        {"negative attention", [](R& r) { r.actualAttention = -kHuge; },
         [](const R& r) { return r.actualAttention == 0; }},
        {"negative cash", [](R& r) { r.actualCash = -1; }, [](const R& r) { return r.actualCash == 0; }},
        {"negative gain", [](R& r) { r.actualAttenionIdleGain = -1e300; },
         [](const R& r) { return r.actualAttenionIdleGain == 0; }},
        {"huge attention stays", [](R& r) { r.actualAttention = kHuge; },
         [](const R& r) { return r.actualAttention == kHuge; }},
        {"weak booster", [](R& r) { r.clickAttentionBooster = -3; },
         [](const R& r) { return r.clickAttentionBooster == 1; }},
        {"negative item factor", [](R& r) { r.shopProgressMultipler[2] = -1; },
         [](const R& r) { return r.shopProgressMultipler[2] == 0; }},
        {"day 40", [](R& r) { r.dailyRewardDay = 40; }, [](const R& r) { return r.dailyRewardDay == 31; }},
        {"face state 9", [](R& r) { r.lennyUnlock[99] = 9; },
         [](const R& r) { return r.lennyUnlock[99] == 1; }},
        {"character 12", [](R& r) { r.characterId = 12; }, [](const R& r) { return r.characterId == 3; }},
        {"prestige beyond the table", [](R& r) { r.deletedAccounts = 6; },
         [](const R& r) { return r.deletedAccounts == 5; }},
        {"loud effects", [](R& r) { r.sfxVolume = 100; }, [](const R& r) { return r.sfxVolume == 1; }},
        {"music out of the mixer", [](R& r) { r.musicVolume = -1e30f; },
         [](const R& r) { return r.musicVolume == -80; }},
        {"long nick", [](R& r) { r.characterNick = std::string(15 * 1024 * 1024, 'x'); },
         [](const R& r) { return r.characterNick == std::string(20, 'x'); }},
        {"long city in Polish",
         [](R& r) {
             r.characterCity.clear();
             // Each letter takes two bytes in UTF-8, so this is 40 characters in 80 bytes; the
             // limit of 30 characters leaves 60 bytes.
             for (int i = 0; i < 40; ++i) r.characterCity += "ł";
         },
         [](const R& r) {
             return r.characterCity.size() == 60 && RecordRanges::CharacterCount(r.characterCity) == 30;
         }},
        {"nick of twenty Polish letters stays",
         [](R& r) {
             r.characterNick.clear();
             // Twenty characters are 40 bytes. A limit counted in bytes would cut this nick, one
             // counted in characters keeps it.
             for (int i = 0; i < 20; ++i) r.characterNick += "ż";
         },
         [](const R& r) { return r.characterNick.size() == 40; }},
        {"long language", [](R& r) { r.gameLanguage = std::string(1000, 'e'); },
         [](const R& r) { return r.gameLanguage.size() == RecordRanges::kOtherCharacters; }},
    };
    for (const Case& c : cases) {
        PlayerStatsInstance record;
        // Both times lie an hour before the clock, so they need no correction and the list
        // reflects only what the row changed.
        record.lastTime = record.savedCheatTime = kNow - 3600;
        c.spoil(record);
        const auto corrections = RecordRanges::Apply(record, Content(), kNow);
        EXPECT_TRUE(c.holds(record)) << c.name;
        // Rows whose name ends in "stays", and the row "no work", must come through without a
        // correction; all others must report at least one. Renaming a row can therefore change
        // what it expects.
        const bool wasInRange = std::string(c.name).ends_with("stays") || std::string(c.name) == "no work";
        EXPECT_EQ(corrections.empty(), wasInRange) << c.name;
    }
}

TEST(RecordRangesTest, AReachableRecordIsLeftAsItIs) {
    PlayerStatsInstance record;
    record.actualAttention = 1.5e40;
    record.actualRank = 5;
    record.maxIdeGainDay = 7;
    record.shopProgress[0] = 150;
    record.givedMaxUpgradeLevels = 50;
    record.studyProgress[9] = 5;
    record.lastTime = record.savedCheatTime = kNow - 30 * 86400;
    // secondsInWorkLeft is compared with the clock as a moment in time: two hours ahead is
    // accepted, while the far future in the table above is pulled back to now.
    record.secondsInWorkLeft = kNow + 7200;
    record.characterNick = "zażółć gęślą";
    record.musicVolume = -20;
    record.shopPriceMultipler = 1.5f;
    EXPECT_TRUE(RecordRanges::Apply(record, Content(), kNow).empty());
    // A fresh record too, with its zero times of a game that never saved.
    PlayerStatsInstance fresh;
    const auto corrections = RecordRanges::Apply(fresh, Content(), 0);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(corrections.empty()) << corrections.front();
}

TEST(RecordRangesTest, CountersSaturateAndBalancesStayFinite) {
    EXPECT_EQ(RecordRanges::AddToCounter(RecordRanges::kCounterLimit, 1), RecordRanges::kCounterLimit);
    // The plain sum does not fit in 64 bits either, so this check fails for an addition that
    // clamps only afterwards.
    EXPECT_EQ(RecordRanges::AddToCounter(kIntMax, kLongMax), RecordRanges::kCounterLimit);
    EXPECT_EQ(RecordRanges::AddToCounter(3, -10), 0);
    EXPECT_EQ(RecordRanges::AddToCounter(3, 1), 4);
    // kHuge * 2 is infinity, which becomes the largest finite value of the same sign.
    EXPECT_EQ(RecordRanges::Finite(kHuge * 2), kHuge);
    EXPECT_EQ(RecordRanges::Finite(-kHuge * 2), -kHuge);
    EXPECT_EQ(RecordRanges::Finite(std::nan("")), 0);
    EXPECT_EQ(RecordRanges::Finite(12.5), 12.5);
}

TEST(RecordRangesTest, TextsAreCutBetweenCharacters) {
    // The word is 6 characters in 10 bytes; cutting it to 3 keeps 4 bytes and ends on a whole
    // letter.
    EXPECT_EQ(RecordRanges::CharacterCount("zażółć"), 6u);
    EXPECT_EQ(RecordRanges::CutToCharacters("zażółć", 3), "zaż");
    EXPECT_EQ(RecordRanges::CutToCharacters("ab", 5), "ab");
    EXPECT_EQ(RecordRanges::CutToCharacters("", 0), "");
}
