#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Standard Base64: alphabet A-Z a-z 0-9 + /, "=" padding, no line breaks.
class Base64 {
  public:
    // Any bytes; the result's length is always a multiple of 4.
    static std::string Encode(std::string_view bytes);

    // The bytes of a canonical Base64 text, or nothing when it is not one. ASCII white space (space, tab,
    // line breaks) anywhere is ignored, since pasted texts pick it up. Rejected: any other character
    // outside the alphabet, a length (without white space) that is not a multiple of 4, "=" anywhere but
    // as one or two closing characters, and unused bits before the padding that are not zero. The empty
    // text decodes to no bytes.
    static std::optional<std::string> Decode(std::string_view text);
    // The decoded bytes, or the text itself when it is not Base64.
    static std::string DecodeOrKeep(std::string_view text);
};

}  // namespace platform
