/*
 * Turns a localized title and two counts into one rich-text string and passes it to the message
 * panel; the counts are printed as given, so done may exceed total.
 */
#include "economy/ProgressInformation.h"

#include "shell/GameManagear.h"
#include "shell/Messages.h"

std::string ProgressInformation::Text(const std::string& titleKey, int32_t done, int32_t total) {
    return "<size='25'><color='orange'>" + GameManagear::TranslateText(titleKey) + "</color> \n" +
           "<color='green'>" + std::to_string(done) + "</color> /<color='red'>" + std::to_string(total) +
           "</color> </size>";
}

void ProgressInformation::Show(const std::string& titleKey, int32_t done, int32_t total) {
    Messages::Show(Text(titleKey, done, total), Messages::Panel::GainInformation);
}
