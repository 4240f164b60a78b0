#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "progression/Achievements.h"

// Tells the player of an achievement the moment it is unlocked: a short notice with its name ("New
// achievement: Click Monster"), or with the names of several unlocked at once. Every second it stores
// the unlocks of the moment (as the achievements' panel and the minute's check do) and announces each
// one stored since the game started, whoever stored it; those stored before are not announced again.
class AchievementNotice : public platform::Component {
  public:
    // Names shown in one notice; more are counted ("New achievements: Click Monster, Orange Belt +3").
    static constexpr size_t kNamesShown = 2;

    void Awake() override;
    void Start() override;
    // Stores and announces what is new.
    void Check();
    // The notice for these rows, in the current language.
    static std::string NoticeText(const std::vector<const MedalRow*>& unlocked);

  private:
    std::vector<const MedalRow*> known_;  // stored already: not announced (again)
};
