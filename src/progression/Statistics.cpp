#include "progression/Statistics.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "platform/Engine.h"
#include "shell/GameManagear.h"
#include "state/PlayerStats.h"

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

std::string Statistics::FixedPoint(double value, std::string_view decimalSeparator) {
    if (!std::isfinite(value)) return "0";
    int exponent = 0;
    const double fraction = std::frexp(std::fabs(value), &exponent);  // |value| = fraction × 2^exponent
    const auto mantissa = static_cast<uint64_t>(std::ldexp(fraction, 53));
    const int shift = 53 - exponent;  // |value| = mantissa × 2^-shift
    std::string text;
    if (shift <= 0) {
        // A whole number (2^53 or more): the C library writes its exact digits.
        char digits[400];
        std::snprintf(digits, sizeof digits, "%.0f", std::fabs(value));
        text = (value < 0 ? "-" : "") + std::string(digits) + std::string(decimalSeparator) + "00";
        return text;
    }
    uint64_t hundredths = 0;
    if (shift < 62) {                            // from 62 on, |value| × 100 is below one half
        const uint64_t scaled = mantissa * 100;  // below 2^60
        const uint64_t rest = scaled & ((uint64_t{1} << shift) - 1);
        hundredths = (scaled >> shift) + (rest >= (uint64_t{1} << (shift - 1)) ? 1 : 0);
    }
    if (value < 0 && hundredths != 0) text += '-';
    text += std::to_string(hundredths / 100);
    text += decimalSeparator;
    text += static_cast<char>('0' + hundredths % 100 / 10);
    text += static_cast<char>('0' + hundredths % 10);
    return text;
}

void Statistics::SetStatisticInformations() {
    if (!PlayerStats::Instance) return;
    const PlayerStatsInstance& s = *PlayerStats::Instance;
    const std::string separator = engine().localization().DecimalSeparator();
    std::array<std::string, 7> texts = {
        GameManagear::TranslateText("RankName" + std::to_string(s.actualRank)),
        FixedPoint(s.actualCashIdleGain, separator) + kPerSecond,
        Attention(s.actualAttenionIdleGain) + kPerSecond,
        Attention(s.actualAttentionClickGain) + kPerClick,
        Attention(static_cast<double>(s.clickAttentionBooster)) + kTimes,
        Attention(static_cast<double>(s.idleAttentionBooster)) + kTimes,
        s.characterNick,
    };
    if (s.studyProgress[9] > 0) {
        // What the one-second tick pays with the click bot; the boosters add in single precision.
        const float boosters = s.idleAttentionBooster + s.clickAttentionBooster;
        texts[2] =
            Attention((s.actualAttenionIdleGain + s.actualAttentionClickGain) * boosters * 1.5) + kPerSecond;
        texts[3] = Attention(0) + kPerClick;
    }
    for (size_t i = 0; i < statstic.size(); ++i) {
        if (statstic[i]) statstic[i]->text = texts[i];
    }
}

void Statistics::ShowLennyPanel() {
    if (lennyPanel) lennyPanel->SetActive(true);
}
