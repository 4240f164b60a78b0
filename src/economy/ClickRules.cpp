/*
 * Decides what one press changes in the record, with chance passed in as draws so that the same
 * record and draws give the same result. Press updates the counters, cash and attention and
 * reports in a Click what happened, while the other functions only read the record.
 */
#include "economy/ClickRules.h"

#include "state/ItemRoles.h"
#include "state/RecordRanges.h"

namespace ClickRules {

bool PressesCount(const PlayerStatsInstance& s) {
    return s.studyProgress[ItemRoles::kClickBotCourse] < 1;
}

double DailyCashLimit(const PlayerStatsInstance& s) {
    return 500 + 200 * static_cast<double>(s.studyProgress[ItemRoles::kDiscountCourse]);
}

double AttentionPerClick(const PlayerStatsInstance& s) {
    return s.actualAttentionClickGain * s.nightClickMultipler * s.clickAttentionBooster;
}

namespace {

// Returns -1 once the joke number has passed the last joke or the end of unlockAt.
int32_t JokeDue(const PlayerStatsInstance& s, const Jokes& jokes) {
    const int32_t j = s.actualClickJoke;
    if (j < 0 || j > jokes.last || static_cast<size_t>(j) >= jokes.unlockAt.size()) return -1;
    return s.actualClicks >= jokes.unlockAt[static_cast<size_t>(j)] ? j : -1;
}

}  // namespace

Click Press(PlayerStatsInstance& s, const Jokes& jokes, Draws draws) {
    Click click;
    if (!PressesCount(s)) return click;
    click.counted = true;
    // Counted first, so the joke and the observers below are judged with this press included.
    s.actualClicks = RecordRanges::AddToCounter(s.actualClicks, 1);
    click.joke = JokeDue(s, jokes);
    if (click.joke >= 0) s.actualClickJoke = RecordRanges::AddToCounter(s.actualClickJoke, 1);

    // The limit is checked before paying: at course level 0, a bonus at 475 still pays and brings
    // the total to 500, and the next pays nothing.
    if (draws.cash == kCashDrawWins && s.cashEarnedLimit < DailyCashLimit(s)) {
        click.cashBonus = true;
        s.actualCash += kCashBonus;
        s.cashEarnedLimit += kCashBonus;
    }

    click.special = draws.special == kSpecialDrawWins && s.actualRank >= kSpecialRank;
    click.attention = AttentionPerClick(s);
    if (click.special) click.attention *= kSpecialFactor;
    s.actualAttention += click.attention;

    click.observers = s.actualClicks % kObserverEvery == 0 && s.actualClicks < kObserversBefore;
    return click;
}

bool DropFalls(const PlayerStatsInstance& s, int32_t draw) {
    return draw <= kDropDrawAtMost && s.actualRank >= kDropRank;
}

}  // namespace ClickRules
