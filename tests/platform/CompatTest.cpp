/*
 * Holds the project's own replacements for library and system calls against the originals. Number
 * parsing and printing run beside std::from_chars and std::to_chars on the same input, and the
 * results are compared. On Linux a second part checks the processor affinity of threads: work
 * started beside the caller must move off the caller's processor while the caller's own mask stays
 * as it was.
 */
#include <gtest/gtest.h>

#if defined(__linux__)
#include <sched.h>
#endif

#include <charconv>
#include <cmath>
#include <future>
#include <limits>
#include <string>
#include <vector>

#include "platform/Compat.h"

namespace {

// The browser build reads numbers with the portable parser: it must stop, fail and read exactly where
// std::from_chars does, or a save or a decision amount would read differently there.
TEST(CompatTest, PortableDoubleParsingMatchesTheStandardLibrary) {
    // The list mixes whole numbers, numbers with a tail and texts that are no number. "1e" must
    // stop after the 1, since an exponent without digits is not part of the number, and "0x10"
    // reads as 0 and stops at the x. A leading plus or space is refused.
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
        // from_chars leaves its output alone when it fails. Both values start at -7, which no
        // input spells, so a parser that writes on failure shows up as a difference.
        double expected = -7, actual = -7;
        const char* first = input.data();
        const char* last = input.data() + input.size();
        const auto want = std::from_chars(first, last, expected);
        const auto got = platform::PortableDoubleFromChars(first, last, actual);
        SCOPED_TRACE("input \"" + input + "\"");
        EXPECT_EQ(got.ec, want.ec);
        EXPECT_EQ(got.ptr - first, want.ptr - first);
        // NaN is not equal to itself, so it needs its own check.
        if (std::isnan(expected)) {
            EXPECT_TRUE(std::isnan(actual));
        } else {
            EXPECT_EQ(actual, expected);
        }
    }
}

TEST(CompatTest, PortableFloatTextIsTheShortestThatReadsBack) {
    // 16777217 has no exact float and becomes 16777216; 3.4028235e38 is the largest finite float.
    const float values[] = {0.0f, 0.3f, 1.0f / 3.0f, -2.5f, 1e-7f, 3.4028235e38f, 16777217.0f, 0.1f + 0.2f};
    for (float value : values) {
        char portable[32], standard[32];
        const auto got = platform::PortableFloatToChars(portable, portable + sizeof portable, value);
        const auto want = std::to_chars(standard, standard + sizeof standard, value);
        ASSERT_EQ(got.ec, std::errc{});
        const std::string text(portable, got.ptr);
        SCOPED_TRACE(text);
        // Exact equality is meant here: the text must name this very float, not one near it.
        EXPECT_EQ(std::strtof(text.c_str(), nullptr), value);
        // No longer than the standard's shortest form, counting significant digits only.
        auto digits = [](const std::string& t) {
            // Counts from the first nonzero digit and ignores sign, point and exponent, so "0.3"
            // has one digit and "-2.5" has two. This way fixed and exponent notation can be
            // compared fairly.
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
    // Two characters cannot hold 0.125, so the call must report the lack of room instead of a
    // shortened number.
    char tiny[2];
    EXPECT_EQ(platform::PortableFloatToChars(tiny, tiny + sizeof tiny, 0.125f).ec,
              std::errc::value_too_large);
}

TEST(CompatTest, BitCastKeepsTheBits) {
    // 1.0f has a biased exponent of 127, which shifted left by 23 bits is 0x3f800000.
    EXPECT_EQ(platform::BitCast<uint32_t>(1.0f), 0x3f800000u);
    EXPECT_EQ(platform::BitCast<float>(0xc0200000u), -2.5f);
}

}  // namespace

#if defined(__linux__)
// A new thread is often put on its starter's processor first; work run beside the caller leaves it,
// so that the two really run at once. Only that one processor is given up, and only by the thread that
// leaves: asking it to leave a processor it is not on changes nothing.
TEST(RunBeside, WorkLeavesTheStartersProcessor) {
    // The mask at the start is the reference for every later count, and with a single processor
    // there is nothing to move to.
    cpu_set_t before;
    ASSERT_EQ(sched_getaffinity(0, sizeof before, &before), 0);
    if (CPU_COUNT(&before) < 2) GTEST_SKIP() << "one processor only";
    struct Seen {
        int was, now, allowed;
    };
    // Passing -1 names a processor the thread cannot be on, which is the case that must change
    // nothing.
    const auto leave = [](bool here) {
        const int was = platform::CurrentProcessor();
        platform::LeaveProcessor(here ? was : -1);
        cpu_set_t mask;
        sched_getaffinity(0, sizeof mask, &mask);
        return Seen{was, platform::CurrentProcessor(), CPU_COUNT(&mask)};
    };
    // std::launch::async forces a new thread, so the narrowed mask belongs to that thread and ends
    // with it. It starts with the caller's mask, hence one processor fewer than before.
    const Seen left = std::async(std::launch::async, leave, true).get();
    EXPECT_NE(left.now, left.was);
    EXPECT_EQ(left.allowed, CPU_COUNT(&before) - 1);
    const Seen stayed = std::async(std::launch::async, leave, false).get();
    EXPECT_EQ(stayed.allowed, CPU_COUNT(&before));

    const int starter = platform::CurrentProcessor();
    const int ran = platform::RunBeside([] { return platform::CurrentProcessor(); }).get();
    // The system may move the caller at any moment. The two numbers are compared only if the
    // caller is still where it started.
    if (platform::CurrentProcessor() == starter) {
        EXPECT_NE(ran, starter);
    }
    cpu_set_t after;
    ASSERT_EQ(sched_getaffinity(0, sizeof after, &after), 0);
    EXPECT_TRUE(CPU_EQUAL(&before, &after));
}
#endif
