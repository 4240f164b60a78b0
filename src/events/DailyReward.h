#pragma once

#include <array>

#include "events/PrizeRules.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Text.h"

// The daily prize (PrizeRules): 300 boosted clicks plus an hour of boosted idle attention, and half an
// hour of idle cash, computed from the gains when the prize panel opens. One opening in two draws a bonus n
// (0..9) that multiplies the prize by gainMultiplers[n] and is announced with "WinnedPrize<n>"; bonus 9 gives
// nothing. Claiming credits exactly what the panel lists and stamps the day of the month; the rewarded
// offer doubles the prize first. The claim does not save; the next save writes it.
//
// The component sits on the daily prize button, so that claiming hides the button (Unlocks shows it
// again once the day of the month changes). It publishes Instance when it wakes, that is when the
// button is first shown.
class DailyReward : public platform::Component {
  public:
    static DailyReward* Instance;

    platform::GameObject* prizePanel = nullptr;
    float actualGainMultipler = 1.0f;  // the bonus of the prize shown; 1 without one
    std::array<float, 10> gainMultiplers{1.15f, 1.3f, 1.45f, 1.6f, 1.85f, 2.0f, 1.5f, 1.8f, 1.25f, 0.0f};
    double givedPrizeAttentionGain = 0;  // the base prizes, before the bonus
    double givedPrizeCashGain = 0;
    // The panel's text. When the scene leaves it unset, the first text on the panel is taken when the
    // panel opens.
    platform::Text* prize = nullptr;
    // Set while a rewarded offer for this prize loads (by RequestDoublePrize), so that one request at a
    // time goes out.
    bool loadAdInProgress = false;

    void Awake() override;
    void OnDestroy() override;

    // The daily prize button: computes the prize, draws the bonus and shows the panel. Nothing while any
    // panel is open.
    void ShowPrizePanel();
    // The claim button: hides the ad-loading indicator and the offline-gain panel, credits the listed
    // prize once, stamps the day, hides this component's object and the panel.
    void ClaimPrize();
    // The completion of a watched rewarded offer: claims twice the listed prize, then clears the base
    // prizes.
    void RewardFromAd();
    // The panel's offer button: asks the ad pacing for an offer and claims the doubled prize when the
    // player watched it. Nothing while a request is out.
    void RequestDoublePrize();

    // The prize the panel lists, bonus included.
    double listedAttention() const { return Shown().listedAttention(); }
    double listedCash() const { return Shown().listedCash(); }
    // A prize has been shown and not claimed yet.
    bool prizePending() const { return pending_; }

  private:
    // The prize shown, as the rules take it.
    PrizeRules::Prize Shown() const;
    bool pending_ = false;
};
