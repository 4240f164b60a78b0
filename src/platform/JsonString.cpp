#include "platform/JsonString.h"

#include <cstdint>

#include "platform/Utf8.h"

namespace platform {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Four hex digits at `at` (the end checked by the caller).
int32_t Hex4(const char* at) {
    int32_t value = 0;
    for (int i = 0; i < 4; ++i) {
        const int digit = HexDigit(at[i]);
        if (digit < 0) return -1;
        value = value * 16 + digit;
    }
    return value;
}

bool Continuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// The length of the well-formed UTF-8 sequence starting at `at` (a byte of 0x80 or more), or 0.
int Utf8Length(const unsigned char* at, const unsigned char* end) {
    const unsigned char lead = at[0];
    int length;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // no overlong forms
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;  // nothing beyond U+10FFFF
    } else {
        return 0;
    }
    if (end - at < length) return 0;
    if (at[1] < low || at[1] > high) return 0;
    for (int i = 2; i < length; ++i) {
        if (!Continuation(at[i])) return 0;
    }
    return length;
}

}  // namespace

bool JsonString::String(std::string& out) {
    if (!Take('"')) return false;
    out.clear();
    while (at_ < end_) {
        // The plain run up to the next quote, escape, control character or non-ASCII byte.
        const char* run = at_;
        while (at_ < end_) {
            const auto c = static_cast<unsigned char>(*at_);
            if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80) break;
            ++at_;
        }
        out.append(run, at_);
        if (at_ == end_) return false;
        const auto c = static_cast<unsigned char>(*at_);
        if (c == '"') {
            ++at_;
            return true;
        }
        if (c < 0x20) return false;
        if (c >= 0x80) {
            const int length = Utf8Length(reinterpret_cast<const unsigned char*>(at_),
                                          reinterpret_cast<const unsigned char*>(end_));
            if (length == 0) return false;
            out.append(at_, at_ + length);
            at_ += length;
            continue;
        }
        // An escape.
        if (end_ - at_ < 2) return false;
        const char kind = at_[1];
        at_ += 2;
        switch (kind) {
            case '"':
                out += '"';
                break;
            case '\\':
                out += '\\';
                break;
            case '/':
                out += '/';
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'u': {
                if (end_ - at_ < 4) return false;
                int32_t code = Hex4(at_);
                if (code < 0) return false;
                at_ += 4;
                if (code >= 0xDC00 && code <= 0xDFFF) return false;  // the second half alone
                if (code >= 0xD800 && code <= 0xDBFF) {
                    // The first half of a pair: the second must follow at once.
                    if (end_ - at_ < 6 || at_[0] != '\\' || at_[1] != 'u') return false;
                    const int32_t low = Hex4(at_ + 2);
                    if (low < 0xDC00 || low > 0xDFFF) return false;
                    at_ += 6;
                    code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                }
                platform::AppendUtf8(out, static_cast<char32_t>(code));
                break;
            }
            default:
                return false;
        }
    }
    return false;
}

}  // namespace platform
