#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

#include "state/NumberFormat.h"

namespace {

struct FormatCase {
    double number;
    bool nonCash;
    const char* separator;
    const char* expected;
};

void PrintTo(const FormatCase& c, std::ostream* out) {
    char number[64];
    std::snprintf(number, sizeof number, "%.17g", c.number);
    *out << number << (c.nonCash ? " attention" : " cash") << " sep '" << c.separator << "' -> "
         << c.expected;
}

class FormatShortNumberCases : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatShortNumberCases, GivesTheShortForm) {
    const FormatCase& c = GetParam();
    EXPECT_EQ(FormatShortNumber(c.number, c.nonCash, c.separator), c.expected);
}

constexpr double kInf = std::numeric_limits<double>::infinity();

double Below(double bound) {
    return std::nextafter(bound, 0.0);
}

INSTANTIATE_TEST_SUITE_P(BelowThousand, FormatShortNumberCases,
                         testing::Values(FormatCase{0, false, ".", "$0.00"}, FormatCase{0, true, ".", "0.00"},
                                         FormatCase{999.994, true, ".", "999.99"},
                                         FormatCase{999.996, false, ".", "$1.00K"},  // rounds up to 1000
                                         FormatCase{Below(1000), true, ".", "1.00K"},
                                         FormatCase{-999.994, true, ".", "-999.99"},
                                         FormatCase{-999.994, false, ".", "$-999.99"},
                                         FormatCase{5e-324, true, ".", "0.00"}));

// Exact halves round away from zero; decimal halves that the double holds a little lower or higher
// round by the double's true value.
INSTANTIATE_TEST_SUITE_P(
    Rounding, FormatShortNumberCases,
    testing::Values(FormatCase{0.125, true, ".", "0.13"}, FormatCase{-0.125, true, ".", "-0.13"},
                    FormatCase{0.375, true, ".", "0.38"}, FormatCase{2.625, true, ".", "2.63"},
                    FormatCase{1125, true, ".", "1.13K"}, FormatCase{-1125, true, ".", "-1.13K"},
                    FormatCase{2.675, true, ".", "2.67"},       // 2.67499999...
                    FormatCase{1.005, true, ".", "1.00"},       // 1.00499999...
                    FormatCase{0.005, true, ".", "0.01"},       // 0.00500000...01
                    FormatCase{999.995, true, ".", "1.00K"},    // 999.99500...05 rounds up to 1000
                    FormatCase{-0.001, true, ".", "0.00"},      // no "-0.00"
                    FormatCase{-0.0, false, ".", "$0.00"}));

// The row is chosen so that the shown digits stay under 1000: the lower bound starts a row, and the
// double just below it, whose two decimals would round up to 1000.00 in the row before, is shown as
// 1.00 of the next unit (past the last unit, in scientific form).
INSTANTIATE_TEST_SUITE_P(
    RowBoundaries, FormatShortNumberCases,
    testing::Values(FormatCase{1e3, true, ".", "1.00K"}, FormatCase{999999, true, ".", "1.00M"},
                    FormatCase{999994.99, true, ".", "999.99K"}, FormatCase{999999999.9, true, ".", "1.00B"},
                    FormatCase{999999999.9, true, ",", "1,00B"}, FormatCase{-999999999.9, false, ".", "$-1.00B"},
                    FormatCase{999.999, false, ".", "$1.00K"},
                    FormatCase{1e6, true, ".", "1.00M"}, FormatCase{Below(1e6), true, ".", "1.00M"},
                    FormatCase{1e9, true, ".", "1.00B"}, FormatCase{Below(1e9), true, ".", "1.00B"},
                    FormatCase{1e12, true, ".", "1.00T"}, FormatCase{Below(1e12), true, ".", "1.00T"},
                    FormatCase{1e15, true, ".", "1.00Q"}, FormatCase{Below(1e15), true, ".", "1.00Q"},
                    FormatCase{1e18, true, ".", "1.00QU"}, FormatCase{Below(1e18), true, ".", "1.00QU"},
                    FormatCase{1e21, true, ".", "1.00SEX"}, FormatCase{Below(1e21), true, ".", "1.00SEX"},
                    FormatCase{1e24, true, ".", "1.00SEP"}, FormatCase{Below(1e24), true, ".", "1.00SEP"},
                    FormatCase{1e27, true, ".", "1.00OCT"}, FormatCase{Below(1e27), true, ".", "1.00OCT"},
                    FormatCase{1e30, true, ".", "1.00NON"}, FormatCase{Below(1e30), true, ".", "1.00NON"},
                    FormatCase{1e33, true, ".", "1.00DEC"}, FormatCase{Below(1e33), true, ".", "1.00DEC"},
                    FormatCase{Below(1e36), true, ".", "1.00e36"},
                    FormatCase{1.5e35, false, ".", "$150.00DEC"}));

