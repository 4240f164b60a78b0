#include "shell/NumberFormat.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace {

struct SuffixRow {
    double lowerBound;  // the row holds lowerBound <= |number| < the next row's lowerBound
    double divisor;
    std::string_view suffix;
};

// From "T" on the divisors are the single-precision values nearest to the power of ten, widened to
// double; the bounds are the double powers of ten. A number just above 10^12 so shows as a little more
// than 1.00T, never as 1000.00B.
constexpr std::array<SuffixRow, 11> kRows{{
    {1e3, 1000.0, "K"},
    {1e6, 1e6, "M"},
    {1e9, 1e9, "B"},
    {1e12, static_cast<double>(1e12f), "T"},
    {1e15, static_cast<double>(1e15f), "Q"},
    {1e18, static_cast<double>(1e18f), "QU"},
    {1e21, static_cast<double>(1e21f), "SEX"},
    {1e24, static_cast<double>(1e24f), "SEP"},
    {1e27, static_cast<double>(1e27f), "OCT"},
    {1e30, static_cast<double>(1e30f), "NON"},
    {1e33, static_cast<double>(1e33f), "DEC"},
}};
constexpr double kNoRowBound = 1e36;

// |value| * 100 rounded half away from zero, computed exactly on the binary value of the double.
// Only for |value| < 2^40; the callers pass numbers below 1000 or quotients below about 1001.
uint64_t RoundedHundredths(double value) {
    int exponent = 0;
    const double fraction = std::frexp(std::fabs(value), &exponent);  // |value| = fraction * 2^exponent
    if (fraction == 0) return 0;
    // |value| = mantissa * 2^-shift with a 53-bit integer mantissa.
    const auto mantissa = static_cast<uint64_t>(std::ldexp(fraction, 53));
    const int shift = 53 - exponent;
    const uint64_t scaled = mantissa * 100;  // below 2^60
    if (shift >= 62) return 0;               // |value| * 100 < 2^60 / 2^62 < 1/2
    const uint64_t whole = scaled >> shift;
    const uint64_t rest = scaled & ((uint64_t{1} << shift) - 1);
    return whole + (rest >= (uint64_t{1} << (shift - 1)) ? 1 : 0);
}

void AppendFixedPoint(std::string& out, double value, std::string_view decimalSeparator) {
    const uint64_t hundredths = RoundedHundredths(value);
    if (value < 0 && hundredths != 0) out += '-';
    out += std::to_string(hundredths / 100);
    out += decimalSeparator;
    out += static_cast<char>('0' + hundredths % 100 / 10);
    out += static_cast<char>('0' + hundredths % 10);
}

}  // namespace

std::string FormatShortNumber(double number, bool nonCash, std::string_view decimalSeparator) {
    const double magnitude = std::fabs(number);
    if (!(magnitude < kNoRowBound)) return "0";  // also infinity and NaN

    std::string text = nonCash ? "" : "$";
    if (magnitude < kRows.front().lowerBound) {
        AppendFixedPoint(text, number, decimalSeparator);
        return text;
    }
    std::size_t row = kRows.size() - 1;
    while (magnitude < kRows[row].lowerBound) --row;
    AppendFixedPoint(text, number / kRows[row].divisor, decimalSeparator);
    text += kRows[row].suffix;
    return text;
}
