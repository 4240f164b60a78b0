#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "economy/StudyRules.h"
#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/Text.h"

// One course of the study screen, bought level by level with cash. A level may raise the click booster,
// the idle booster or both, and tells the next part of the course's story in the information panel.
// Some courses act elsewhere through their level: 5 (click-cash limit, shop prices), 7 (shorter work),
// 9 (the click bot). The purchase is StudyRules; this component calls it and tells the story.
class StudyItem : public platform::Component {
  public:
    platform::Button* buy = nullptr;
    // Cash price of each level, by the current level (entry 0 buys level 1); maxLevel + 1 entries.
    std::vector<double> BuyPrice;
    // Added to the click / idle booster by each level, indexed like BuyPrice; empty when the course does
    // not raise that booster.
    std::vector<float> givedClickAttentionBoost;
    std::vector<float> givedIdleAttentionBoost;
    int32_t itemIndex = 0;  // into studyProgress, 0..24
    // The highest current level at which a purchase is still possible (maxLevel + 1 purchases).
    int32_t maxLevel = 0;
    // The price of the next level, or "MAX".
    platform::Text* price = nullptr;
    // Optional: "<Level> L/maxLevel+1" for the study screen's row.
    platform::Text* levelLabel = nullptr;

    // Buys the next level (bound to buy).
    void Study();
    // Shows the course's name, "levels bought / levels in all", what it does, and the price and boosts of
    // its next level (or that none is left) in the gain information panel.
    void ShowProgress();
    void Update() override;

    // The level now, 0 when the index is outside the record.
    int32_t Level() const;
    // The next level can be bought: not past the maximum, priced, and the cash suffices.
    bool CanBuy() const;

  private:
    // The course's values as the rules take them.
    StudyRules::Course AsCourse() const;
};
