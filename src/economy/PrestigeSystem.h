#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "economy/PrestigeRules.h"
#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Text.h"

// The prestige panel: deleting the account, in the game's story. A reset is allowed when the leading shop
// items are at their maximum level in force, a chosen job has been done often enough and the player holds
// the attention it costs. It clears attention, the three gains and every shop level, and raises every shop
// item's maximum, both attention boosters and the price factor by amounts that depend on which reset this
// is. Cash, study, work, rank and clicks stay.
//
// The arrays are indexed by d = deletedAccounts before the reset (0 for the first) and hold at least
// maxDeletedAccounts entries; maxBasicShopUpgrade is indexed by shop item. The component lives on the
// panel, so the cost and the button are computed each time the panel opens. The cost, the requirements
// and the reset are PrestigeRules; this component shows them and sets the button.
class PrestigeSystem : public platform::Component {
  public:
    std::vector<int32_t> givedMaxLevels;       // levels added to every shop item's maximum by reset d
    std::vector<int32_t> maxBasicShopUpgrade;  // each shop item's basic maximum level
    int32_t maxDeletedAccounts = 0;            // the limit on the number of resets
    platform::Button* prestige = nullptr;
    platform::Text* prestigeAttentionPrice = nullptr;
    platform::Text* prestigeInformation = nullptr;
    platform::GameObject* prestigePanel = nullptr;
    std::vector<float> raisedGains;     // added to both attention boosters by reset d
    std::vector<int32_t> shopItems;     // how many leading shop items must be at their maximum for reset d
    std::vector<float> shopMultipler;   // added to the price factor by reset d
    std::vector<int32_t> workIndex;     // the job reset d looks at
    std::vector<int32_t> workProgress;  // how often that job must have been done

    // What the next reset asks for, each with its progress and shown in green once met: the heading of
    // the shop requirement (how many of the leading items are maxed), one line per item the reset needs
    // (its name and level against the maximum in force; lines past shopItems[d] are hidden) and the job
    // with its shifts. Hidden at the limit. Each may be left unset.
    platform::Text* shopRequirement = nullptr;
    std::vector<platform::Text*> itemRequirements;
    platform::Text* workRequirement = nullptr;
    // Beside the cost: the attention still missing, empty when the player holds enough.
    platform::Text* prestigeAttentionMissing = nullptr;

    // Computes the cost and whether the button can be pressed.
    void OnEnable() override;
    // While the panel is open the cost, what is missing, the requirements and the button follow the
    // record; the texts are rebuilt only when a number they are made of has changed.
    void Update() override;

    // Opens the panel with its explanation, the cost and, if something is missing, what it is.
    void ShowPrestigePanel();
    // The reset (the button's state guards its conditions).
    void DoPrestige();
    // The question before the reset: what it clears, what stays, and the boosts this reset gives.
    std::string ConfirmationText() const;

    // Ten hours of idle attention at an idle booster of 1: idle gain × 72000 × (booster × 0.5), the
    // second factor in single precision.
    static double PrestigeCost(double idleGain, float idleBooster);
    double cost() const { return prestigeCost; }
    bool ShopRequirementMet() const { return CheckPrestigeShopRequiments(); }
    bool WorkRequirementMet() const;

    // The panel's values as the rules take them.
    PrestigeRules::Table AsTable() const;
    // The tip at a start: the invitation when the reset can be done, else what it still needs (the shop
    // items, the job's shifts, the attention); empty when no reset is left.
    std::string StartTip() const;

  private:
    // The numbers the panel's texts and the button are made of.
    struct Basis {
        double attention = 0;
        double idleGain = 0;
        float idleBooster = 0;
        int32_t deletedAccounts = 0;
        int32_t givedMaxUpgradeLevels = 0;
        std::array<int32_t, 25> shopProgress{};
        std::array<int32_t, 25> workProgress{};
        uint64_t texts = 0;  // the language's revision
        bool operator==(const Basis&) const = default;
    };
    Basis CurrentBasis() const;
    // The cost and the button's state for the record as it is.
    void ComputeCost();
    // The explanation, the cost, what is missing and the requirements.
    void ShowTexts();

    bool CheckPrestigeShopRequiments() const;
    void ShowRequirements(int32_t d);
    void ShowCost();
    // d when a reset is still allowed and every array covers it; -1 otherwise.
    int32_t ResetIndex() const;

    double prestigeCost = 0;
    Basis shown_;  // what the texts on the panel were last made of
};
