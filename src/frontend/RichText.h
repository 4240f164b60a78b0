#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

struct Rgba {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 255;
    friend bool operator==(const Rgba&, const Rgba&) = default;
};

// A stretch of label text with one style. Fields left empty take the label's own value
// (its colour, its font size).
struct TextRun {
    std::string text;  // UTF-8
    bool bold = false;
    bool italic = false;
    std::optional<Rgba> color;
    std::optional<int> size;  // font size in the label's units (the same units as the label's size)
    friend bool operator==(const TextRun&, const TextRun&) = default;
};

// The markup the game's labels use:
//   <b>...</b>, <i>...</i>
//   <color=VALUE>...</color>   VALUE: a colour name (lime, orange, red, ...), #RGB, #RGBA, #RRGGBB or
//                              #RRGGBBAA, bare or in single or double quotes
//   <size=N>...</size>         N: a whole number of units (see RunSize), optionally followed by "px";
//                              quotes allowed
//   <noparse>...</noparse>     text shown as written, "<" and all, up to the first </noparse>
// Tags nest; a closing tag ends the innermost open tag of its kind. A tag left open runs to the end of
// the text, a closing tag with nothing to close is dropped, and anything that is not one of these tags
// (unknown names, bad values, a lone "<") stays in the text as it was written. Parsing never fails.
class RichText {
  public:
    // Runs in text order; neighbouring runs always differ in style and none is empty.
    static std::vector<TextRun> Parse(std::string_view markup);
    // Markup that shows the text exactly as written (the player's own texts: a nick, a city, a field's
    // typing), whatever tags it holds. Empty for an empty text.
    static std::string Literal(std::string_view text);
    // What the player reads: the text with the markup removed.
    static std::string PlainText(std::string_view markup);
    // A colour name or hex form as written in a colour tag (without quotes); empty when unknown.
    static std::optional<Rgba> ParseColor(std::string_view value);

    // The size a run is drawn at, in the label's units. A size tag's number is in the units the game's
    // messages are written in: a screen 600 units high, on which a whole message at <size='25'> is
    // the message size. Labels are measured on the 1080-unit canvas, so the number is scaled by
    // 1080 / 600 (25 becomes 45, beside the 44 of the message labels). It never falls below three fifths
    // of the label's size either: units such as "/s" at their tiny sizes stay readable. A run without a
    // tag has the label's size.
    static constexpr double kSizeTagScale = 1080.0 / 600.0;
    static int RunSize(const TextRun& run, int labelSize);

    // UTF-8 helpers shared by the text code. DecodeUtf8 reads one code point at pos and moves pos past
    // it; a malformed or cut-off sequence reads as U+FFFD and skips one byte, so every input ends.
    static char32_t DecodeUtf8(std::string_view text, std::size_t& pos);
    static void AppendUtf8(std::string& out, char32_t codePoint);
};

}  // namespace app
