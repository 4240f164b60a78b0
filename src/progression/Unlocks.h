#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "progression/Calendar.h"
#include "progression/NightMode.h"
#include "progression/Visitors.h"

// Moves the player through the game: the introduction, the rank ladder and its bonuses, the access
// controls of the features; it runs the visitors (Visitors), the calendar (Calendar), night mode
// (NightMode) and the achievement check (Achievements) at their places in its start and frame
// sequences, and holds the scene objects and templates they use. Owns the shared information panel
// through which nearly every feature tells the player what happened.
//
// When it starts (after every component has woken, so the record is loaded), in this order: publish
// Instance, the one-time face bonus, the quest control, the prestige tip, the new-day count, the
// one-off creatures, the occasional visitor, the bird, the 1 April and 21 December messages, and the
// achievement check (at once, then every 60 seconds of game time).
//
// Every frame: show the risky-actions area (rank 1 and up), the daily-reward and quiz controls (from
// 1 attention per second); then, only while no panel is open: the 21:37 message, the 06:00 troll, the
// night click multiplier, the introduction, one rank step, and the night-mode announcement and list.
// These later steps all run in the same frame even when one of them has just opened a panel.
//
// Calendar days are compared by the local day of the month only.

class Unlocks : public platform::Component {
  public:
    static Unlocks* Instance;

    platform::Template bird;       // spawned in the morning (06:00 to 07:59) while jokes remain
    platform::Template cosmonaut;  // the 1-in-25 visitor before 06:00
    // The character creation panel (saving waits while it is open).
    platform::GameObject* CreateCharacterPanel = nullptr;
    platform::GameObject* dailyRewardButton = nullptr;
    platform::Template donut;
    // The shared message panel's rich-text label, and the panel.
    platform::Text* information = nullptr;
    platform::GameObject* informationPanel = nullptr;
    int32_t maxBird = 0;      // the bird comes while birdJoke is at most this
    int32_t maxQuest = 0;     // number of the last quest
    int32_t maxQuestion = 0;  // number of the last quiz question
    // Shown in the first two seconds of each night hour; pressing it pays (NightList). It does not count
    // in the panel guard.
    platform::GameObject* nightList = nullptr;
    platform::Template onion;
    platform::Template orange;
    platform::GameObject* quest = nullptr;           // opens the quests
    platform::GameObject* questionButton = nullptr;  // opens the daily quiz (Polish only)
    platform::GameObject* risikActions = nullptr;    // the risky-actions area
    platform::Template satan;
    platform::Template skieletion;  // the 1-in-25 visitor from 06:00 on
    platform::Template troll;       // comes at 06:00

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The night list was pressed: a random user's remark and 20 minutes of basic idle attention.
    void NightList();
    // Shows the information panel with this text (a later message replaces an earlier one).
    void ShowInformation(const std::string& text);

    // Faces that must be collected for the one-time bonus of +3 to both attention gains.
    static constexpr int kFacesForLennyBoost = 10;
    // The prestige tip of a start, in the player's language: the invitation when the reset can be done,
    // else what it still needs, empty when no reset is left. The scene sets it to the prestige panel's
    // (PrestigeSystem::StartTip), which this layer does not see; unset, the tip is the plain invitation.
    std::function<std::string()> prestigeTip;

  private:
    void LennyBoost();
    void ShowPrestigeTip();
    void CheckMedalsUnlock();
    void CheckUnlockInformations();
    void RaiseActualInformation();
    void CheckRankUnlock();
    void RaiseRank();
    void CheckNightMode();
    // The visitors' templates.
    Visitors::Cast cast() const;

    // What has come during this launch: the night announcement, the 21:37 message, the troll.
    NightMode night;
    Calendar calendar;
    Visitors visitors;
};
