/*
 * Settles the language from the stored setting, the device or English, in that order.
 */
#include "shell/LanguageChoice.h"

#include <string>

namespace LanguageChoice {

void Apply(platform::Localization& localization, platform::Settings& settings, PlayerStatsInstance& record) {
    std::string stored = settings.GetString("language");
    if (!stored.empty()) {
        record.gameLanguage = stored;
        localization.SetLanguage(stored);
        return;
    }
    std::string device = localization.DeviceLanguage();
    if (!localization.HasLanguage(device)) {
        // The setting stays empty, so the next call tries the device language again.
        localization.SetLanguage("en");
        return;
    }
    localization.SetLanguage(device);
    // Read after SetLanguage, so the record and the setting hold localization's own code, not the
    // device string.
    record.gameLanguage = localization.CurrentCode();
    settings.SetString("language", localization.CurrentCode());
}

}  // namespace LanguageChoice
