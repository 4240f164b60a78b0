#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/Compat.h"

namespace {

// The browser build reads numbers with the portable parser: it must stop, fail and read exactly where
// std::from_chars does, or a save or a decision amount would read differently there.
TEST(CompatTest, PortableDoubleParsingMatchesTheStandardLibrary) {
    const std::vector<std::string> inputs = {"0",
                                             "-0",
                                             "1",
                                             "12.5",
                                             "-3.25",
                                             ".5",
                                             "5.",
                                             "1e3",
                                             "1E-3",
                                             "2.5e+10",
                                             "1e",
                                             "1e+",
                                             "7e-x",
                                             "1.5.2",
                                             "12abc",
                                             "",
                                             "-",
                                             ".",
                                             "+1",
                                             " 1",
                                             "0x10",
                                             "inf",
                                             "-INF",
                                             "Infinity",
                                             "nan",
                                             "1e400",
                                             "-1e400",
                                             "0.1",
                                             "123456789012345678901234567890",
                                             "3.14159265358979323846",
                                             "e5",
                                             "-.e1"};
    for (const std::string& input : inputs) {
        double expected = -7, actual = -7;
        const char* first = input.data();
        const char* last = input.data() + input.size();
        const auto want = std::from_chars(first, last, expected);
        const auto got = platform::PortableDoubleFromChars(first, last, actual);
        SCOPED_TRACE("input \"" + input + "\"");
        EXPECT_EQ(got.ec, want.ec);
        EXPECT_EQ(got.ptr - first, want.ptr - first);
        if (std::isnan(expected)) {
            EXPECT_TRUE(std::isnan(actual));
        } else {
            EXPECT_EQ(actual, expected);
        }
    }
}

TEST(CompatTest, PortableFloatTextIsTheShortestThatReadsBack) {
    const float values[] = {0.0f, 0.3f, 1.0f / 3.0f, -2.5f, 1e-7f, 3.4028235e38f, 16777217.0f, 0.1f + 0.2f};
    for (float value : values) {
        char portable[32], standard[32];
        const auto got = platform::PortableFloatToChars(portable, portable + sizeof portable, value);
        const auto want = std::to_chars(standard, standard + sizeof standard, value);
        ASSERT_EQ(got.ec, std::errc{});
        const std::string text(portable, got.ptr);
        SCOPED_TRACE(text);
        EXPECT_EQ(std::strtof(text.c_str(), nullptr), value);
        // No longer than the standard's shortest form, counting significant digits only.
        auto digits = [](const std::string& t) {
            std::string mantissa = t.substr(0, t.find_first_of("eE"));
            int n = 0;
            bool leading = true;
            for (char c : mantissa) {
                if (c < '0' || c > '9') continue;
                if (leading && c == '0') continue;
                leading = false;
                ++n;
            }
            return n;
        };
        EXPECT_LE(digits(text), digits(std::string(standard, want.ptr)));
    }
    char tiny[2];
    EXPECT_EQ(platform::PortableFloatToChars(tiny, tiny + sizeof tiny, 0.125f).ec,
              std::errc::value_too_large);
}

TEST(CompatTest, BitCastKeepsTheBits) {
    EXPECT_EQ(platform::BitCast<uint32_t>(1.0f), 0x3f800000u);
    EXPECT_EQ(platform::BitCast<float>(0xc0200000u), -2.5f);
}

}  // namespace
