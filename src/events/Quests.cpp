/*
 * Maps the quest number in the player record to a goal, and shows, tests and pays that goal on the
 * panel. QuestGoal is the one table behind both the progress line and IsPassed, so the count shown
 * and the claim button's state rest on the same numbers. OnEnable evaluates them once per opening;
 * ClaimPrize then pays, advances actualQuest and closes the panel, and the next opening evaluates
 * the following quest.
 */
#include "events/Quests.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "progression/Unlocks.h"
#include "shell/AmountLine.h"
#include "shell/GameManagear.h"
#include "shell/Messages.h"
#include "shell/ShortNotice.h"
#include "state/PlayerStats.h"

using namespace platform;

// Reads the values as they stand in the record, not the progress since the quest became current: a
// player with 60 in shopProgress[0] meets quests 1, 4 and 6 as soon as each comes up. The case
// number is what actualQuest stores, so inserting or reordering cases would give existing records
// a different goal.
Quests::Goal Quests::QuestGoal(int32_t q, const PlayerStatsInstance& s) {
    // The chain follows the game to its end: each goal a little further than the one of its kind before
    // (the bell 5, 15, 50, 150, 500; one reset after another; weeks of days played).
    switch (q) {
        case 0:
            return {s.actualClicks, 10};
        case 1:
            return {s.shopProgress[0], 5};
        case 2:
            return {s.workProgress[0], 1};
        case 3:
            return {s.actualClicks, 100};
        case 4:
            return {s.shopProgress[0], 15};
        case 5:
            return {s.studyProgress[0], 1};
        case 6:
            return {s.shopProgress[0], 50};
        case 7:
            return {s.actualRank, 1};
        case 8:
            return {s.totalDoneRisikActions, 1};
        case 9:
            return {s.actualRank, 2};
        case 10:
            return {s.deletedAccounts, 1};
        case 11:
            return {s.shopProgress[0], 150};
        case 12:
            return {s.actualClicks, 2000};
        case 13:
            return {s.workProgress[2], 5};
        case 14:
            return {s.studyProgress[7], 1};
        case 15:
            return {s.actualRank, 3};
        case 16:
            return {s.totalDoneRisikActions, 5};
        case 17:
            return {s.shopProgress[0], 500};
        case 18:
            return {s.deletedAccounts, 2};
        case 19:
            return {s.workProgress[3], 10};
        case 20:
            return {s.daysPlayed, 14};
        case 21:
            return {s.actualRank, 4};
        case 22:
            return {s.deletedAccounts, 3};
        case 23:
            return {s.totalDoneRisikActions, 10};
        case 24:
            return {s.workProgress[4], 6};
        case 25:
            return {s.actualRank, 5};
        case 26:
            return {s.deletedAccounts, 4};
        case 27:
            return {s.workProgress[6], 5};
        case 28:
            return {s.deletedAccounts, 5};
        case 29:
            return {s.daysPlayed, 30};
        case 30:
            return {s.workProgress[7], 5};
        case 31:
            return {s.workProgress[8], 5};
        case 32:
            return {s.shopProgress[24], 1};
        case 33:
            return {s.workProgress[9], 5};
        case 34:
            return {s.daysPlayed, 60};
        case 35:
            return {s.workProgress[10], 10};
        case 36:
            return {s.daysPlayed, 80};
        case 37:
            return {s.studyProgress[17], 5};
        default:
            return {};
    }
}

bool Quests::IsPassed(int32_t q, const PlayerStatsInstance& s) {
    const Goal goal = QuestGoal(q, s);
    // The first test keeps the empty goal from counting as met, since 0 >= 0 would otherwise pass
    // for a number outside the chain.
    return goal.wanted > 0 && goal.done >= goal.wanted;
}

double Quests::Prize(int32_t q) {
    // Widening q before the addition keeps q + 4 from overflowing 32 bits. Quest 0 gives 4 × 0.25
    // × 1500 = 1500, and quest 37 gives 41 × 0.25 × 1500 = 15375.
    const float prize = static_cast<float>(static_cast<int64_t>(q) + 4) * 0.25f * 1500.0f;
    return static_cast<double>(prize);
}

bool Quests::CheckQuestsPass() const {
    return IsPassed(PlayerStats::Instance->actualQuest, *PlayerStats::Instance);
}

void Quests::OnEnable() {
    const int32_t q = PlayerStats::Instance->actualQuest;
    if (requimets) requimets->text = GameManagear::TranslateText("Questinformation" + std::to_string(q));
    if (progress) {
        const Goal goal = QuestGoal(q, *PlayerStats::Instance);
        // Outside the chain there is nothing to count, so the line is hidden rather than reading
        // 0/0. The clamp below caps an overshoot: 73 clicks toward 10 read as 10/10.
        progress->gameObject().SetActive(goal.wanted > 0);
        // The same form as a job's progress: "Progress 3/5".
        progress->text = GameManagear::TranslateText("UI_Progress") + " " +
                         std::to_string(std::clamp<int64_t>(goal.done, 0, goal.wanted)) + "/" +
                         std::to_string(goal.wanted);
    }
    const bool passed = CheckQuestsPass();
    if (claimPrize) claimPrize->interactable = passed;
    if (buttonState) buttonState->picture = passed ? questPass : questNotPassed;
}

void Quests::ClaimPrize() {
    PlayerStatsInstance& s = *PlayerStats::Instance;
    // Taken before actualQuest advances; afterwards the same call would give the next quest's
    // prize, 375 more.
    const double prize = Prize(s.actualQuest);
    // A notice that needs no closing: the quest list stays ready for the next step.
    ShortNotice::Post(AmountLine::Of(prize, false, "Cash"));
    s.actualCash += prize;
    ++s.actualQuest;
    // The comparison uses the advanced number: if maxQuest is 37, claiming quest 37 makes it 38
    // and hides the control.
    if (Unlocks* unlocks = Unlocks::Instance; unlocks && s.actualQuest > unlocks->maxQuest && unlocks->quest)
        unlocks->quest->SetActive(false);
    // The claim button still holds the result for the quest just claimed, so the panel closes and
    // the next OnEnable tests the new one.
    gameObject().SetActive(false);
}
