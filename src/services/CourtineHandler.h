#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/Component.h"
#include "platform/Routine.h"
#include "services/RewardedAdService.h"

// Paces the rewarded offers and runs them through the advertising client.
//
// After an offer has been watched the pause begins (CanWatchAd): adColdDown is true for 125 seconds of
// real time (the game's time scale does not slow them) and then 300 seconds of game time. While a pause
// runs or an offer loads no new offer is asked for. A second CanWatchAd during a pause begins a second,
// independent pause; the first to end clears the flag. GameManagear::adColdDown follows the flag.
//
// Without an advertising client (the desktop build) offers are unavailable: their buttons stay hidden,
// and an offer asked for anyway shows GameManagear::adErrorPanel. While an offer loads the ad-loading
// indicator is shown; an offer that fails shows adErrorPanel.
//
// Instance is the first handler that starts; a second handler never replaces it.
class CourtineHandler : public platform::Component {
  public:
    static CourtineHandler* Instance;

    bool adColdDown = false;  // true while the pause after an offer runs
    // The advertising client; none on the desktop.
    std::unique_ptr<RewardedAdService> adService;

    void Start() override;
    void OnDestroy() override;

    // Begins the pause after an offer.
    void CanWatchAd();
    // The pause itself, as a waiting routine (CanWatchAd runs it through the engine).
    platform::Routine WaitForNextAd();

    // There is an advertising client to ask.
    bool OffersAvailable() const { return adService != nullptr; }
    // An offer can be asked for now: a client, no pause running and no offer loading.
    bool OfferReady() const { return adService && !adColdDown && !offerLoading_; }
    bool offerLoading() const { return offerLoading_; }
    // Asks the client for an offer. finished(true) comes after the player watched it (the pause has
    // begun by then), finished(false) after it failed (adErrorPanel is shown). Returns false, and
    // finished never comes, when nothing was asked: no client (adErrorPanel is shown), a pause running or
    // an offer already loading.
    bool ShowRewardedOffer(std::function<void(bool watched)> finished);

    static constexpr double kRealtimePauseSeconds = 125;
    static constexpr double kGameTimePauseSeconds = 300;

  private:
    // Sets adColdDown here and on the game manager.
    void SetPauseRunning(bool running);
    void OfferFinished(bool watched, const std::function<void(bool)>& finished);
    static void ShowAdError();

    bool offerLoading_ = false;
    uint64_t request_ = 0;  // the number of the latest offer asked for
    // Lets a late answer of the client find out that this handler is gone.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
