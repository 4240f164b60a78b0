/*
 * Takes one rewarded offer at a time from the request through the answer to the pause.
 * ShowRewardedOffer numbers the request and calls the client; its callback checks that the answer
 * is still current and hands it to OfferFinished, which begins the pause or shows the error before
 * it tells the caller.
 */
#include "services/CourtineHandler.h"

#include "platform/GameObject.h"
#include "shell/GameManagear.h"

using namespace platform;

CourtineHandler* CourtineHandler::Instance = nullptr;

namespace {

// The pointer to member lets one function serve both the loading icon and the error panel.
void SetShown(GameObject* GameManagear::*object, bool shown) {
    if (GameManagear::Instance && GameManagear::Instance->*object)
        (GameManagear::Instance->*object)->SetActive(shown);
}

}  // namespace

void CourtineHandler::Start() {
    if (!Instance) Instance = this;
}

void CourtineHandler::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void CourtineHandler::CanWatchAd() {
    StartCoroutine(WaitForNextAd());
}

Routine CourtineHandler::WaitForNextAd() {
    SetPauseRunning(true);
    co_await WaitForSecondsRealtime{kRealtimePauseSeconds};
    // This wait begins only when the first has ended, so at normal game speed the pause lasts 125
    // + 300 = 425 seconds.
    co_await WaitForSeconds{kGameTimePauseSeconds};
    SetPauseRunning(false);
}

void CourtineHandler::SetPauseRunning(bool running) {
    adColdDown = running;
    if (GameManagear::Instance) GameManagear::Instance->adColdDown = running;
}

bool CourtineHandler::ShowRewardedOffer(std::function<void(bool watched)> finished) {
    // Tested before OfferReady, which is also false without a client but would return without
    // showing the error.
    if (!adService) {
        ShowAdError();
        return false;
    }
    if (!OfferReady()) return false;
    // Set before the client is called: it may answer at once, inside ShowRewarded, and the
    // callback drops answers while this is false.
    offerLoading_ = true;
    const uint64_t request = ++request_;
    SetShown(&GameManagear::adLoadingIcon, true);
    std::weak_ptr<int> alive = alive_;
    adService->ShowRewarded([this, alive, request, finished = std::move(finished)](bool watched) {
        // A late answer for a handler that is gone, or a second answer to the same request, is ignored.
        if (alive.expired() || request != request_ || !offerLoading_) return;
        OfferFinished(watched, finished);
    });
    return true;
}

void CourtineHandler::OfferFinished(bool watched, const std::function<void(bool)>& finished) {
    // Cleared before finished runs, so that after a failure the caller can ask for another offer
    // from there.
    offerLoading_ = false;
    SetShown(&GameManagear::adLoadingIcon, false);
    if (watched)
        CanWatchAd();
    else
        ShowAdError();
    if (finished) finished(watched);
}

void CourtineHandler::ShowAdError() {
    SetShown(&GameManagear::adErrorPanel, true);
}
