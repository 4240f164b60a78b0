/*
 * Sets up rewarded offers: the handler that runs them, the panel for a failed one, and the link
 * from the offline-gain panel to the doubled reward. The advertising service is chosen first,
 * because connecting the offer asks the handler whether offers are available. A press goes through
 * the handler, whose callback then reaches IdleGain.
 */
#include "scene/AdsSetup.h"

#include <cstdlib>
#include <memory>
#include <string>

#include "economy/IdleGain.h"
#include "scene/UiFactory.h"
#include "services/CourtineHandler.h"
#include "services/DevAdService.h"
#include "services/RewardedOfferButton.h"
#include "shell/GameManagear.h"

using namespace platform;

namespace {

bool DevAdsRequested() {
    // getenv gives null for an unset variable, so that is tested before the comparison; only the
    // exact value "1" turns the service on.
    const char* flag = std::getenv("ATTENTION_SPAN_DEV_ADS");
    return flag && std::string(flag) == "1";
}

// The offline-gain panel's offer: asks for an offer and doubles the attention once it was watched. The
// button is shown only while there is an advertising client.
void ConnectOfflineGainOffer(SceneContext& context, CourtineHandler& ads) {
    // Both objects must have been registered by then; if either is absent, the offer is left
    // unconnected.
    auto panel = context.objects.find("IdleGainPanel");
    auto watch = context.objects.find("IdleGainWatchAd");
    if (panel == context.objects.end() || watch == context.objects.end()) return;
    Button* button = UiFactory::Rebind(watch->second, [&ads] {
        ads.ShowRewardedOffer([](bool watched) {
            // The reward depends on the callback's answer, and IdleGain is looked up at that
            // moment since it may be gone by then.
            if (watched && IdleGain::Instance) IdleGain::Instance->RewardFromAd();
        });
    });
    if (!button) return;
    panel->second->AddComponent<RewardedOfferButton>().watch = button;
    // With an offer to show, the collect button makes room for it.
    auto collect = context.objects.find("IdleGainCollect");
    if (ads.OffersAvailable() && collect != context.objects.end()) {
        // Mirrors the watch button around the panel's centre: with that one at x 200, collect
        // moves to -200.
        collect->second->transform.position.x = -watch->second->transform.position.x;
    }
}

}  // namespace

void AdsSetup::Build(SceneContext& context) {
    auto& ads = context.game.AddComponent<CourtineHandler>();
    if (DevAdsRequested()) ads.adService = std::make_unique<DevAdService>();

    GameObject& panel = UiFactory::Panel(context.canvas, "AdErrorPanel", {1000, 560}, "UI_InformationTitle");
    panel.GetComponent<Image>()->picture = "panelInfo";
    UiFactory::BodyText(panel, "AdErrorText", {0, 10}, {860, 220}, 44, "UI_AdError");
    UiFactory::TextButton(panel, "AdErrorOk", {0, -180}, {320, 100}, "UI_OK").AddListener([&panel] {
        panel.SetActive(false);
    });
    context.objects["AdErrorPanel"] = &panel;
    if (auto* manager = context.game.GetComponent<GameManagear>()) manager->adErrorPanel = &panel;

    ConnectOfflineGainOffer(context, ads);
}
