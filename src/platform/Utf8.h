#pragma once

#include <string>

namespace platform {

// Appends the UTF-8 bytes of a code point (one the caller has checked: at most 0x10FFFF, no surrogate).
void AppendUtf8(std::string& out, char32_t code);

}  // namespace platform
