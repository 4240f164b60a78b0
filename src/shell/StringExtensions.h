#pragma once

#include <string>
#include <string_view>

// Text lookup as a free function, for code that reads better with it, and small text helpers.
class StringExtensions {
  public:
    static std::string Localize(const std::string& key);
    // The text without ASCII white space at both ends.
    static std::string Trim(std::string_view text);
};
