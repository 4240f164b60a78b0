/*
 * Connects the prestige panel to PrestigeRules: it shows the cost and requirements, enables the
 * button, and carries out the reset. Update compares the record with the values last shown and, on
 * a change, runs ComputeCost before ShowTexts, because the texts read the stored prestigeCost.
 * ResetIndex gives the d that selects the row of the panel's arrays, and -1 stands for no reset to
 * show. DoPrestige applies the reset and then refreshes the statistics, while StartTip works out
 * its own cost and does not depend on the panel.
 */
#include "economy/PrestigeSystem.h"

#include <algorithm>

#include "economy/ShopRules.h"
#include "economy/WorkRules.h"
#include "platform/Engine.h"
#include "progression/Statistics.h"
#include "services/RateOpenAndroid.h"
#include "shell/GameManagear.h"
#include "shell/StringExtensions.h"
#include "state/PlayerStats.h"

using namespace platform;
using Outcome = PrestigeRules::Outcome;

namespace {

// The colours of a met requirement and of what is still missing, readable on the panel's light paper.
constexpr const char* kMetColor = "#2e7d32";
constexpr const char* kMissingColor = "#c0392b";

}  // namespace

double PrestigeSystem::PrestigeCost(double idleGain, float idleBooster) {
    return PrestigeRules::Cost(idleGain, idleBooster);
}

// The values are matched to Table by position, so their order must follow its fields; raisedGains
// and shopMultipler are both lists of floats, and swapping them would still compile. The table
// holds spans, not copies, so it is built afresh for each call and must not outlive the arrays.
PrestigeRules::Table PrestigeSystem::AsTable() const {
    return {givedMaxLevels, maxBasicShopUpgrade, maxDeletedAccounts, raisedGains,
            shopItems,      shopMultipler,       workIndex,          workProgress};
}

// Without a record this gives -1, the same as when no reset is possible, so callers need just one
// test.
int32_t PrestigeSystem::ResetIndex() const {
    return PlayerStats::Instance ? PrestigeRules::ResetIndex(*PlayerStats::Instance, AsTable()) : -1;
}

bool PrestigeSystem::CheckPrestigeShopRequiments() const {
    return PlayerStats::Instance && PrestigeRules::ShopRequirementMet(*PlayerStats::Instance, AsTable());
}

bool PrestigeSystem::WorkRequirementMet() const {
    return PlayerStats::Instance && PrestigeRules::WorkRequirementMet(*PlayerStats::Instance, AsTable());
}

void PrestigeSystem::OnEnable() {
    ComputeCost();
}

// Refreshes the stored cost and the button together, so the button is judged by the same cost that
// ShowCost prints.
void PrestigeSystem::ComputeCost() {
    if (!PlayerStats::Instance) return;
    const PlayerStatsInstance& s = *PlayerStats::Instance;
    prestigeCost = PrestigeRules::Cost(s);
    if (prestige)
        prestige->interactable = PrestigeRules::Check(s, AsTable(), prestigeCost) == Outcome::Allowed;
}

// Gathers the values the panel's display is compared by. A new input to the cost, the requirements
// or the texts has to be added here too, or Update will not notice when it changes. The
// localization revision is included so that a change of language redraws the texts. Needs a
// record.
PrestigeSystem::Basis PrestigeSystem::CurrentBasis() const {
    const PlayerStatsInstance& s = *PlayerStats::Instance;
    return {s.actualAttention, s.actualAttenionIdleGain,          s.idleAttentionBooster,
            s.deletedAccounts, s.givedMaxUpgradeLevels,           s.shopProgress,
            s.workProgress,    engine().localization().revision()};
}

void PrestigeSystem::Update() {
    if (!PlayerStats::Instance || CurrentBasis() == shown_) return;
    ComputeCost();
    ShowTexts();
}

void PrestigeSystem::ShowPrestigePanel() {
    if (prestigePanel) prestigePanel->SetActive(true);
    ShowTexts();
}

