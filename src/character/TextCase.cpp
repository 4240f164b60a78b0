#include "character/TextCase.h"

#include "platform/Utf8.h"

namespace {

// One well-formed UTF-8 sequence at text[i] (shortest form, no surrogates); its length, or 0.
size_t Decode(const std::string& text, size_t i, char32_t& codePoint) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char lead = byte(i);
    size_t length = lead < 0x80           ? 1
                    : (lead >> 5) == 0x6  ? 2
                    : (lead >> 4) == 0xE  ? 3
                    : (lead >> 3) == 0x1E ? 4
                                          : 0;
    if (length == 0 || i + length > text.size()) return 0;
    char32_t value = length == 1 ? lead : lead & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        value = (value << 6) | (byte(i + k) & 0x3F);
    }
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (value < kSmallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
    codePoint = value;
    return length;
}

}  // namespace

char32_t TextCase::ToLower(char32_t c) {
    if (c >= U'A' && c <= U'Z') return c + 0x20;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;  // À..Þ, not the multiplication sign
    if (c == 0x130) return U'i';                               // İ
    if (c == 0x178) return 0xFF;                               // Ÿ
    // Latin Extended-A pairs capital and small letter side by side; the parity of the capital changes
    // twice in the block (Ĺ..Ň and Ź..Ž start on odd code points).
    bool evenCapitals = (c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177);
    bool oddCapitals = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    if ((evenCapitals && c % 2 == 0) || (oddCapitals && c % 2 == 1)) return c + 1;
    return c;
}

std::string TextCase::ToLower(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        char32_t c = 0;
        size_t length = Decode(text, i, c);
        if (length == 0) {
            out += text[i++];
            continue;
        }
        platform::AppendUtf8(out, ToLower(c));
        i += length;
    }
    return out;
}
