#pragma once

#include <string>

// Lower-casing of UTF-8 text for the letters players type in nicks and city names: ASCII, Latin-1
// (À..Þ) and Latin Extended-A, which holds every Polish capital (Ą Ć Ę Ł Ń Ś Ź Ż; Ó is Latin-1).
// Every other character, and any byte that is not valid UTF-8, is kept as it is.
class TextCase {
  public:
    static std::string ToLower(const std::string& text);
    // The lower-case letter of one code point (the code point itself when it has none here).
    static char32_t ToLower(char32_t codePoint);
};
