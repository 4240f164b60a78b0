#include "character/TextCase.h"

#include "platform/Utf8.h"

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
        const platform::Utf8Char c = platform::DecodeUtf8(text, i);
        if (c.length == 0) {
            out += text[i++];
            continue;
        }
        platform::AppendUtf8(out, ToLower(c.code));
        i += c.length;
    }
    return out;
}
