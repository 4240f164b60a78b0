#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// Appends the UTF-8 bytes of a code point (one the caller has checked: at most 0x10FFFF, no surrogate).
void AppendUtf8(std::string& out, char32_t code);

// One character read from UTF-8: its code point and how many bytes it took; length 0 when the bytes
// at that place are not one well-formed character (a stray or missing continuation byte, a longer form
// than needed, a surrogate, beyond U+10FFFF, cut short by the end of the text).
struct Utf8Char {
    char32_t code = 0;
    std::size_t length = 0;
};
// The character starting at text[at] (at < text.size()).
Utf8Char DecodeUtf8(std::string_view text, std::size_t at);

}  // namespace platform
