/*
 * Opens, pays and closes the daily prize. ShowPrizePanel stores the base amounts and the
 * multiplier in fields and raises pending_; ClaimPrize pays from those same fields and lowers it.
 * The offer path replaces the base amounts with doubled ones and then goes through ClaimPrize, so
 * both ways of claiming share one guard against paying twice.
 */
#include "events/DailyReward.h"

#include <string>

#include "platform/Engine.h"
#include "services/CourtineHandler.h"
#include "shell/AmountLine.h"
#include "shell/GameManagear.h"
#include "state/PlayerStats.h"

using namespace platform;

DailyReward* DailyReward::Instance = nullptr;

namespace {

void Hide(GameObject* object) {
    if (object) object->SetActive(false);
}

}  // namespace

void DailyReward::Awake() {
    Instance = this;
}

// Leaves Instance alone when another component has taken it over since.
void DailyReward::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

PrizeRules::Prize DailyReward::Shown() const {
    return {givedPrizeAttentionGain, givedPrizeCashGain, actualGainMultipler};
}

void DailyReward::ShowPrizePanel() {
    if (!PlayerStats::Instance) return;
    if (GameManagear::Instance && GameManagear::Instance->guiActivated != 0) return;
    const PrizeRules::Prize today = PrizeRules::ForToday(*PlayerStats::Instance);
    givedPrizeAttentionGain = today.attention;
    givedPrizeCashGain = today.cash;

    if (prizePanel) {
        prizePanel->SetActive(true);
        if (!prize) prize = prizePanel->GetComponentInChildren<Text>();
    }
    std::string text = GameManagear::TranslateText("DailyReward");
    // Reset before the draw, or the bonus of an earlier opening would still multiply this prize.
    actualGainMultipler = 1.0f;
    Random& random = engine().random();
    if (PrizeRules::BonusDrawn(random.Range(0, PrizeRules::kBonusDrawEnd))) {
        const int n = random.Range(0, static_cast<int>(gainMultiplers.size()));
        text += " " + GameManagear::TranslateText("WinnedPrize" + std::to_string(n));
        actualGainMultipler = gainMultiplers[static_cast<size_t>(n)];
    }
    // Each prize on a line of its own; a prize of nothing is left out (no "+ $0.00 cash").
    text += AmountLine::Below({AmountLine::Of(listedCash(), false, "Cash")});
    text += AmountLine::Below({AmountLine::Of(listedAttention(), true, "Attention")});
    if (prize) prize->text = text;
    pending_ = true;
}

void DailyReward::ClaimPrize() {
    if (GameManagear::Instance) {
        Hide(GameManagear::Instance->adLoadingIcon);
        Hide(GameManagear::Instance->idleGainPanel);
    }
    // Paid once per opening: a second claim (or a late offer completion) pays nothing more.
    if (pending_ && PlayerStats::Instance) {
        pending_ = false;
        PrizeRules::Claim(*PlayerStats::Instance, Shown(), engine().clock().LocalNow().day);
    }
    // Hiding happens even when nothing was paid, so a repeated claim still closes the panel.
    gameObject().SetActive(false);
    Hide(prizePanel);
}

// Only the base amounts are replaced; actualGainMultipler stays as drawn, so the bonus counts for
// the doubled prize too.
void DailyReward::RewardFromAd() {
    if (!pending_) return;
    const PrizeRules::Prize doubled = PrizeRules::WithOffer(Shown());
    givedPrizeAttentionGain = doubled.attention;
    givedPrizeCashGain = doubled.cash;
    ClaimPrize();
    givedPrizeAttentionGain = 0;
    givedPrizeCashGain = 0;
}

void DailyReward::RequestDoublePrize() {
    CourtineHandler* ads = CourtineHandler::Instance;
    if (!ads || loadAdInProgress || !pending_) return;
    // The offer may finish before ShowRewardedOffer returns, so the flag is raised first.
    loadAdInProgress = true;
    const bool requested = ads->ShowRewardedOffer([](bool watched) {
        // Instance is looked up on completion instead of capturing this, because the component may
        // be destroyed while the offer is out.
        DailyReward* reward = DailyReward::Instance;
        if (!reward) return;
        reward->loadAdInProgress = false;
        if (watched) reward->RewardFromAd();
    });
    // With no request out, no completion would lower the flag, and every later request would be
    // refused.
    if (!requested) loadAdInProgress = false;
}