void PrestigeSystem::ShowTexts() {
    // Remembered at the start of the redraw, so Update stays idle until one of these values
    // changes again.
    if (PlayerStats::Instance) shown_ = CurrentBasis();
    // The general text goes in first and is replaced below only when the shop or the job is what
    // is missing.
    if (prestigeInformation) prestigeInformation->text = GameManagear::TranslateText("PrestigeInformation");
    ShowCost();
    ShowRequirements(ResetIndex());
    if (!PlayerStats::Instance || !prestigeInformation) return;
    // A lack of attention has no message of its own: the player compares the cost shown.
    switch (PrestigeRules::Check(*PlayerStats::Instance, AsTable(), prestigeCost)) {
        case Outcome::ShopNotMaxed:
            prestigeInformation->text = GameManagear::TranslateText("PrestigeShopInformation");
            break;
        case Outcome::WorkMissing:
            prestigeInformation->text = GameManagear::TranslateText("PrestigeWorkInformation");
            break;
        default:
            break;
    }
}

void PrestigeSystem::ShowCost() {
    // Without any idle gain the cost is nothing yet; "0.00" would read as a free reset.
    if (prestigeAttentionPrice) {
        prestigeAttentionPrice->text = prestigeCost > 0 ? GameManagear::FormatNumber(prestigeCost, true)
                                                        : GameManagear::TranslateText("UI_PrestigeCostGrows");
    }
    if (!prestigeAttentionMissing) return;
    // Only while a reset is still to come: at the limit no attention is missing for anything.
    const double missing = ResetIndex() >= 0 ? prestigeCost - PlayerStats::Instance->actualAttention : 0;
    // With a cost of 1000 and 400 held this shows 600 to go; from 1000 on the text is emptied,
    // which also removes an earlier amount.
    prestigeAttentionMissing->text =
        missing > 0 ? StringExtensions::LocalizeFill("UI_PrestigeCostToGo",
                                                     {GameManagear::FormatNumber(missing, true)})
                    : std::string();
}

// Expects d from ResetIndex: a d of 0 or more means that a record exists and the arrays cover it,
// so shopItems, workIndex and workProgress are read at d without a further check. With -1 the item
// and job lines are hidden.
void PrestigeSystem::ShowRequirements(int32_t d) {
    // Met in green with a tick; what is missing keeps the ink, with its numbers in red.
    auto line = [](bool met, const std::string& what, const std::string& progress) {
        return met ? "<color='" + std::string(kMetColor) + "'>✓ " + what + "  " + progress + "</color>"
                   : what + "  <color='" + std::string(kMissingColor) + "'>" + progress + "</color>";
    };
    auto fraction = [](int64_t done, int64_t wanted) {
        return std::to_string(done) + "/" + std::to_string(wanted);
    };
    const bool shown = d >= 0;
    // A negative count becomes 0 before the cast, which would otherwise turn it into a huge
    // unsigned number.
    const size_t asked = shown ? static_cast<size_t>(std::max(0, shopItems[d])) : 0;
    int32_t maxed = 0;
    // Runs over the longer of the two lists. With 5 items asked and 7 labels, the last two labels
    // are hidden; with 5 asked and 3 labels, items 3 and 4 still count towards maxed although they
    // have no line.
    for (size_t i = 0; i < std::max(asked, itemRequirements.size()); ++i) {
        Text* label = i < itemRequirements.size() ? itemRequirements[i] : nullptr;
        // The test against asked has to come first: without a record asked is 0, so the record is
        // not touched.
        const bool known =
            i < asked && i < maxBasicShopUpgrade.size() && i < PlayerStats::Instance->shopProgress.size();
        if (label) label->gameObject().SetActive(known);
        if (!known) continue;
        const PlayerStatsInstance& s = *PlayerStats::Instance;
        const int64_t level = s.shopProgress[i];
        const int64_t maximum = ShopRules::MaxLevelInForce(s, maxBasicShopUpgrade[i]);
        if (level >= maximum) ++maxed;
        if (label) {
            // The level is cut to the maximum for display, so level 12 of 10 reads 10/10.
            label->text =
                line(level >= maximum, GameManagear::TranslateText("UI_ShopItemName" + std::to_string(i)),
                     fraction(std::min(level, maximum), maximum));
        }
    }
    if (shopRequirement) {
        // At the limit the heading says that there is nothing left to delete.
        const bool allDone =
            !shown && PlayerStats::Instance && PlayerStats::Instance->deletedAccounts >= maxDeletedAccounts;
        // The heading has three states: the count while a reset is to come, the closing text at
        // the limit, and hidden when d is -1 for another reason.
        shopRequirement->gameObject().SetActive(shown || allDone);
        if (allDone) shopRequirement->text = GameManagear::TranslateText("UI_PrestigeAllDone");
        if (shown) {
            // Has to follow the loop, since maxed is complete only then.
            shopRequirement->text =
                "<b>" +
                StringExtensions::LocalizeFill("UI_PrestigeNeedItems",
                                               {std::to_string(maxed), std::to_string(asked)}) +
                "</b>";
        }
    }
    if (workRequirement) {
        workRequirement->gameObject().SetActive(shown);
        if (shown) {
            const int32_t job = workIndex[d];
            // A job number outside workProgress counts as done 0 times instead of reading past the
            // end.
            const int64_t done =
                job >= 0 && static_cast<size_t>(job) < PlayerStats::Instance->workProgress.size()
                    ? PlayerStats::Instance->workProgress[job]
                    : 0;
            // The count is cut to what is asked, so 14 shifts of 10 are given as 10 and 10. The
            // explicit int64_t lets std::min compare values of different widths.
            workRequirement->text =
                "<b>" + GameManagear::TranslateText("UI_PrestigeNeedJob") + "</b> " +
                line(WorkRequirementMet(), GameManagear::TranslateText("UI_JobName" + std::to_string(job)),
                     StringExtensions::LocalizeFill("UI_PrestigeShifts",
                                                    {std::to_string(std::min<int64_t>(done, workProgress[d])),
                                                     std::to_string(workProgress[d])}));
        }
    }
}

