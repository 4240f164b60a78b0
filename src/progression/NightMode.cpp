#include "progression/NightMode.h"

#include "shell/GameManagear.h"

bool NightMode::AnnouncementDue(const platform::LocalDateTime& now) {
    if (showedNightMode || now.hour != 1 || now.minute > 2) return false;
    showedNightMode = true;
    return true;
}

std::string NightMode::AnnouncementText(int remark) {
    return GameManagear::TranslateText("NightModeInformation") +
           GameManagear::TranslateText("NightModeEvent" + std::to_string(remark));
}

bool NightMode::NightListDue(const platform::LocalDateTime& now) {
    return IsNightHour(now.hour) && now.minute == 0 && now.second <= 1;
}

double NightMode::NightListPrize(const PlayerStatsInstance& record) {
    return record.actualAttenionIdleGain * static_cast<double>(record.idleAttentionBooster) * 1200.0;
}

std::string NightMode::NightListText(const std::string& user, int remark, double prize) {
    return GameManagear::TranslateText("NightList") + "\n<color='orange'>" + user + ": </color>" +
           GameManagear::TranslateText("NightModeCheck" + std::to_string(remark)) + "\n+ <color='orange'>" +
           GameManagear::FormatNumber(prize, true) + "</color>" + GameManagear::TranslateText("Attention");
}
