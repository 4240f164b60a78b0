/*
 * Hands chosen draws to ClickRules and checks both the Click that Press returns and what it
 * changed in the record it was given. The draws are arguments, so no random generator takes part
 * and each case decides its own outcome. Most tests walk a table: Player builds a record, the case
 * sets the fields it is about, and one Press follows. The records are local to each test; only the
 * constants and the joke list are shared.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "economy/ClickRules.h"
#include "state/ItemRoles.h"

// A press on record literals, with no scene: what it counts, pays and brings for each draw.
namespace {

// Zero is not the winning value of either draw, so a case that passes it gets neither bonus.
constexpr int32_t kNoCash = 0, kCash = ClickRules::kCashDrawWins;
constexpr int32_t kPlain = 0, kSpecial = ClickRules::kSpecialDrawWins;
constexpr std::array<int32_t, 3> kUnlockAt{0, 3, 10};
// The 2 is the index of the last joke, not the number of jokes: jokes 0, 1 and 2 are due at clicks
// 0, 3 and 10.
const ClickRules::Jokes kJokes{kUnlockAt, 2};

// With the defaults a plain press earns 2 and a special one 3, both exact in double precision.
// Fields not set here keep the record's own defaults.
PlayerStatsInstance Player(int32_t rank, double clickGain = 2, float night = 1, float booster = 1) {
    PlayerStatsInstance s;
    s.actualRank = rank;
    s.actualAttentionClickGain = clickGain;
    s.nightClickMultipler = night;
    s.clickAttentionBooster = booster;
    return s;
}

}  // namespace

TEST(ClickRules, AttentionOfAPressByRankDrawNightAndBooster) {
    struct Case {
        const char* what;
        PlayerStatsInstance s;
        int32_t specialDraw;
        bool special;
        double attention;
    };
    // The case with night, booster and special works out as 10 * 2 * 1.5 = 30, then 30 * 1.5 = 45.
    const Case cases[] = {
        {"rank 0, plain", Player(0), kPlain, false, 2},
        {"rank 0, the special draw pays nothing more", Player(0), kSpecial, false, 2},
        {"rank 1, plain", Player(1), kPlain, false, 2},
        {"rank 1, special", Player(1), kSpecial, true, 3},
        {"a draw next to the winning one", Player(1), kSpecial - 1, false, 2},
        {"night doubles", Player(2, 10, 2), kPlain, false, 20},
        {"night and booster, special", Player(2, 10, 2, 1.5f), kSpecial, true, 45},
        // Left to right in double precision, the float factors widened one by one.
        {"single-precision booster", Player(1, 3.3, 2, 1.1f), kPlain, false,
         3.3 * 2.0 * static_cast<double>(1.1f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Press changes the record it gets, and the case's own record is needed untouched for
        // AttentionPerClick below.
        PlayerStatsInstance s = c.s;
        // Starts above zero to show that the gain is added to the total and does not replace it.
        s.actualAttention = 100;
        const ClickRules::Click click = ClickRules::Press(s, kJokes, {kNoCash, c.specialDraw});
        EXPECT_TRUE(click.counted);
        EXPECT_EQ(click.special, c.special);
        EXPECT_EQ(click.attention, c.attention);
        EXPECT_EQ(s.actualAttention, 100 + c.attention);
        EXPECT_EQ(s.actualClicks, 1);
        // AttentionPerClick leaves the special draw out, so the factor 1.5 is put on here.
        EXPECT_EQ(ClickRules::AttentionPerClick(c.s) * (c.special ? 1.5 : 1.0), c.attention);
    }
}

TEST(ClickRules, TheCashBonusPaysOnItsDrawWhileTodaysCashIsBelowTheLimit) {
    struct Case {
        int32_t discountLevel;  // raises the limit by 200 a level
        double earnedToday;
        int32_t draw;
        bool paid;
    };
    // The limit is compared with the cash earned before the bonus: 475 ends at exactly 500, 499 is
    // still below and ends at 524, and 500 pays nothing.
    const Case cases[] = {
        {0, 0, kCash, true},       //
        {0, 0, kCash + 1, false},  // only the one draw pays
        {0, 0, kCash - 1, false},  //
        {0, 475, kCash, true},     // the last bonus below 500
        {0, 499, kCash, true},     // still below: it goes through, past the limit
        {0, 500, kCash, false},    // at the limit
        {1, 500, kCash, true},     // one discount level: 700
        {1, 700, kCash, false},    //
        {3, 1075, kCash, true},    // three: 1100
        {3, 1100, kCash, false},   //
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "level " << c.discountLevel << ", earned " << c.earnedToday << ", draw " << c.draw);
        PlayerStatsInstance s = Player(0);
        s.studyProgress[ItemRoles::kDiscountCourse] = c.discountLevel;
        s.cashEarnedLimit = c.earnedToday;
        // Differs from the day's earnings, so that the cash owned and the cash counted against the
        // limit cannot be mixed up unnoticed.
        s.actualCash = 10;
        EXPECT_EQ(ClickRules::DailyCashLimit(s), 500 + 200 * c.discountLevel);
        const ClickRules::Click click = ClickRules::Press(s, kJokes, {c.draw, kPlain});
        EXPECT_EQ(click.cashBonus, c.paid);
        EXPECT_EQ(s.actualCash, c.paid ? 35 : 10);
        EXPECT_EQ(s.cashEarnedLimit, c.earnedToday + (c.paid ? 25 : 0));
        EXPECT_EQ(click.attention, 2) << "the bonus leaves the attention alone";
    }
}

TEST(ClickRules, ThePressCountsTheClickBringsItsJokeAndTheObservers) {
    // The press is counted first, and jokes and observers go by the new count: with 2 clicks
    // before, the press makes 3 and joke 1 is due.
    struct Case {
        int32_t clicksBefore;
        int32_t nextJoke;
        int32_t joke;  // -1 for none
        bool observers;
    };
    const Case cases[] = {
        {0, 0, 0, false},     // joke 0 is due from click 0
        {1, 1, -1, false},    // click 2: joke 1 waits for click 3
        {2, 1, 1, false},     //
        {9, 2, 2, false},     // the last joke, at click 10
        {20, 3, -1, false},   // past the last joke
        {20, -1, -1, false},  // a broken counter tells nothing
        {49, 3, -1, true},    // the 50th click
        {50, 3, -1, false},   //
        {99, 3, -1, true},    //
        {149, 3, -1, true},   //
        {199, 3, -1, false},  // the 200th brings no more
        {249, 3, -1, false},  //
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.clicksBefore << " clicks, next joke " << c.nextJoke);
        PlayerStatsInstance s = Player(0);
        s.actualClicks = c.clicksBefore;
        s.actualClickJoke = c.nextJoke;
        const ClickRules::Click click = ClickRules::Press(s, kJokes, {kNoCash, kPlain});
        EXPECT_EQ(s.actualClicks, c.clicksBefore + 1);
        EXPECT_EQ(click.joke, c.joke);
        // The counter moves on only when a joke is told, so one that is not yet due stays next in
        // line.
        EXPECT_EQ(s.actualClickJoke, c.joke >= 0 ? c.nextJoke + 1 : c.nextJoke);
        EXPECT_EQ(click.observers, c.observers);
    }
    // A scene with fewer unlock counts than jokes tells only the ones it has.
    PlayerStatsInstance s = Player(0);
    s.actualClickJoke = 2;
    // Far past each threshold and not next to an observer click, so only the short list can hold
    // the joke back.
    s.actualClicks = 50;
    const std::array<int32_t, 2> shortList{0, 3};
    // The last index 2 would allow joke 2, but the list ends at index 1; no joke comes, and the
    // counter stays at 2.
    EXPECT_EQ(ClickRules::Press(s, {shortList, 2}, {kNoCash, kPlain}).joke, -1);
    EXPECT_EQ(s.actualClickJoke, 2);
}

TEST(ClickRules, WithTheClickBotAPressChangesNothing) {
    PlayerStatsInstance s = Player(3);
    s.studyProgress[ItemRoles::kClickBotCourse] = 1;
    const PlayerStatsInstance before = s;
    EXPECT_FALSE(ClickRules::PressesCount(s));
    // Both draws win and rank 3 allows the special gain, so the click bot alone is what stops the
    // press.
    const ClickRules::Click click = ClickRules::Press(s, kJokes, {kCash, kSpecial});
    EXPECT_FALSE(click.counted || click.cashBonus || click.special || click.observers);
    EXPECT_EQ(click.joke, -1);
    // Compares the whole record, the click count included.
    EXPECT_EQ(s, before);
    // Any other course leaves presses counting.
    PlayerStatsInstance other = Player(0);
    // The courses on either side of the click bot's are set, so a rule that read a neighbouring
    // index would fail.
    other.studyProgress[ItemRoles::kClickBotCourse - 1] = 1;
    other.studyProgress[ItemRoles::kClickBotCourse + 1] = 1;
    EXPECT_TRUE(ClickRules::PressesCount(other));
}

TEST(ClickRules, ThePlusDropFallsOnTwoDrawsInAHundredAndOneFromRankOne) {
    struct Case {
        int32_t rank, draw;
        bool falls;
    };
    // Draws run from 0 to 100, and only 0 and 1 win. Draw 2 is the first to lose and 100 the last
    // possible; at rank 0 even the winning draws bring nothing.
    for (Case c : {Case{0, 0, false}, Case{0, 1, false}, Case{1, 0, true}, Case{1, 1, true},
                   Case{1, 2, false}, Case{4, 100, false}, Case{4, 1, true}}) {
        EXPECT_EQ(ClickRules::DropFalls(Player(c.rank), c.draw), c.falls) << c.rank << " " << c.draw;
    }
}
