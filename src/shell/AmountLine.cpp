/*
 * Builds the coloured text for gains and losses. An amount that shows as zero becomes an empty
 * string, which Join drops, so Below adds its line break only when some part is left.
 */
#include "shell/AmountLine.h"

#include <cmath>

#include "platform/Strings.h"
#include "shell/GameManagear.h"
#include "shell/StringExtensions.h"

std::string AmountLine::WithSuffix(double amount, bool nonCash, const std::string& suffix,
                                   const std::string& unitKey) {
    // Formatted without its sign, which the branches below write: -500 gives a red "-" before the
    // text for 500.
    const std::string shown = GameManagear::FormatNumber(std::fabs(amount), nonCash);
    // Compares the formatted texts, so an amount too small for the short form counts as zero. NaN
    // and infinity also give an empty string.
    if (!std::isfinite(amount) || shown == GameManagear::FormatNumber(0, nonCash)) return "";
    // The unit's text may come with spaces around it; one space parts it from the amount.
    const std::string unit = unitKey.empty() ? "" : " " + platform::Trim(GameManagear::TranslateText(unitKey));
    if (amount < 0) {
        const std::string red = std::string("<color='") + kLossColor + "'>";
        return red + "<b>-</b> " + shown + suffix + unit + "</color>";
    }
    return "<color='lime'><b>+</b></color> <color='orange'>" + shown + suffix + unit + "</color>";
}

std::string AmountLine::Of(double amount, bool nonCash, const std::string& unitKey) {
    return WithSuffix(amount, nonCash, "", unitKey);
}

std::string AmountLine::Join(std::initializer_list<std::string> parts) {
    return StringExtensions::JoinNonEmpty(parts, ' ');
}

std::string AmountLine::Below(std::initializer_list<std::string> parts) {
    std::string line = Join(parts);
    return line.empty() ? "" : "\n" + line;
}
