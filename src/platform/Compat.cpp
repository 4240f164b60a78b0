/*
 * Converts floats to text and text to doubles with the standard to_chars and from_chars, or with
 * portable versions built on snprintf and strtod where the library lacks them. The portable ones
 * return the same result types and error codes, so callers need not know which ran. Two further
 * functions read the current processor and take it out of the thread's allowed set; outside Linux
 * they return -1 and do nothing.
 */
#include "platform/Compat.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sched.h>
#endif

namespace platform {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// word must be lower case, since setting bit 0x20 lowers the letters of the text. The text has no
// terminator, so last is checked before each read.
bool StartsWithWord(const char* p, const char* last, const char* word) {
    for (; *word; ++word, ++p) {
        if (p == last || (*p | 0x20) != *word) return false;
    }
    return true;
}

}  // namespace

std::to_chars_result PortableFloatToChars(char* first, char* last, float value) {
    // The fewest significant digits that read back to the same float (at most 9 are ever needed).
    char text[48];
    int length = 0;
    // 0.1f reads back equal with one digit, while 16777216 needs eight. NaN never equals itself
    // and so has its own way out.
    for (int digits = 1; digits <= 9; ++digits) {
        length = std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value || std::isnan(value)) break;
    }
    // Text that does not fit leaves the buffer untouched; text that fits gets no terminator.
    if (length < 0 || length > last - first) return {last, std::errc::value_too_large};
    std::memcpy(first, text, static_cast<std::size_t>(length));
    return {first + length, std::errc{}};
}

std::from_chars_result PortableDoubleFromChars(const char* first, const char* last, double& value) {
    // The longest prefix in from_chars' general format, then strtod on a copy of just that.
    const char* p = first;
    if (p != last && *p == '-') ++p;
    const char* body = p;
    // The longer word goes first, as "inf" would match the start of "infinity" and leave the rest
    // unread.
    if (StartsWithWord(p, last, "infinity")) {
        p += 8;
    } else if (StartsWithWord(p, last, "inf") || StartsWithWord(p, last, "nan")) {
        p += 3;
    } else {
        const char* digitsStart = p;
        while (p != last && IsDigit(*p)) ++p;
        bool any = p != digitsStart;
        if (p != last && *p == '.') {
            const char* fraction = ++p;
            while (p != last && IsDigit(*p)) ++p;
            // "5." and ".5" both count as numbers, a lone "." does not.
            any = any || p != fraction;
            if (!any) p = digitsStart;
        }
        if (!any) return {first, std::errc::invalid_argument};
        if (p != last && (*p == 'e' || *p == 'E')) {
            const char* exponent = p + 1;
            if (exponent != last && (*exponent == '+' || *exponent == '-')) ++exponent;
            const char* expDigits = exponent;
            while (exponent != last && IsDigit(*exponent)) ++exponent;
            // An exponent needs a digit: "2e+" reads as 2, and the returned pointer stays at the
            // "e".
            if (exponent != expDigits) p = exponent;
        }
    }
    if (p == body) return {first, std::errc::invalid_argument};
    // strtod needs a terminated string and also reads forms such as hexadecimal, so it sees just
    // the checked prefix.
    const std::string copy(first, p);
    errno = 0;
    const double parsed = std::strtod(copy.c_str(), nullptr);
    // ERANGE may also mark a denormal result, which is kept. "1e999" turns infinite and is
    // reported, leaving value unchanged.
    if (errno == ERANGE && (parsed == 0 || std::isinf(parsed))) return {p, std::errc::result_out_of_range};
    value = parsed;
    return {p, std::errc{}};
}

#if defined(__cpp_lib_to_chars) || !defined(_LIBCPP_VERSION)

std::to_chars_result FloatToChars(char* first, char* last, float value) {
    return std::to_chars(first, last, value);
}

std::from_chars_result DoubleFromChars(const char* first, const char* last, double& value) {
    return std::from_chars(first, last, value);
}

#else

std::to_chars_result FloatToChars(char* first, char* last, float value) {
    return PortableFloatToChars(first, last, value);
}

std::from_chars_result DoubleFromChars(const char* first, const char* last, double& value) {
    return PortableDoubleFromChars(first, last, value);
}

#endif

int CurrentProcessor() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    return sched_getcpu();
#else
    return -1;
#endif
}

void LeaveProcessor(int processor) {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    // Nothing is left to do when the thread has already moved elsewhere.
    if (processor < 0 || processor >= CPU_SETSIZE || sched_getcpu() != processor) return;
    cpu_set_t allowed;
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return;
    // With a single allowed processor, removing it would leave an empty set.
    if (!CPU_ISSET(processor, &allowed) || CPU_COUNT(&allowed) < 2) return;
    CPU_CLR(processor, &allowed);
    sched_setaffinity(0, sizeof allowed, &allowed);
#else
    (void)processor;
#endif
}

}  // namespace platform
