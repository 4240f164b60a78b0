#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The text without ASCII white space (space, tab, line breaks, form feed, vertical tab) at both ends.
std::string Trim(std::string_view text);

// The pieces between every separator: empty pieces stay, nothing is trimmed, so "a,,b" gives three
// pieces and "" gives one empty piece.
std::vector<std::string> Split(std::string_view text, char separator);

}  // namespace platform
