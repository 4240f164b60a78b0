#pragma once

#include <vector>

#include "Profile.h"

class PrestigeSystem;
class RisikActionItem;
class ShopItem;
class StudyItem;
class WorkHandle;
namespace platform {
class Driver;
class GameObject;
}  // namespace platform

// Plays a running game scene the way a greedy player would: buys the shop level that adds the most
// attention per day for its price, takes every course it can pay for (the click bot only when it beats
// tapping, and never when the profile refuses it), claims every quest it has passed, takes the day's
// risky action of the kind that cannot lose (the one that grows attention most in the long run), keeps
// a job running (the one the next rank or reset asks for, else the best paid; on repeat once shifts can
// repeat), saves up when a rank is within reach, and resets as soon as it can.
// Everything goes through the game's own controls and operations, so the game's rules decide.
class GreedyPlayer {
  public:
    GreedyPlayer(platform::Driver& driver, const Profile& profile);

    // Closes whatever panels are open (the back key, one panel a frame), so that taps count again.
    void ClosePanels();
    // Presses the phone; returns the attention the presses earned.
    double Tap(int times);
    // One round of decisions: collect offline gain, claim a quest, work, study, reset, shop.
    void Manage();
    // Attention spent (shop levels) or wiped (resets) since the last call.
    double TakeSpent();

  private:
    void CollectOfflineGain();
    void ClaimQuest();
    void TakeRisk();
    void Work();
    void Study();
    void Prestige();
    void Shop();

    // Attention a day that one more level of the item adds, for this profile.
    double LevelValue(const ShopItem& item) const;
    // Attention a day the player earns now.
    double IncomePerDay() const;
    // The player stops spending: the next rank needs only attention it will hold within a few hours.
    bool SavingForRank() const;
    // The next reset has its job done: only the shop items it asks for are worth buying.
    bool PushingForPrestige() const;
    bool ClickBotPays() const;

    platform::Driver& driver_;
    Profile profile_;
    platform::GameObject* phone_ = nullptr;
    platform::GameObject* decisionPanel_ = nullptr;
    platform::GameObject* offlineGainPanel_ = nullptr;
    // The scene's components, found once per launch.
    PrestigeSystem* prestige_ = nullptr;
    std::vector<ShopItem*> items_;
    std::vector<StudyItem*> courses_;
    std::vector<WorkHandle*> jobs_;
    std::vector<RisikActionItem*> risks_;
    bool answeredYes_ = false;
    double spent_ = 0;
};
