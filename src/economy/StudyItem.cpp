#include "economy/StudyItem.h"

#include "economy/ProgressInformation.h"
#include "services/AnalitycsManagear.h"
#include "shell/GameManagear.h"
#include "shell/Messages.h"
#include "state/PlayerStats.h"

namespace {

// The "+ amount unit" line under a study story.
std::string BoostLine(float amount, const char* closing, const char* unitKey) {
    return "\n <color='lime'><b>+</b></color> <color='orange'>" + GameManagear::FormatNumber(amount, true) +
           closing + " " + GameManagear::TranslateText(unitKey);
}

bool IsRecordIndex(int32_t index) {
    return index >= 0 && index < 25;
}

}  // namespace

int32_t StudyItem::Level() const {
    if (!PlayerStats::Instance || !IsRecordIndex(itemIndex)) return 0;
    return PlayerStats::Instance->studyProgress[static_cast<size_t>(itemIndex)];
}

bool StudyItem::CanBuy() const {
    if (!PlayerStats::Instance || !IsRecordIndex(itemIndex)) return false;
    const int32_t level = Level();
    if (level < 0 || level > maxLevel || static_cast<size_t>(level) >= BuyPrice.size()) return false;
    return PlayerStats::Instance->actualCash >= BuyPrice[static_cast<size_t>(level)];
}

void StudyItem::Study() {
    // The button only lets a purchase through when it is possible; a second press landing in the same
    // frame must not buy past the maximum or into debt, so the same test guards here.
    if (!CanBuy()) return;
    PlayerStatsInstance& s = *PlayerStats::Instance;
    const int32_t level = Level();
    const size_t at = static_cast<size_t>(level);

    s.actualCash -= BuyPrice[at];
    std::string text =
        GameManagear::TranslateText(std::to_string(itemIndex) + "StudyInformation" + std::to_string(level));
    if (!givedClickAttentionBoost.empty() && at < givedClickAttentionBoost.size()) {
        const float v = givedClickAttentionBoost[at];
        s.clickAttentionBooster = v + s.clickAttentionBooster;
        text += BoostLine(v, "</color>", "AttentionClickGainBoost");
    }
    if (!givedIdleAttentionBoost.empty() && at < givedIdleAttentionBoost.size()) {
        const float v = givedIdleAttentionBoost[at];
        s.idleAttentionBooster = v + s.idleAttentionBooster;
        text += BoostLine(v, "</color> ", "AttentionIdleGainBoost");
    }
    Messages::Show(text);
    s.studyProgress[static_cast<size_t>(itemIndex)] += 1;
    if (AnalitycsManagear::Instance) AnalitycsManagear::Instance->SendStudyAnalitycs(itemIndex);
}

void StudyItem::ShowProgress() {
    ProgressInformation::Show("StudyProgress", Level(), maxLevel + 1);
}

void StudyItem::Update() {
    const int32_t level = Level();
    const bool maxed = level > maxLevel;
    if (buy) buy->interactable = CanBuy();
    if (price) {
        if (maxed) {
            price->text = "MAX";
        } else if (static_cast<size_t>(level) < BuyPrice.size()) {
            price->text = GameManagear::FormatNumber(BuyPrice[static_cast<size_t>(level)], false);
        }
    }
    if (levelLabel) {
        levelLabel->text = GameManagear::TranslateText("UI_Level") + " " + std::to_string(level) + "/" +
                           std::to_string(maxLevel + 1);
    }
}
