#include "progression/Statistics.h"

#include "platform/Engine.h"
#include "shell/GameManagear.h"
#include "state/ItemRoles.h"
#include "state/PlayerStats.h"
#include "state/TickRules.h"

using namespace platform;

Statistics* Statistics::Instance = nullptr;

namespace {

// The units after a figure: smaller than it, yet readable on a phone (a size tag of 14 is 25 canvas pixels).
const char* const kPerSecond = " <size='14'>/s</size>";
const char* const kPerClick = " <size='14'>/c</size>";
const char* const kTimes = "<size='14'>\u00d7</size>";

std::string Attention(double amount) {
    return GameManagear::FormatNumber(amount, true);
}

}  // namespace

void Statistics::Awake() {
    Instance = this;
}

void Statistics::OnEnable() {
    SetStatisticInformations();
}

void Statistics::OnDestroy() {
    // Clears the pointer only if it still names this object, so one set later by another panel
    // survives.
    if (Instance == this) Instance = nullptr;
}

void Statistics::SetStatisticInformations() {
    if (!PlayerStats::Instance) return;
    const PlayerStatsInstance& s = *PlayerStats::Instance;
    std::array<std::string, 7> texts = {
        GameManagear::TranslateText("RankName" + std::to_string(s.actualRank)),
        // Cash per second without "$", in the same short form as the rest, never all its digits.
        // The figures the counters show: with the boosters (and a press with tonight's factor).
        Attention(TickRules::CashPerSecond(s)) + kPerSecond,
        Attention(TickRules::AttentionPerSecond(s)) + kPerSecond,
        Attention(s.actualAttentionClickGain * s.nightClickMultipler * s.clickAttentionBooster) + kPerClick,
        Attention(static_cast<double>(s.clickAttentionBooster)) + kTimes,
        Attention(static_cast<double>(s.idleAttentionBooster)) + kTimes,
        s.characterNick,
    };
    if (s.studyProgress[ItemRoles::kClickBotCourse] > 0) {
        // With the click bot the tick pays for the presses.
        texts[3] = Attention(0) + kPerClick;
    }
    for (size_t i = 0; i < statstic.size(); ++i) {
        if (statstic[i]) statstic[i]->text = texts[i];
    }
}

void Statistics::ShowLennyPanel() {
    if (lennyPanel) lennyPanel->SetActive(true);
}
