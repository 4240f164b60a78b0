/*
 * Splits label markup into runs of text that share one style, and offers the helpers that go with
 * it: colour parsing, escaping, sizes and UTF-8. Parser walks the markup once from left to right;
 * ApplyTag changes the current style and Append stamps that style on the text that follows.
 * Whatever is not a valid tag stays in the output as plain text, so parsing cannot fail. Literal
 * writes text in a form that Parse gives back unchanged.
 */
#include "frontend/RichText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <utility>

#include "platform/Utf8.h"

namespace app {

namespace {

struct NamedColor {
    std::string_view name;
    Rgba color;
};

// The usual web colour values for the names labels may use.
constexpr std::array kNamedColors{
    NamedColor{"aqua", {0, 255, 255, 255}},     NamedColor{"black", {0, 0, 0, 255}},
    NamedColor{"blue", {0, 0, 255, 255}},       NamedColor{"brown", {165, 42, 42, 255}},
    NamedColor{"cyan", {0, 255, 255, 255}},     NamedColor{"darkblue", {0, 0, 160, 255}},
    NamedColor{"fuchsia", {255, 0, 255, 255}},  NamedColor{"gold", {255, 215, 0, 255}},
    NamedColor{"gray", {128, 128, 128, 255}},   NamedColor{"green", {0, 128, 0, 255}},
    NamedColor{"grey", {128, 128, 128, 255}},   NamedColor{"lightblue", {173, 216, 230, 255}},
    NamedColor{"lime", {0, 255, 0, 255}},       NamedColor{"magenta", {255, 0, 255, 255}},
    NamedColor{"maroon", {128, 0, 0, 255}},     NamedColor{"navy", {0, 0, 128, 255}},
    NamedColor{"olive", {128, 128, 0, 255}},    NamedColor{"orange", {255, 165, 0, 255}},
    NamedColor{"pink", {255, 192, 203, 255}},   NamedColor{"purple", {128, 0, 128, 255}},
    NamedColor{"red", {255, 0, 0, 255}},        NamedColor{"silver", {192, 192, 192, 255}},
    NamedColor{"teal", {0, 128, 128, 255}},     NamedColor{"transparent", {0, 0, 0, 0}},
    NamedColor{"violet", {238, 130, 238, 255}}, NamedColor{"white", {255, 255, 255, 255}},
    NamedColor{"yellow", {255, 255, 0, 255}},
};

// Sizes beyond this are taken for typing mistakes: the tag is shown as text rather than asking for a
// texture the size of a wall.
constexpr int kMaxSize = 1000;

// Compares byte by byte. The casts matter because std::tolower is undefined for negative values,
// which plain char can hold for bytes of UTF-8 text.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Takes the digits after "#": 3 or 4 short ones, or 6 or 8 in pairs, and alpha stays 255 when it
// is not given. A short digit is multiplied by 17, which doubles it: "f80" gives 255, 136, 0, the
// same as "ff8800". All digits are checked first, so HexDigit cannot return -1 in the sums below.
std::optional<Rgba> ParseHexColor(std::string_view hex) {
    for (char c : hex) {
        if (HexDigit(c) < 0) return std::nullopt;
    }
    std::array<uint8_t, 4> channels{0, 0, 0, 255};
    if (hex.size() == 3 || hex.size() == 4) {
        for (std::size_t i = 0; i < hex.size(); ++i)
            channels[i] = static_cast<uint8_t>(HexDigit(hex[i]) * 17);
    } else if (hex.size() == 6 || hex.size() == 8) {
        for (std::size_t i = 0; i < hex.size() / 2; ++i) {
            channels[i] = static_cast<uint8_t>(HexDigit(hex[2 * i]) * 16 + HexDigit(hex[2 * i + 1]));
        }
    } else {
        return std::nullopt;
    }
    return Rgba{channels[0], channels[1], channels[2], channels[3]};
}

// Accepts whole numbers from 1 to kMaxSize with an optional "px" in either case, so "24" and
// "24PX" both give 24. Signs, fractions and inner spaces are refused.
std::optional<int> ParseSize(std::string_view value) {
    if (value.size() > 2 && EqualsIgnoreCase(value.substr(value.size() - 2), "px")) {
        value.remove_suffix(2);
    }
    // At most four digits get through, which keeps n far from overflowing before the range check.
    if (value.empty() || value.size() > 4) return std::nullopt;
    int n = 0;
    for (char c : value) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    if (n < 1 || n > kMaxSize) return std::nullopt;
    return n;
}

// The value after "=", without its quotes; empty when the quotes do not pair up.
std::optional<std::string_view> Unquote(std::string_view value) {
    value = Trim(value);
    if (value.empty()) return std::nullopt;
    const char first = value.front();
    if (first == '\'' || first == '"') {
        // The size check stops a lone quote from counting as both the opening and the closing one.
        if (value.size() < 2 || value.back() != first) return std::nullopt;
        value = Trim(value.substr(1, value.size() - 2));
    }
    // A quote left over at this point means a mismatch, as in red" without an opening quote, and
    // the whole tag is then refused.
    if (value.empty() || value.find_first_of("'\"") != std::string_view::npos) return std::nullopt;
    return value;
}

constexpr std::string_view kNoParseEnd = "</noparse>";

// Good for a single Run, which moves the collected runs out and does not reset the style state.
class Parser {
  public:
    std::vector<TextRun> Run(std::string_view markup) {
        std::size_t i = 0;
        while (i < markup.size()) {
            if (markup[i] == '<') {
                const std::size_t close = markup.find('>', i + 1);
                // Checked before ApplyTag because this tag affects how the text after it is read,
                // not the style. The current style still applies to the literal text.
                if (close != std::string_view::npos && EqualsIgnoreCase(markup.substr(i + 1, close - i - 1), "noparse")) {
                    // Everything up to the first </noparse> (or the end) is text, "<" and all.
                    const std::size_t end = std::min(markup.find(kNoParseEnd, close + 1), markup.size());
                    Append(markup.substr(close + 1, end - close - 1));
                    // Without a closing tag, end is the size of the markup, and the cap keeps i
                    // from passing it.
                    i = std::min(end + kNoParseEnd.size(), markup.size());
                    continue;
                }
                if (close != std::string_view::npos && ApplyTag(markup.substr(i + 1, close - i - 1))) {
                    i = close + 1;
                    continue;
                }
            }
            // Copy up to the next possible tag in one go.
            const std::size_t next = std::min(markup.find('<', i + 1), markup.size());
            Append(markup.substr(i, next - i));
            i = next;
        }
        return std::move(runs_);
    }

