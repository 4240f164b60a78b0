#include "economy/IdleGain.h"

#include "economy/OfflineRules.h"
#include "economy/WorkHandle.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "shell/AmountLine.h"
#include "shell/DurationText.h"
#include "shell/GameManagear.h"
#include "shell/StringExtensions.h"
#include "state/PlayerStats.h"

using namespace platform;

IdleGain* IdleGain::Instance = nullptr;

void IdleGain::Awake() {
    Instance = this;
    // The callback holds a raw pointer to this component, so OnDestroy has to clear it before the
    // object is gone.
    PlayerStats::payTimeAway = [this] { GenerateIdle(); };
}

void IdleGain::Start() {
    GameObject* panel = Panel();
    // Looked up before GenerateIdle, so the first payment already has a text to fill.
    if (!cashGain && panel) cashGain = panel->GetComponentInChildren<Text>();
    GenerateIdle();
}

void IdleGain::OnDestroy() {
    // If a newer component has taken over Instance, the callback is its own too and must stay.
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

void IdleGain::GenerateIdle() {
    if (!PlayerStats::Instance) return;
    const int64_t clockSeenBefore = PlayerStats::Instance->savedCheatTime;  // the check moves it on
    if (GameManagear::Instance) GameManagear::Instance->CheckCheat();
    if (cashGain) cashGain->text.clear();

    PlayerStatsInstance& s = *PlayerStats::Instance;
    const int64_t now = GameManagear::GetActualTime();
    OfflineRules::Gain gain = OfflineRules::ForTimeAway(s, now, clockSeenBefore);
    timePass = gain.secondsPaid;
    shifts_ = {};
    gainedCash = 0;
    gainedAttention = 0;
    // Shifts are paid where the time away counts, with or without an idle gain (after a reset there is
    // none for a while).
    const bool away =
        gain.outcome == OfflineRules::Outcome::Paid || gain.outcome == OfflineRules::Outcome::NoIdleGain;
    if (WorkHandle* job = away ? WorkHandle::Repeating(scene()) : nullptr) {
        shiftsJob_ = job->workIndex;
        shifts_ = job->RepeatWhileAway(OfflineRules::PaidUntil(s, gain, now));
    }
    const bool paid = gain.outcome == OfflineRules::Outcome::Paid;
    if (!paid && shifts_.shifts == 0) return;
    secondsAway_ = gain.secondsAway;
    if (!paid) timePass = OfflineRules::CappedSeconds(gain.secondsAway, s.maxIdeGainDay);
    std::string text;
    if (paid) {
        // The draw is made at every payment, so the generator moves the same way whatever the rank.
        OfflineRules::ApplyBonus(gain, s, engine().random().Range(0, OfflineRules::kBonusDrawEnd));
        gainedCash = gain.cash;
        gainedAttention = gain.attention;
        if (gain.bonus) text = GameManagear::TranslateText("BonusIdleGain");
    }
    if (cashGain) cashGain->text = text + PanelText();
    if (GameObject* panel = Panel()) panel->SetActive(true);
    awaitingPayment_ = true;
}

std::string IdleGain::PanelText() const {
    std::string text;
    if (gainedCash > 0 || gainedAttention > 0) {
        text = GameManagear::TranslateText("IdleGainOffline");
        // Each gain on a line of its own; a gain of nothing is left out.
        if (std::string cash = AmountLine::Of(gainedCash, false, "Cash"); !cash.empty()) {
            const std::string tag = GameManagear::TranslateText("UI_CashTag");
            text += "\n" + cash + (tag.empty() ? "" : " <color='lime'>" + tag + "</color>");
        }
        text += AmountLine::Below({AmountLine::Of(gainedAttention, true, "Attention")});
        const std::string& nick = PlayerStats::Instance->characterNick;
        if (!nick.empty()) text += "\n" + GameManagear::TranslateText(nick);
    }
    if (shifts_.shifts > 0) text += (text.empty() ? "" : "\n") + ShiftsLine();
    const LocalDateTime today = engine().clock().LocalNow();
    // A little smaller than the message: 19 units of a size tag are 34 of the canvas.
    text += "\n<size='19'>" + AwayLine() + "</size>";
    if (today.month == 12 && today.day == 24) text += "\n" + GameManagear::TranslateText("HaveNiceDay");
    return text;
}

std::string IdleGain::ShiftsLine() const {
    const std::string job = GameManagear::TranslateText("UI_JobName" + std::to_string(shiftsJob_));
    std::string line = StringExtensions::LocalizeFill(
        std::string("UI_OfflineShifts") + DurationText::PluralForm(shifts_.shifts),
        {std::to_string(shifts_.shifts), job, GameManagear::FormatNumber(shifts_.cash, false)});
    // Without an idle gain (after a reset) the bonus is nothing: no "+0.00 attention".
    if (shifts_.attention > 0) {
        line += StringExtensions::LocalizeFill("UI_OfflineShiftsBonus",
                                               {GameManagear::FormatNumber(shifts_.attention, true)});
    }
    line = "<color='orange'>" + line + "</color>";
    if (shifts_.finished) line += "\n" + StringExtensions::LocalizeFill("UI_OfflineShiftsDone", {job});
    return line;
}

std::string IdleGain::AwayLine() const {
    std::string away = DurationText::Of(secondsAway_);
    // With a cap of one day, 100000 seconds away pay 86400, so the capped wording follows; 50000
    // seconds are paid in full and end here.
    if (timePass >= secondsAway_) return StringExtensions::LocalizeFill("UI_OfflineAwayPaid", {away});
    const std::string paid = DurationText::Of(timePass);
    // "1 day away, 1 day paid" would read as if the cap cut nothing: then the time away says the rest too.
    if (away == paid) away = DurationText::OfWithRest(secondsAway_);
    return StringExtensions::LocalizeFill("UI_OfflineAwayCapped", {away, paid});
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
    // Doubled before Close because Close pays whatever the field holds: 300 waiting becomes 600
    // paid. If nothing is waiting, Close adds nothing and the zeros below discard the amounts.
    gainedAttention *= 2;
    Close();
    gainedAttention = 0;
    gainedCash = 0;
}