// Describes the reset that would come next, so it has to be built before DoPrestige: the reset
// raises deletedAccounts and with it d. When no reset is possible the line with the gains is left
// out.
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

// Reset checks only that ResetIndex allows it. The shop, job and attention conditions rest on the
// button that ComputeCost enables, so any other caller must run PrestigeRules::Check first.
void PrestigeSystem::DoPrestige() {
    if (!PlayerStats::Instance || !PrestigeRules::Reset(*PlayerStats::Instance, AsTable())) return;
    // Turned off at once, without waiting for the next Update to see the changed record and judge
    // the button again.
    if (prestige) prestige->interactable = false;

    if (prestigePanel) prestigePanel->SetActive(false);
    // Skipped until the statistics panel has been shown once: it fills itself when it next opens.
    if (Statistics::Instance) Statistics::Instance->SetStatisticInformations();
    if (PlayerStats::Instance->ratedGame != 2 && RateOpenAndroid::Instance)
        RateOpenAndroid::Instance->OpenRateAndroidPanel();
}

// Needs a record. The cost is worked out here because prestigeCost is refreshed only by
// ComputeCost and may be out of date when the tip is asked for.
std::string PrestigeSystem::StartTip() const {
    // The tip invites to the reset only when it can be done; until then it names the first thing missing.
    const PlayerStatsInstance& s = *PlayerStats::Instance;
    const PrestigeRules::Table table = AsTable();
    const int32_t d = PrestigeRules::ResetIndex(s, table);
    if (d < 0) return "";
    using Outcome = PrestigeRules::Outcome;
    const double cost = PrestigeRules::Cost(s);
    switch (PrestigeRules::Check(s, table, cost)) {
        case Outcome::Allowed:
            return GameManagear::TranslateText("PrestigeTip");
        case Outcome::ShopNotMaxed:
            // Indexing by d is within range here, as the negative case has already returned.
            return StringExtensions::LocalizeFill("PrestigeTipShop", {std::to_string(table.shopItems[d])});
        case Outcome::WorkMissing: {
            const int32_t job = table.workIndex[d];
            return StringExtensions::LocalizeFill(
                "PrestigeTipWork",
                {GameManagear::TranslateText("UI_JobName" + std::to_string(job)),
                 std::to_string(WorkRules::Progress(s, job)), std::to_string(table.workProgress[d])});
        }
        case Outcome::TooLittleAttention:
            // This outcome means that the cost exceeds the attention held, so the difference is
            // above 0.
            return StringExtensions::LocalizeFill(
                "PrestigeTipAttention", {GameManagear::FormatNumber(cost - s.actualAttention, true)});
        case Outcome::LimitReached:
            break;
    }
    return "";
}