// From "T" on the divisor is the float nearest to the power of ten: 1.005 * 10^k shows as 1.01 where
// an exact power of ten would give 1.00 (1.005 is held as 1.00499999...).
INSTANTIATE_TEST_SUITE_P(SinglePrecisionDivisors, FormatShortNumberCases,
                         testing::Values(FormatCase{1.005e12, true, ".", "1.01T"},
                                         FormatCase{1.005e15, true, ".", "1.01Q"},
                                         FormatCase{1.005e18, true, ".", "1.01QU"},
                                         FormatCase{1.005e21, true, ".", "1.00SEX"},  // divisor above 10^21
                                         FormatCase{1.005e33, true, ".", "1.01DEC"}));

INSTANTIATE_TEST_SUITE_P(CashAndSign, FormatShortNumberCases,
                         testing::Values(FormatCase{1500, false, ".", "$1.50K"},
                                         FormatCase{-2500, true, ".", "-2.50K"},
                                         FormatCase{-2500, false, ".", "$-2.50K"},
                                         FormatCase{999, false, ".", "$999.00"},
                                         FormatCase{-1e12, false, ".", "$-1.00T"}));

// Past the last suffix the amount goes on in scientific form instead of reading as lost.
INSTANTIATE_TEST_SUITE_P(
    PastTheSuffixes, FormatShortNumberCases,
    testing::Values(FormatCase{1e36, true, ".", "1.00e36"}, FormatCase{1e36, false, ".", "$1.00e36"},
                    FormatCase{-1e36, false, ".", "$-1.00e36"}, FormatCase{1e300, true, ".", "1.00e300"},
                    FormatCase{2.5e37, true, ",", "2,50e37"}, FormatCase{9.996e40, true, ".", "1.00e41"},
                    FormatCase{std::numeric_limits<double>::max(), true, ".", "1.80e308"},
                    FormatCase{kInf, false, ".", "0"}, FormatCase{-kInf, true, ".", "0"},
                    FormatCase{std::numeric_limits<double>::quiet_NaN(), false, ".", "0"}));

INSTANTIATE_TEST_SUITE_P(Separator, FormatShortNumberCases,
                         testing::Values(FormatCase{1500, true, ",", "1,50K"},
                                         FormatCase{-0.125, false, ",", "$-0,13"},
                                         FormatCase{12345678, true, "\u066B", "12\u066B35M"}));

// Rounds |value| to two decimals, half away from zero, from its exact decimal expansion (which "%.80f"
// prints in full for these magnitudes).
std::string ExactlyRounded(double value) {
    char digits[160];
    std::snprintf(digits, sizeof digits, "%.80f", std::fabs(value));
    std::string text = digits;
    const std::size_t point = text.find('.');
    long long hundredths = std::stoll(text.substr(0, point)) * 100 + std::stoll(text.substr(point + 1, 2));
    if (text[point + 3] >= '5') ++hundredths;
    const std::string sign = value < 0 && hundredths != 0 ? "-" : "";
    char out[64];
    std::snprintf(out, sizeof out, "%s%lld.%02lld", sign.c_str(), hundredths / 100, hundredths % 100);
    return out;
}

