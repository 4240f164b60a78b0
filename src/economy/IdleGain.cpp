#include "economy/IdleGain.h"

#include <cstdlib>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "shell/DurationText.h"
#include "shell/GameManagear.h"
#include "shell/StringExtensions.h"
#include "state/PlayerStats.h"

using namespace platform;

IdleGain* IdleGain::Instance = nullptr;

void IdleGain::Awake() {
    Instance = this;
    PlayerStats::payTimeAway = [this] { GenerateIdle(); };
}

void IdleGain::Start() {
    GameObject* panel = Panel();
    if (!cashGain && panel) cashGain = panel->GetComponentInChildren<Text>();
    GenerateIdle();
}

void IdleGain::OnDestroy() {
    if (Instance != this) return;
    Instance = nullptr;
    PlayerStats::payTimeAway = nullptr;
}

void IdleGain::Update() {
    if (!awaitingPayment_) return;
    GameObject* panel = Panel();
    if (!panel || !panel->activeInHierarchy()) Close();
}

GameObject* IdleGain::Panel() const {
    return GameManagear::Instance ? GameManagear::Instance->idleGainPanel : nullptr;
}

int64_t IdleGain::CappedSeconds(int64_t secondsAway, int32_t maxDays) {
    const int64_t cap = static_cast<int64_t>(maxDays) * kSecondsPerDay;
    return secondsAway / kSecondsPerDay >= maxDays ? cap : secondsAway;
}

void IdleGain::GenerateIdle() {
    if (!PlayerStats::Instance) return;
    if (GameManagear::Instance) GameManagear::Instance->CheckCheat();
    if (cashGain) cashGain->text.clear();

    PlayerStatsInstance& s = *PlayerStats::Instance;
    timePass = std::llabs(s.lastTime - GameManagear::GetActualTime());
    if (timePass < kMinimumSecondsAway) return;
    if (s.playerAbuse != 0) return;
    if (!(s.actualCashIdleGain > 0) && !(s.actualAttenionIdleGain > 0)) return;

    secondsAway_ = timePass;
    timePass = CappedSeconds(timePass, s.maxIdeGainDay);
    const auto seconds = static_cast<double>(timePass);
    gainedCash = s.actualCashIdleGain * seconds;
    if (s.studyProgress[9] <= 0) {
        gainedAttention = s.actualAttenionIdleGain * seconds * s.idleAttentionBooster;
    } else {
        // Unlike the one-second tick there is no factor 1.5 here. The boosters add in single precision.
        const float boosters = s.idleAttentionBooster + s.clickAttentionBooster;
        gainedAttention = (s.actualAttenionIdleGain + s.actualAttentionClickGain) * seconds * boosters;
    }

    // The draw is made at every payment, so the generator moves the same way whatever the rank.
    const bool lucky = engine().random().Range(0, 101) <= 10;
    const bool bonus = lucky && s.actualRank >= 3;
    if (bonus) {
        gainedCash *= 1.5;
        gainedAttention *= 1.5;
    }
    if (cashGain) cashGain->text = (bonus ? GameManagear::TranslateText("BonusIdleGain") : "") + PanelText();
    if (GameObject* panel = Panel()) panel->SetActive(true);
    awaitingPayment_ = true;
}

std::string IdleGain::PanelText() const {
    const std::string plus = "<color='lime'><b>+</b></color>";
    std::string text = GameManagear::TranslateText("IdleGainOffline") + "\n " + plus + " <color='orange'> " +
                       GameManagear::FormatNumber(gainedCash, false) + "</color>";
    text += " " + GameManagear::TranslateText("Cash") + "<color='lime'> #GwarCoin</color> \n " + plus +
            "<color='orange'> " + GameManagear::FormatNumber(gainedAttention, true) + " </color>";
    const std::string& nick = PlayerStats::Instance->characterNick;
    text += GameManagear::TranslateText("Attention") + " \n " +
            (nick.empty() ? std::string() : GameManagear::TranslateText(nick));
    const LocalDateTime today = engine().clock().LocalNow();
    text += "\n<size='34'>" + AwayLine() + "</size>";
    if (today.month == 12 && today.day == 24) text += "\n" + GameManagear::TranslateText("HaveNiceDay");
    return text;
}

std::string IdleGain::AwayLine() const {
    const std::string away = DurationText::Of(secondsAway_);
    if (timePass >= secondsAway_) return StringExtensions::LocalizeFill("UI_OfflineAwayPaid", {away});
    return StringExtensions::LocalizeFill("UI_OfflineAwayCapped", {away, DurationText::Of(timePass)});
}

void IdleGain::Close() {
    if (GameManagear::Instance && GameManagear::Instance->adLoadingIcon)
        GameManagear::Instance->adLoadingIcon->SetActive(false);
    if (GameObject* panel = Panel()) panel->SetActive(false);
    if (!awaitingPayment_ || !PlayerStats::Instance) return;
    // Paid once: closing the panel again, or another close control in the same frame, pays nothing more.
    awaitingPayment_ = false;
    PlayerStats::Instance->actualCash += gainedCash;
    PlayerStats::Instance->actualAttention += gainedAttention;
}

void IdleGain::RewardFromAd() {
    gainedAttention *= 2;
    Close();
    gainedAttention = 0;
    gainedCash = 0;
}
