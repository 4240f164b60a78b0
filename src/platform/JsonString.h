#pragma once

#include <string>
#include <string_view>

namespace platform {

// A strict reader of the small JSON texts the game reads at every start, for the fast path: it reads
// only what the JSON grammar allows, and a caller that meets anything it does not take hands the text
// to the full parser, which then decides (and names the fault). Never accepts what JSON refuses.
class JsonString {
  public:
    explicit JsonString(std::string_view text) : at_(text.data()), end_(text.data() + text.size()) {}

    // Skips JSON whitespace (space, tab, line feed, carriage return).
    void SkipSpace() {
        while (at_ < end_ && (*at_ == ' ' || *at_ == '\t' || *at_ == '\n' || *at_ == '\r')) ++at_;
    }
    // Takes one expected character (after whitespace); false, and nothing taken, when another comes.
    bool Take(char c) {
        SkipSpace();
        if (at_ == end_ || *at_ != c) return false;
        ++at_;
        return true;
    }
    bool AtEnd() {
        SkipSpace();
        return at_ == end_;
    }
    // Reads a string (after whitespace) into out, escapes resolved: well-formed UTF-8 only, no bare
    // control character, surrogate escapes only in pairs. False on anything else.
    bool String(std::string& out);

  private:
    const char* at_;
    const char* end_;
};

}  // namespace platform
