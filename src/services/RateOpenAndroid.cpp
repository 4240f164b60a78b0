/*
 * Decides at start whether to ask for a rating and records in ratedGame how far the player got.
 * Opening the prompt and leaving for the store both go through the same toggle, so their effect on
 * the panel depends on whether it is showing.
 */
#include "services/RateOpenAndroid.h"

#include "platform/Engine.h"
#include "shell/GameManagear.h"
#include "shell/PanelQueue.h"
#include "state/PlayerStats.h"

using namespace platform;

RateOpenAndroid* RateOpenAndroid::Instance = nullptr;

void RateOpenAndroid::Start() {
    Instance = this;
    if (!android && androidPanel) android = androidPanel->GetComponentInChildren<Text>();
    if (!PlayerStats::Instance) return;
    // ratedGame becomes 1 in the queued action and not here, so a prompt whose turn has not come
    // yet does not count as asked.
    if (PlayerStats::Instance->actualAttention >= kAttentionToAsk && PlayerStats::Instance->ratedGame <= 0)
        PanelQueue::OpenInTurn([this] { OpenRateAndroidPanel(); });
}

void RateOpenAndroid::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void RateOpenAndroid::OpenRateAndroidPanel() {
    DisableEnablePanel();
    if (android) android->text = GameManagear::TranslateText("RateGame");
    if (PlayerStats::Instance) PlayerStats::Instance->ratedGame = 1;
}

void RateOpenAndroid::MarketOpen() {
    if (PlayerStats::Instance) PlayerStats::Instance->ratedGame = 2;
    const bool amazon = GameManagear::Instance && GameManagear::Instance->amazonCompile;
    const std::string& url = amazon ? amazonStoreUrl : androidStoreUrl;
    // With no address set nothing is opened, yet the prompt is still toggled and ratedGame stays
    // 2.
    if (!url.empty()) engine().application().OpenURL(url);
    DisableEnablePanel();
}

void RateOpenAndroid::DisableEnablePanel() {
    if (androidPanel) androidPanel->SetActive(!androidPanel->activeInHierarchy());
}
