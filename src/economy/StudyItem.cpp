#include "economy/StudyItem.h"

#include "economy/ProgressInformation.h"
#include "services/AnalitycsManagear.h"
#include "shell/AmountLine.h"
#include "shell/GameManagear.h"
#include "shell/ShortNotice.h"
#include "shell/StringExtensions.h"
#include "state/PlayerStats.h"

namespace {

// "+ 0.10 click booster" under a study story.
std::string BoostLine(float amount, const char* unitKey) {
    return AmountLine::Of(amount, true, unitKey);
}

}  // namespace

StudyRules::Course StudyItem::AsCourse() const {
    // The course refers to the component's vectors through spans and copies no entries, so it must
    // not be kept beyond a change to those vectors.
    return {itemIndex, maxLevel, BuyPrice, givedClickAttentionBoost, givedIdleAttentionBoost};
}

int32_t StudyItem::Level() const {
    return PlayerStats::Instance ? StudyRules::Level(*PlayerStats::Instance, itemIndex) : 0;
}

bool StudyItem::CanBuy() const {
    return PlayerStats::Instance && StudyRules::CanBuy(*PlayerStats::Instance, AsCourse());
}

void StudyItem::Study() {
    // The button only lets a purchase through when it is possible; a second press landing in the same
    // frame must not buy past the maximum or into debt, so the rule tests again.
    if (!PlayerStats::Instance) return;
    const StudyRules::Purchase bought = StudyRules::Buy(*PlayerStats::Instance, AsCourse());
    if (bought.outcome != StudyRules::Outcome::Bought) return;
    // Told in a notice that goes by itself, so buying five courses takes five presses.
    std::string text = GameManagear::TranslateText(std::to_string(itemIndex) + "StudyInformation" +
                                                   std::to_string(bought.levelBefore));
    text += AmountLine::Below({bought.raisedClick ? BoostLine(bought.clickBoost, "AttentionClickGainBoost") : "",
                               bought.raisedIdle ? BoostLine(bought.idleBoost, "AttentionIdleGainBoost") : ""});
    ShortNotice::Post(text);
    if (AnalitycsManagear::Instance) AnalitycsManagear::Instance->SendStudyAnalitycs(itemIndex);
}

void StudyItem::ShowProgress() {
    const std::string i = std::to_string(itemIndex);
    const int32_t level = Level();
    // What the course does, then what its next level costs and adds, or that none is left.
    std::string details;
    const auto next = static_cast<size_t>(level);
    if (level > maxLevel || next >= BuyPrice.size()) {
        details = StringExtensions::Lines({GameManagear::TranslateText("UI_StudyDesc" + i),
                                           GameManagear::TranslateText("UI_StudyAllLevels")});
    } else {
        auto boost = [next](const std::vector<float>& boosts, const char* unitKey) {
            return next < boosts.size() ? BoostLine(boosts[next], unitKey) : "";
        };
        details = StringExtensions::Lines(
            {GameManagear::TranslateText("UI_StudyDesc" + i),
             // The course's last level says so, as nothing comes after it.
             StringExtensions::LocalizeFill(
                 level == maxLevel ? "UI_StudyLastLevel" : "UI_StudyNextLevel",
                 {std::to_string(level + 1), GameManagear::FormatNumber(BuyPrice[next], false)}),
             boost(givedClickAttentionBoost, "AttentionClickGainBoost"),
             boost(givedIdleAttentionBoost, "AttentionIdleGainBoost")});
    }
    ProgressInformation::Show("StudyProgress", level, maxLevel + 1, "UI_StudyName" + i, details);
}

void StudyItem::Update() {
    const int32_t level = Level();
    // The comparison is strict because maxLevel itself can still be bought: with a maxLevel of 4,
    // level 4 shows a price and level 5 shows "MAX".
    const bool maxed = level > maxLevel;
    if (buy) buy->interactable = CanBuy();
    if (price) {
        if (maxed) {
            price->text = "MAX";
        } else if (static_cast<size_t>(level) < BuyPrice.size()) {
            // A level below the end that has no price entry leaves the previous text in place.
            price->text = GameManagear::FormatNumber(BuyPrice[static_cast<size_t>(level)], false);
        }
    }
    if (levelLabel) {
        levelLabel->text = GameManagear::TranslateText("UI_Level") + " " + std::to_string(level) + "/" +
                           std::to_string(maxLevel + 1);
    }
}
