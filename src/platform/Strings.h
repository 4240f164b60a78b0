#pragma once

#include <string>
#include <string_view>

namespace platform {

// The text without ASCII white space (space, tab, line breaks, form feed, vertical tab) at both ends.
std::string Trim(std::string_view text);

}  // namespace platform
