#include "state/NumberFormat.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>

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

// The whole part of a two-decimal text has four digits or more: it rounded up to 1000 of its unit.
bool ReachesThousand(const std::string& digits) {
    const std::size_t first = digits.find_first_of("0123456789");
    const std::size_t after = digits.find_first_not_of("0123456789", first);
    return (after == std::string::npos ? digits.size() : after) - first >= 4;
}

}  // namespace

std::string FormatFixedPoint(double value, std::string_view decimalSeparator) {
    if (!std::isfinite(value)) return "0";
    int exponent = 0;
    const double fraction = std::frexp(std::fabs(value), &exponent);  // |value| = fraction * 2^exponent
    const auto mantissa = static_cast<uint64_t>(std::ldexp(fraction, 53));
    const int shift = 53 - exponent;  // |value| = mantissa * 2^-shift with a 53-bit integer mantissa
    std::string text;
    if (shift <= 0) {
        // A whole number (2^53 or more): the C library writes its exact digits.
        char digits[400];
        std::snprintf(digits, sizeof digits, "%.0f", std::fabs(value));
        text = value < 0 ? "-" : "";
        text += digits;
        text += decimalSeparator;
        text += "00";
        return text;
    }
    uint64_t hundredths = 0;
    if (shift < 62) {                            // from 62 on, |value| * 100 is below one half
        const uint64_t scaled = mantissa * 100;  // below 2^60
        const uint64_t rest = scaled & ((uint64_t{1} << shift) - 1);
        hundredths = (scaled >> shift) + (rest >= (uint64_t{1} << (shift - 1)) ? 1 : 0);
    }
    if (value < 0 && hundredths != 0) text += '-';
    text += std::to_string(hundredths / 100);
    text += decimalSeparator;
    text += static_cast<char>('0' + hundredths % 100 / 10);
    text += static_cast<char>('0' + hundredths % 10);
    return text;
}

std::string FormatScientific(double value, std::string_view decimalSeparator) {
    const double magnitude = std::fabs(value);
    if (!std::isfinite(value) || magnitude < 1) return FormatFixedPoint(value, decimalSeparator);
    int exponent = static_cast<int>(std::floor(std::log10(magnitude)));
    // log10 may land one off next to a power of ten; the mantissa must be in [1, 10).
    auto mantissaOf = [&](int e) { return magnitude / std::pow(10.0, e); };
    if (mantissaOf(exponent) >= 10) ++exponent;
    if (mantissaOf(exponent) < 1) --exponent;
    std::string digits = FormatFixedPoint(mantissaOf(exponent), decimalSeparator);
    if (digits.starts_with("10")) {  // 9.995 and up round to the next power
        ++exponent;
        digits = FormatFixedPoint(mantissaOf(exponent), decimalSeparator);
    }
    std::string text = value < 0 ? "-" : "";
    text += digits;
    text += 'e';
    text += std::to_string(exponent);
    return text;
}

std::string_view NotationName(NumberNotation notation) {
    return notation == NumberNotation::Scientific ? "scientific" : "suffixes";
}

NumberNotation NotationFromName(std::string_view name) {
    return name == "scientific" ? NumberNotation::Scientific : NumberNotation::Suffixes;
}

std::string FormatShortNumber(double number, bool nonCash, std::string_view decimalSeparator,
                              NumberNotation notation) {
    const double magnitude = std::fabs(number);
    if (std::isnan(number) || std::isinf(number)) return "0";

    std::string text = nonCash ? "" : "$";
    // Two decimals that round up to 1000 of a unit are shown in the next unit: 999.999 is "1.00K", not
    // "1000.00", and 999,999,999.9 is "1.00B", not "1000.00M".
    if (magnitude < kRows.front().lowerBound) {
        std::string digits = FormatFixedPoint(number, decimalSeparator);
        if (!ReachesThousand(digits)) return text + digits;
    }
    if (notation == NumberNotation::Suffixes && magnitude < kNoRowBound) {
        std::size_t row = 0;
        while (row + 1 < kRows.size() && magnitude >= kRows[row + 1].lowerBound) ++row;
        for (; row < kRows.size(); ++row) {
            std::string digits = FormatFixedPoint(number / kRows[row].divisor, decimalSeparator);
            if (!ReachesThousand(digits)) return text + digits + std::string(kRows[row].suffix);
        }
    }
    text += FormatScientific(number, decimalSeparator);
    return text;
}

std::string FormatCount(int64_t count, std::string_view decimalSeparator) {
    const std::string_view group = decimalSeparator == "," ? "\u00a0" : ",";
    // The magnitude as unsigned, so the smallest int64_t has one too.
    const uint64_t magnitude = count < 0 ? uint64_t{0} - static_cast<uint64_t>(count) : static_cast<uint64_t>(count);
    const std::string digits = std::to_string(magnitude);
    std::string text = count < 0 ? "-" : "";
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) text += group;
        text += digits[i];
    }
    return text;
}
