/*
 * Turns bytes into Base64 text and back, three bytes to four characters of six bits. Both
 * directions gather a group in a 32-bit integer and cut it apart with shifts. Decoding looks each
 * character up in a table built at compile time, whose negative entries mark characters that carry
 * no value. Apart from white space it accepts one spelling per byte string, so encoding the result
 * again gives the same text.
 */
#include "platform/Base64.h"

#include <array>
#include <cstdint>

namespace platform {

namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr int8_t kInvalid = -1;
constexpr int8_t kWhiteSpace = -2;
constexpr int8_t kPadding = -3;

constexpr std::array<int8_t, 256> MakeDecodeTable() {
    std::array<int8_t, 256> table{};
    table.fill(kInvalid);
    for (std::size_t i = 0; i < kAlphabet.size(); ++i)
        table[static_cast<uint8_t>(kAlphabet[i])] = static_cast<int8_t>(i);
    for (char c : {' ', '\t', '\n', '\r', '\f', '\v'}) table[static_cast<uint8_t>(c)] = kWhiteSpace;
    table['='] = kPadding;
    return table;
}

constexpr std::array<int8_t, 256> kDecode = MakeDecodeTable();

}  // namespace

std::string Base64::Encode(std::string_view bytes) {
    std::string text;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    text.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    const auto byteAt = [&](std::size_t at) -> uint32_t { return static_cast<uint8_t>(bytes[at]); };
    for (; i + 3 <= bytes.size(); i += 3) {
        const uint32_t group = byteAt(i) << 16 | byteAt(i + 1) << 8 | byteAt(i + 2);
        text += kAlphabet[group >> 18];
        text += kAlphabet[group >> 12 & 63];
        text += kAlphabet[group >> 6 & 63];
        text += kAlphabet[group & 63];
    }
    const std::size_t left = bytes.size() - i;
    if (left > 0) {
        // Missing bytes count as zero: the single byte "M" (77) gives the sextets 19 and 16,
        // written "TQ==".
        const uint32_t group = byteAt(i) << 16 | (left == 2 ? byteAt(i + 1) << 8 : 0);
        text += kAlphabet[group >> 18];
        text += kAlphabet[group >> 12 & 63];
        text += left == 2 ? kAlphabet[group >> 6 & 63] : '=';
        text += '=';
    }
    return text;
}

std::optional<std::string> Base64::Decode(std::string_view text) {
    std::string bytes;
    bytes.reserve(text.size() / 4 * 3);
    uint32_t group = 0;  // the sextets of the current quartet
    int sextets = 0;     // alphabet characters in the current quartet
    int padding = 0;     // "=" seen; only white space and "=" may follow the first one
    for (const char c : text) {
        // The cast keeps bytes above 127 from becoming negative indexes where char is signed.
        const int8_t value = kDecode[static_cast<uint8_t>(c)];
        if (value == kWhiteSpace) continue;
        if (value == kInvalid) return std::nullopt;
        if (value == kPadding) {
            // "=" completes the last quartet: "xx==" or "xxx=".
            if (sextets + padding < 2) return std::nullopt;
            ++padding;
            if (sextets + padding > 4) return std::nullopt;
            continue;
        }
        if (padding > 0) return std::nullopt;
        group = group << 6 | static_cast<uint32_t>(value);
        if (++sextets == 4) {
            bytes += static_cast<char>(group >> 16);
            bytes += static_cast<char>(group >> 8 & 0xFF);
            bytes += static_cast<char>(group & 0xFF);
            group = 0;
            sextets = 0;
        }
    }
    if (sextets == 0 && padding == 0) return bytes;
    // Text that stops inside a quartet fails here, such as "TQ" or "TQ=". Past this line sextets
    // is 2 or 3.
    if (sextets + padding != 4) return std::nullopt;
    if (sextets == 2) {
        // Two sextets hold 12 bits, the last 4 of them spare. "TR==" would also give 77, but its
        // lowest spare bit is set, so it is refused.
        if ((group & 0xF) != 0) return std::nullopt;
        bytes += static_cast<char>(group >> 4);
    } else {  // three sextets
        // Three sextets hold 18 bits: two bytes and 2 spare bits.
        if ((group & 0x3) != 0) return std::nullopt;
        bytes += static_cast<char>(group >> 10);
        bytes += static_cast<char>(group >> 2 & 0xFF);
    }
    return bytes;
}

std::string Base64::DecodeOrKeep(std::string_view text) {
    std::optional<std::string> decoded = Decode(text);
    return decoded ? std::move(*decoded) : std::string(text);
}

}  // namespace platform
