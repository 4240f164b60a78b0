#pragma once

#include <string>

// Text lookup as a free function, for code that reads better with it.
class StringExtensions {
  public:
    static std::string Localize(const std::string& key);
};
