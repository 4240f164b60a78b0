#include "economy/PrestigeSystem.h"

#include "progression/Statistics.h"
#include "services/RateOpenAndroid.h"
#include "shell/GameManagear.h"
#include "state/PlayerStats.h"

using namespace platform;

namespace {

template <typename T>
bool Covers(const std::vector<T>& values, int32_t index) {
    return index >= 0 && static_cast<size_t>(index) < values.size();
}

}  // namespace

double PrestigeSystem::PrestigeCost(double idleGain, float idleBooster) {
    const float half = idleBooster * 0.5f;
    return (idleGain * 72000) * static_cast<double>(half);
}

int32_t PrestigeSystem::ResetIndex() const {
    if (!PlayerStats::Instance) return -1;
    const int32_t d = PlayerStats::Instance->deletedAccounts;
    if (d < 0 || d >= maxDeletedAccounts) return -1;
    // Content checks make every array long enough; a short one blocks the reset instead of reading past it.
    const bool covered = Covers(givedMaxLevels, d) && Covers(raisedGains, d) && Covers(shopItems, d) &&
                         Covers(shopMultipler, d) && Covers(workIndex, d) && Covers(workProgress, d);
    return covered ? d : -1;
}

bool PrestigeSystem::CheckPrestigeShopRequiments() const {
    const int32_t d = ResetIndex();
    if (d < 0) return false;
    const PlayerStatsInstance& s = *PlayerStats::Instance;
    for (int32_t i = 0; i < shopItems[d]; ++i) {
        if (!Covers(maxBasicShopUpgrade, i) || static_cast<size_t>(i) >= s.shopProgress.size()) return false;
        // The maximum in force: earlier resets raised it.
        const int64_t maximum = static_cast<int64_t>(maxBasicShopUpgrade[i]) + s.givedMaxUpgradeLevels;
        if (s.shopProgress[i] < maximum) return false;
    }
    return true;
}

bool PrestigeSystem::WorkRequirementMet() const {
    const int32_t d = ResetIndex();
    if (d < 0) return false;
    const PlayerStatsInstance& s = *PlayerStats::Instance;
    const int32_t job = workIndex[d];
    if (job < 0 || static_cast<size_t>(job) >= s.workProgress.size()) return false;
    return s.workProgress[job] >= workProgress[d];
}

void PrestigeSystem::OnEnable() {
    if (!PlayerStats::Instance) return;
    const PlayerStatsInstance& s = *PlayerStats::Instance;
    prestigeCost = PrestigeCost(s.actualAttenionIdleGain, s.idleAttentionBooster);
    if (prestige) {
        prestige->interactable =
            CheckPrestigeShopRequiments() && prestigeCost <= s.actualAttention && WorkRequirementMet();
    }
}

void PrestigeSystem::ShowPrestigePanel() {
    if (prestigePanel) prestigePanel->SetActive(true);
    if (prestigeInformation) prestigeInformation->text = GameManagear::TranslateText("PrestigeInformation");
    if (prestigeAttentionPrice) prestigeAttentionPrice->text = GameManagear::FormatNumber(prestigeCost, true);
    if (!PlayerStats::Instance || PlayerStats::Instance->deletedAccounts >= maxDeletedAccounts) return;
    if (!prestigeInformation) return;
    if (!CheckPrestigeShopRequiments()) {
        prestigeInformation->text = GameManagear::TranslateText("PrestigeShopInformation");
    } else if (!WorkRequirementMet()) {
        prestigeInformation->text = GameManagear::TranslateText("PrestigeWorkInformation");
    }
}

std::string PrestigeSystem::ConfirmationText() const {
    std::string text = "<b>" + GameManagear::TranslateText("UI_PrestigeAsk") + "</b>\n" +
                       GameManagear::TranslateText("UI_PrestigeResets") + "\n" +
                       GameManagear::TranslateText("UI_PrestigeKeeps");
    const int32_t d = ResetIndex();
    if (d >= 0) {
        text += "\n<color='orange'><b>" + GameManagear::TranslateText("UI_PrestigeGains") + "</b> +" +
                GameManagear::FormatNumber(static_cast<double>(raisedGains[d]), true) + " " +
                GameManagear::TranslateText("UI_PrestigeGainBoosters") + ", +" +
                std::to_string(givedMaxLevels[d]) + " " +
                GameManagear::TranslateText("UI_PrestigeGainLevels") + "</color>";
    }
    return text;
}

void PrestigeSystem::DoPrestige() {
    const int32_t d = ResetIndex();
    if (d < 0) return;
    if (prestige) prestige->interactable = false;

    PlayerStatsInstance& s = *PlayerStats::Instance;
    s.givedMaxUpgradeLevels += givedMaxLevels[d];
    s.idleAttentionBooster += raisedGains[d];
    s.clickAttentionBooster += raisedGains[d];
    s.shopPriceMultipler += shopMultipler[d];

    // A new account's gains: 1 attention per click, nothing per second.
    s.actualAttention = 0;
    s.actualCashIdleGain = 0;
    s.actualAttentionClickGain = 1;
    s.actualAttenionIdleGain = 0;
    s.shopGivedAttentionClickGain.fill(0);
    s.shopGivedAttentionIdleGain.fill(0);
    s.shopGivedCashIdleGain.fill(0);
    s.shopProgress.fill(0);
    s.shopProgressMultipler.fill(0);
    s.deletedAccounts += 1;

    if (prestigePanel) prestigePanel->SetActive(false);
    // Skipped until the statistics panel has been shown once: it fills itself when it next opens.
    if (Statistics::Instance) Statistics::Instance->SetStatisticInformations();
    if (PlayerStats::Instance->ratedGame != 2 && RateOpenAndroid::Instance)
        RateOpenAndroid::Instance->OpenRateAndroidPanel();
}
