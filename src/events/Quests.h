#pragma once

#include <cstdint>
#include <string>

#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Text.h"

struct PlayerStatsInstance;

// The quest chain, on the quest panel: 38 goals (0 to 37) that lead a player through clicking, buying,
// working, studying, ranks, risks and the resets, and on to the last jobs, courses and items. The panel shows the current quest
// (the record's actualQuest, also the number of quests claimed) with its text "Questinformation{q}"
// and whether its goal is met; the goal is tested when the panel opens, not while it stays open.
// Claiming pays 375 × (q + 4) cash, tells it in the gain information panel, moves to the next quest and
// closes the panel; after the last quest (Unlocks::maxQuest) the quest control is hidden for good.
class Quests : public platform::Component {
  public:
    platform::Image* buttonState = nullptr;  // shows questPass or questNotPassed
    platform::Button* claimPrize = nullptr;
    std::string questNotPassed;  // picture names
    std::string questPass;
    platform::Text* requimets = nullptr;  // the current quest's description
    // How far the current goal is ("Progress: 3/5"); may be left unset.
    platform::Text* progress = nullptr;

    // The number of goals in the chain; quests from here on are never passed.
    static constexpr int32_t kQuestCount = 38;

    void OnEnable() override;
    // For claimPrize; the button's state guards the goal.
    void ClaimPrize();

    // What quest q counts and how much of it the goal asks for; wanted is 0 past the chain's end.
    struct Goal {
        int64_t done = 0;
        int64_t wanted = 0;
    };
    static Goal QuestGoal(int32_t q, const PlayerStatsInstance& record);
    // Whether quest q's goal is met by the record.
    static bool IsPassed(int32_t q, const PlayerStatsInstance& record);
    // The cash prize of quest q: (q + 4) × 0.25 × 1500 in single precision, widened.
    static double Prize(int32_t q);

  private:
    bool CheckQuestsPass() const;
};
