#include "progression/Statistics.h"

#include "platform/Engine.h"
#include "shell/GameManagear.h"
#include "state/ItemRoles.h"
#include "state/PlayerStats.h"
#include "state/TickRules.h"

using namespace platform;

Statistics* Statistics::Instance = nullptr;

namespace {

const char* const kPerSecond = " <size='10'>/s</size>";
const char* const kPerClick = " <size='10'>/c</size>";
const char* const kTimes = "<size='12'>X</size>";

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
    if (Instance == this) Instance = nullptr;
}

void Statistics::SetStatisticInformations() {
    if (!PlayerStats::Instance) return;
    const PlayerStatsInstance& s = *PlayerStats::Instance;
    std::array<std::string, 7> texts = {
        GameManagear::TranslateText("RankName" + std::to_string(s.actualRank)),
        // Cash per second without "$", in the same short form as the rest, never all its digits.
        Attention(s.actualCashIdleGain) + kPerSecond,
        Attention(s.actualAttenionIdleGain) + kPerSecond,
        Attention(s.actualAttentionClickGain) + kPerClick,
        Attention(static_cast<double>(s.clickAttentionBooster)) + kTimes,
        Attention(static_cast<double>(s.idleAttentionBooster)) + kTimes,
        s.characterNick,
    };
    if (s.studyProgress[ItemRoles::kClickBotCourse] > 0) {
        // What the one-second tick pays with the click bot.
        texts[2] = Attention(TickRules::AttentionPerSecond(s)) + kPerSecond;
        texts[3] = Attention(0) + kPerClick;
    }
    for (size_t i = 0; i < statstic.size(); ++i) {
        if (statstic[i]) statstic[i]->text = texts[i];
    }
}

void Statistics::ShowLennyPanel() {
    if (lennyPanel) lennyPanel->SetActive(true);
}
