#include "events/Decisions.h"

#include "platform/Compat.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Strings.h"
#include "shell/AmountLine.h"
#include "shell/GameManagear.h"
#include "shell/Messages.h"
#include "shell/PanelQueue.h"
#include "state/PlayerStats.h"

using namespace platform;

namespace {

std::string Translate(const std::string& key) {
    return GameManagear::TranslateText(key);
}

std::string DecisionKey(int32_t n) {
    return "Decision" + std::to_string(n);
}

// The amount at position index of a prize list; 0 (with a message for maintainers) when the list is
// shorter or the entry is not a number, so that a broken text never stops the series.
double AmountAt(const std::vector<std::string>& list, int32_t index, const std::string& key) {
    double value = 0;
    if (index >= 0 && static_cast<size_t>(index) < list.size() && Decisions::ParseAmount(list[index], value))
        return value;
    Log::Error("text " + key + ": entry " + std::to_string(index) + " is not an amount; counted as 0");
    return 0;
}

}  // namespace

bool Decisions::ParseAmount(const std::string& text, double& value) {
    std::string number = platform::Trim(text);
    if (number.empty()) return false;
    if (number[0] == '+') {
        number.erase(0, 1);
        if (number.empty() || number[0] == '+' || number[0] == '-') return false;
    }
    // Decimal notation only: no "inf", "nan" or hexadecimal.
    if (number.find_first_not_of("0123456789.eE+-") != std::string::npos) return false;
    double parsed = 0;
    const char* end = number.data() + number.size();
    auto [ptr, ec] = platform::DoubleFromChars(number.data(), end, parsed);
    if (ec != std::errc{} || ptr != end) return false;
    value = parsed;
    return true;
}

bool Decisions::ParseAmounts(const std::string& text, std::vector<double>& amounts) {
    amounts.clear();
    for (const std::string& entry : platform::Split(text, ',')) {
        double value = 0;
        if (!ParseAmount(entry, value)) return false;
        amounts.push_back(value);
    }
    return true;
}

bool Decisions::IsDecision(int32_t n) const {
    auto fits = [n](size_t size) { return static_cast<size_t>(n) < size; };
    return n >= 0 && n <= maxProgress && fits(attentionForDecision.size()) && fits(cashForDecision.size()) &&
           fits(maxYesText.size()) && fits(maxNoText.size());
}

void Decisions::Update() {
    if (GameManagear::Instance && GameManagear::Instance->guiActivated > 0) return;
    // The panels of the start come first.
    if (PanelQueue::Waiting()) return;
    // Not under a tapping finger: the offer waits until the player has stopped for a moment.
    const double lastTap = scene().lastPointerDownTime();
    if (lastTap >= 0 && engine().time().unscaledTime - lastTap < kTapQuietSeconds) return;
    const PlayerStatsInstance& s = *PlayerStats::Instance;
    const int32_t n = s.actualDecision;
    if (!IsDecision(n) || decisionColdDown) return;
    if (s.actualAttention >= attentionForDecision[n] && s.actualCash >= cashForDecision[n]) {
        if (decisionPanel) decisionPanel->SetActive(true);
        if (decision) decision->text = Translate(DecisionKey(n));
    }
}

void Decisions::TakeDecision(const std::string& decisionName) {
    const int32_t n = PlayerStats::Instance->actualDecision;
    // Only the two answers exist: anything else would pay from texts that do not exist and skip the
    // decision without telling its outcome.
    if ((decisionName != "Yes" && decisionName != "No") || !IsDecision(n)) return;

    decisionColdDown = true;
    StartCoroutine(WaitForShowDecision());
    decisionValue = decisionName;
    if (decisionPanel) decisionPanel->SetActive(false);

    // A count of 0 or 1 always gives outcome 0.
    const int32_t outcomes = decisionName == "Yes" ? maxYesText[n] : maxNoText[n];
    randomDecisionIndex = engine().random().Range(0, outcomes);
    Messages::Show(Translate(DecisionKey(n) + decisionName + std::to_string(randomDecisionIndex)));

    GivePrizes();
    ++PlayerStats::Instance->actualDecision;
}

void Decisions::GivePrizes() {
    const std::string prefix = DecisionKey(PlayerStats::Instance->actualDecision) + decisionValue;
    const std::string attentionKey = prefix + "PrizeAttention";
    const std::string cashKey = prefix + "PrizeCash";
    attentionChangeIndex = platform::Split(Translate(attentionKey), ',');
    cashChangeIndex = platform::Split(Translate(cashKey), ',');
    const double attention = AmountAt(attentionChangeIndex, randomDecisionIndex, attentionKey);
    const double cash = AmountAt(cashChangeIndex, randomDecisionIndex, cashKey);

    // A gain after a plus, a loss after a minus in red; an amount of zero is left out, and an outcome
    // that pays nothing has no prize line at all.
    Messages::Append(
        AmountLine::Below({AmountLine::Of(attention, true, "Attention"), AmountLine::Of(cash, false, "Cash")}));
    PlayerStatsInstance& s = *PlayerStats::Instance;
    s.actualCash += cash;
    s.actualAttention += attention;
}

Routine Decisions::WaitForShowDecision() {
    co_await WaitForSeconds{kPauseSeconds};
    decisionColdDown = false;
}