  private:
    // Applies the tag written between "<" and ">"; false when it is not a tag this markup knows.
    bool ApplyTag(std::string_view tag) {
        // A closing tag with nothing open is still consumed and changes nothing. A stray
        // "</noparse>" is swallowed the same way, as real noparse stretches are handled in Run.
        if (!tag.empty() && tag.front() == '/') {
            const std::string_view name = tag.substr(1);
            if (EqualsIgnoreCase(name, "b")) {
                if (bold_ > 0) --bold_;
            } else if (EqualsIgnoreCase(name, "i")) {
                if (italic_ > 0) --italic_;
            } else if (EqualsIgnoreCase(name, "color")) {
                if (!colors_.empty()) colors_.pop_back();
            } else if (EqualsIgnoreCase(name, "size")) {
                if (!sizes_.empty()) sizes_.pop_back();
            } else if (!EqualsIgnoreCase(name, "noparse")) {
                return false;
            }
            return true;
        }
        // Bold and italic are counted rather than switched, so in "<b><b>x</b>y</b>" the y is
        // still bold.
        if (EqualsIgnoreCase(tag, "b")) {
            ++bold_;
            return true;
        }
        if (EqualsIgnoreCase(tag, "i")) {
            ++italic_;
            return true;
        }
        const std::size_t eq = tag.find('=');
        if (eq == std::string_view::npos) return false;
        const std::string_view name = Trim(tag.substr(0, eq));
        // The value is validated before anything is pushed, so a refused tag leaves the style as
        // it was and appears as text.
        const std::optional<std::string_view> value = Unquote(tag.substr(eq + 1));
        if (!value) return false;
        if (EqualsIgnoreCase(name, "color")) {
            const std::optional<Rgba> color = RichText::ParseColor(*value);
            if (!color) return false;
            colors_.push_back(*color);
            return true;
        }
        if (EqualsIgnoreCase(name, "size")) {
            const std::optional<int> size = ParseSize(*value);
            if (!size) return false;
            sizes_.push_back(*size);
            return true;
        }
        return false;
    }

