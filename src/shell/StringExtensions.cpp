/*
 * Turns translation keys into display text: Localize asks GameManagear for the text, and
 * LocalizeFill and Heading build on its result. Fill and JoinNonEmpty work only on the strings
 * they are given, and no state is kept between calls.
 */
#include "shell/StringExtensions.h"

#include "shell/GameManagear.h"

std::string StringExtensions::Localize(const std::string& key) {
    return GameManagear::TranslateText(key);
}

std::string StringExtensions::Fill(std::string_view text, std::initializer_list<std::string> values) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const size_t close = text[i] == '{' ? text.find('}', i + 1) : std::string_view::npos;
        // At most two digits may stand between the braces, which keeps stoi within range: in
        // "{12}" close - i is 3, while "{123}" gives 4 and stays as text.
        if (close != std::string_view::npos && close > i + 1 && close - i <= 3) {
            const std::string_view digits = text.substr(i + 1, close - i - 1);
            if (digits.find_first_not_of("0123456789") == std::string_view::npos) {
                const size_t index = static_cast<size_t>(std::stoi(std::string(digits)));
                if (index < values.size()) {
                    out += *(values.begin() + index);
                    // The loop goes on after the closing brace, and the inserted value is not
                    // scanned, so a "{1}" inside it stays as it is.
                    i = close;
                    continue;
                }
            }
        }
        out += text[i];
    }
    return out;
}

std::string StringExtensions::LocalizeFill(const std::string& key,
                                           std::initializer_list<std::string> values) {
    return Fill(Localize(key), values);
}

std::string StringExtensions::Lines(std::initializer_list<std::string> lines) {
    return JoinNonEmpty(lines, '\n');
}

std::string StringExtensions::JoinNonEmpty(std::initializer_list<std::string> parts, char separator) {
    std::string out;
    for (const std::string& part : parts) {
        if (part.empty()) continue;
        if (!out.empty()) out += separator;
        out += part;
    }
    return out;
}

std::string StringExtensions::Heading(const std::string& key) {
    const std::string text = Localize(key);
    return text.empty() ? text : "<b>" + text + "</b>";
}
