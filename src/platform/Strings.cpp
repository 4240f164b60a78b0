/*
 * Turns borrowed text views into strings that own their characters.
 */
#include "platform/Strings.h"

namespace platform {

std::string Trim(std::string_view text) {
    constexpr std::string_view space = " \t\r\n\f\v";
    const size_t first = text.find_first_not_of(space);
    if (first == std::string_view::npos) return "";
    // Both searches give indexes, hence the + 1: " ab " has first 1 and last 2, so length 2.
    return std::string(text.substr(first, text.find_last_not_of(space) - first + 1));
}

std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t found = text.find(separator, start);
        parts.emplace_back(
            text.substr(start, found == std::string_view::npos ? std::string_view::npos : found - start));
        // The piece is stored before this test, so "a," ends with an empty piece.
        if (found == std::string_view::npos) break;
        start = found + 1;
    }
    return parts;
}

}  // namespace platform