    // Styles come from the innermost open colour and size. Text whose style equals the last run's
    // is joined to it, so "a<b></b>b" gives one run "ab" and neighbouring runs always differ in
    // style.
    void Append(std::string_view text) {
        if (text.empty()) return;
        TextRun style;
        style.bold = bold_ > 0;
        style.italic = italic_ > 0;
        if (!colors_.empty()) style.color = colors_.back();
        if (!sizes_.empty()) style.size = sizes_.back();
        if (!runs_.empty()) {
            TextRun& last = runs_.back();
            if (last.bold == style.bold && last.italic == style.italic && last.color == style.color &&
                last.size == style.size) {
                last.text.append(text);
                return;
            }
        }
        style.text.assign(text);
        runs_.push_back(std::move(style));
    }

    int bold_ = 0;
    int italic_ = 0;
    // Open colours, innermost last. sizes_ works alike but separately, so colour and size tags may
    // overlap without being properly nested.
    std::vector<Rgba> colors_;
    std::vector<int> sizes_;
    std::vector<TextRun> runs_;
};

}  // namespace

std::vector<TextRun> RichText::Parse(std::string_view markup) {
    return Parser().Run(markup);
}

// Searches for the same exact-case kNoParseEnd as Run, so both agree on where a literal stretch
// ends. For "x</noparse>y" the stretches hold "x<" and "/noparse>y", which Parse joins back into
// the original text.
std::string RichText::Literal(std::string_view text) {
    if (text.empty()) return "";
    std::string out = "<noparse>";
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find(kNoParseEnd, at);
        if (end == std::string_view::npos) {
            out.append(text.substr(at));
            break;
        }
        // The closing tag written out as text: its "<" ends one literal stretch, the rest starts the next.
        out.append(text.substr(at, end - at)).append("<</noparse><noparse>/noparse>");
        at = end + kNoParseEnd.size();
    }
    return out + "</noparse>";
}

std::string RichText::PlainText(std::string_view markup) {
    std::string out;
    for (const TextRun& run : Parse(markup)) out += run.text;
    return out;
}

// Names match in any case, while hexadecimal colours need the "#". An unknown name gives nullopt,
// which makes ApplyTag leave the tag as text.
std::optional<Rgba> RichText::ParseColor(std::string_view value) {
    if (!value.empty() && value.front() == '#') return ParseHexColor(value.substr(1));
    for (const NamedColor& named : kNamedColors) {
        if (EqualsIgnoreCase(named.name, value)) return named.color;
    }
    return std::nullopt;
}

int RichText::RunSize(const TextRun& run, int labelSize) {
    if (!run.size) return labelSize;
    const int scaled = static_cast<int>(std::lround(*run.size * kSizeTagScale));
    // Three fifths of the label's size, rounded up by the added 4: a label of 24 gives 76 / 5 =
    // 15. A smaller size tag is raised to this.
    const int smallest = (labelSize * 3 + 4) / 5;
    return std::max(scaled, smallest);
}

char32_t RichText::DecodeUtf8(std::string_view text, std::size_t& pos) {
    const platform::Utf8Char c = platform::DecodeUtf8(text, pos);
    // A length of 0 marks bytes that do not decode. Skipping one byte and returning the
    // replacement character keeps a caller's loop moving and lets decoding resume at the next
    // byte.
    if (c.length == 0) {
        ++pos;
        return 0xFFFD;
    }
    pos += c.length;
    return c.code;
}

void RichText::AppendUtf8(std::string& out, char32_t cp) {
    // Surrogates and values past the last code point have no valid UTF-8 form, so the replacement
    // character is written instead.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    platform::AppendUtf8(out, cp);
}

}  // namespace app