TEST(FormatShortNumber, RoundsExactlyForRandomValuesAndNearHalves) {
    std::mt19937_64 random(20240611);
    std::uniform_real_distribution<double> anywhere(-999.0, 999.0);
    std::uniform_int_distribution<int> eighth(0, 7999);
    for (int i = 0; i < 20000; ++i) {
        const double value = anywhere(random);
        ASSERT_EQ(FormatShortNumber(value, true), ExactlyRounded(value)) << value;
        // Halves and their neighbours: k/8 is exact, so x.125 etc. are true ties.
        const double tie = eighth(random) / 8.0;
        for (double near : {std::nextafter(tie, 0.0), tie, std::nextafter(tie, 1000.0)})
            ASSERT_EQ(FormatShortNumber(near, true), ExactlyRounded(near)) << near;
    }
}

TEST(FormatShortNumber, ScientificNotationWritesEveryAmountFromAThousand) {
    struct Case {
        double number;
        bool nonCash;
        const char* text;
    };
    const Case cases[] = {
        {999.994, true, "999.99"},  // below 1000 nothing changes
        {-999.994, false, "$-999.99"}, {1000, true, "1.00e3"},         {1500, false, "$1.50e3"},
        {-2500, true, "-2.50e3"},      {999999, true, "1.00e6"},  // 9.99999 rounds up to the next power
        {123456789, true, "1.23e8"},   {1e12, true, "1.00e12"},   // a power of ten whose log lands a hair low
                                                                  // or high
        {1e23, true, "1.00e23"},       {Below(1e33), true, "1.00e33"}, {4.2e50, false, "$4.20e50"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatShortNumber(c.number, c.nonCash, ".", NumberNotation::Scientific), c.text)
            << c.number;
    }
    EXPECT_EQ(FormatShortNumber(1500, true, ",", NumberNotation::Scientific), "1,50e3");
}

TEST(NumberNotationName, RoundTripsAndDefaultsToSuffixes) {
    for (NumberNotation n : {NumberNotation::Suffixes, NumberNotation::Scientific})
        EXPECT_EQ(NotationFromName(NotationName(n)), n);
    EXPECT_EQ(NotationFromName(""), NumberNotation::Suffixes);
    EXPECT_EQ(NotationFromName("Scientific!"), NumberNotation::Suffixes);
}

}  // namespace

TEST(FixedPoint, RoundsHalvesAwayFromZeroOnTheExactValue) {
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {0, "0.00"},
        {0.125, "0.13"},  // an exact half
        {-0.125, "-0.13"},
        {1.005, "1.00"},  // stored just below 1.005
        {0.004, "0.00"},
        {-0.004, "0.00"},      // no sign on a zero
        {2.675, "2.67"},       // stored just below 2.675
        {999.995, "1000.00"},  // stored just above
        {1234567.891, "1234567.89"},
        {4503599627370495.5, "4503599627370495.50"},  // 2^52 - 0.5, the last with a fraction
        {9007199254740993.0, "9007199254740992.00"},  // beyond 2^53, a whole number
        {1e22, "10000000000000000000000.00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatFixedPoint(c.value, "."), c.text) << c.value;
    }
    EXPECT_EQ(FormatFixedPoint(0.5, ","), "0,50");
}

TEST(Count, GroupsItsDigitsInThreesAsTheLanguageWrites) {
    struct Case {
        int64_t count;
        const char* point;  // with a decimal point: groups of ","
        const char* comma;  // with a decimal comma: groups of no-break spaces
    };
    const Case cases[] = {
        {0, "0", "0"},
        {60, "60", "60"},
        {999, "999", "999"},
        {1000, "1,000", "1\u00a0000"},
        {1234, "1,234", "1\u00a0234"},
        {123456, "123,456", "123\u00a0456"},
        {1234567, "1,234,567", "1\u00a0234\u00a0567"},
        {-1234, "-1,234", "-1\u00a0234"},
        {std::numeric_limits<int64_t>::max(), "9,223,372,036,854,775,807",
         "9\u00a0223\u00a0372\u00a0036\u00a0854\u00a0775\u00a0807"},
        {std::numeric_limits<int64_t>::min(), "-9,223,372,036,854,775,808",
         "-9\u00a0223\u00a0372\u00a0036\u00a0854\u00a0775\u00a0808"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatCount(c.count, "."), c.point) << c.count;
        EXPECT_EQ(FormatCount(c.count, ","), c.comma) << c.count;
    }
}
