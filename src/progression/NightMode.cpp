/*
 * Joins translated fragments into the night texts and limits the announcement to one per launch,
 * leaving the time test to NightRules.
 */
#include "progression/NightMode.h"

#include "progression/NightRules.h"
#include "shell/AmountLine.h"
#include "shell/GameManagear.h"

// A true answer uses up the announcement, so ask only when it can be shown at once.
bool NightMode::AnnouncementDue(const platform::LocalDateTime& now) {
    if (!NightRules::AnnouncementDue(now, showedNightMode)) return false;
    showedNightMode = true;
    return true;
}

std::string NightMode::AnnouncementText(int remark) {
    return GameManagear::TranslateText("NightModeInformation") +
           GameManagear::TranslateText("NightModeEvent" + std::to_string(remark));
}

// Only words the prize; nothing is credited here.
std::string NightMode::NightListText(const std::string& user, int remark, double prize) {
    return GameManagear::TranslateText("NightList") + "\n<color='orange'>" + user + ": </color>" +
           GameManagear::TranslateText("NightModeCheck" + std::to_string(remark)) +
           AmountLine::Below({AmountLine::Of(prize, true, "Attention")});
}
