/*
 * Formats a progress count as rich text and passes it, stacked with a heading and details, to the
 * shared message panel.
 */
#include "economy/ProgressInformation.h"

#include "shell/GameManagear.h"
#include "shell/Messages.h"
#include "shell/StringExtensions.h"

// The counts are not clamped or checked: 3 and 10 read "3 /10", and done may exceed total.
std::string ProgressInformation::Text(const std::string& titleKey, int32_t done, int32_t total) {
    return "<size='25'><color='orange'>" + GameManagear::TranslateText(titleKey) + "</color> \n" +
           "<color='green'>" + std::to_string(done) + "</color> /<color='red'>" + std::to_string(total) +
           "</color> </size>";
}

void ProgressInformation::Show(const std::string& titleKey, int32_t done, int32_t total,
                               const std::string& nameKey, const std::string& details) {
    // Only the two keys are looked up; details must arrive already translated.
    Messages::Show(
        StringExtensions::Lines({StringExtensions::Heading(nameKey), Text(titleKey, done, total), details}),
        Messages::Panel::GainInformation);
}
