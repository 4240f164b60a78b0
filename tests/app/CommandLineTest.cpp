/*
 * Runs argument lists through the command line parser and date texts through the date parser, each
 * test walking a table of cases. Accepted lists must give an empty error and the expected options;
 * refused ones must give a message holding a stated fragment. The two parsers meet at the clock
 * option, whose parsed moment is formatted back to text before it is compared. Dates are also
 * taken to seconds and back, so reading, formatting and conversion have to agree with each other.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "frontend/DateTime.h"

namespace app {
namespace {

using Args = std::vector<std::string>;

TEST(CommandLine, GoodArguments) {
    struct Case {
        // Holds the arguments alone, without the program's name: the first element is already read
        // as an option.
        Args args;
        bool help, version, check;
        // No value means the option was not given. Zero could not stand for that clearly, and it
        // is refused as a value in the table of bad arguments.
        std::optional<int> frames;
        // An empty string means not given. The clock is written in the form Format returns, so an
        // argument of 2024-02-29T08:00:00 is expected back with a space in place of the T.
        std::string screenshot, script, clock;
    };
    const Case cases[] = {
        {{}, false, false, false, std::nullopt, "", "", ""},
        {{"--help"}, true, false, false, std::nullopt, "", "", ""},
        {{"-h"}, true, false, false, std::nullopt, "", "", ""},
        {{"--version"}, false, true, false, std::nullopt, "", "", ""},
        {{"--check-content"}, false, false, true, std::nullopt, "", "", ""},
        {{"--frames", "120", "--screenshot", "/tmp/shot.png"},
         false,
         false,
         false,
         120,
         "/tmp/shot.png",
         "",
         ""},
        {{"--frames=1", "--screenshot=a b.png"}, false, false, false, 1, "a b.png", "", ""},
        {{"--script", "run.txt", "--clock", "2026-03-01 23:59:30"},
         false,
         false,
         false,
         std::nullopt,
         "",
         "run.txt",
         "2026-03-01 23:59:30"},
        {{"--clock=2024-02-29T08:00:00"}, false, false, false, std::nullopt, "", "", "2024-02-29 08:00:00"},
        // A later copy replaces an earlier one.
        {{"--frames", "5", "--frames", "7"}, false, false, false, 7, "", "", ""},
        // A beginning that names one option stands for it, with its value either way.
        {{"--vers"}, false, true, false, std::nullopt, "", "", ""},
        {{"--he", "--check"}, true, false, true, std::nullopt, "", "", ""},
        {{"--fr", "3", "--scre=s.png", "--scri=r.txt"}, false, false, false, 3, "s.png", "r.txt", ""},
        // "--" ends the options; nothing after it is read as one.
        {{"--frames", "2", "--"}, false, false, false, 2, "", "", ""},
        // A value that looks like an option is still the value.
        {{"--script", "--help"}, false, false, false, std::nullopt, "", "--help", ""},
    };
    for (const Case& c : cases) {
        std::string joined;
        for (const auto& a : c.args) joined += a + " ";
        SCOPED_TRACE(joined);
        CommandLineResult r = CommandLine::Parse(c.args);
        // Stops the whole test at the first refused list, since comparing the options of a failed
        // parse would only add noise.
        ASSERT_EQ(r.error, "");
        EXPECT_EQ(r.options.help, c.help);
        EXPECT_EQ(r.options.version, c.version);
        EXPECT_EQ(r.options.checkContent, c.check);
        EXPECT_EQ(r.options.frames, c.frames);
        EXPECT_EQ(r.options.screenshot, c.screenshot);
        EXPECT_EQ(r.options.script, c.script);
        // An absent clock becomes an empty string here, so one comparison covers both the cases
        // with a clock and those without.
        EXPECT_EQ(r.options.clock ? DateTime::Format(*r.options.clock) : "", c.clock);
    }
}

TEST(CommandLine, BadArgumentsAreNamed) {
    struct Case {
        Args args;
        // Only a fragment is matched, so the rest of the wording may change. The shortened
        // --vers=1 must be reported as --version, and --s must list both options it could begin.
        std::string errorPart;
    };
    const Case cases[] = {
        {{"--fullscreen"}, "unknown option --fullscreen"},
        {{"-x"}, "unknown option -x"},
        {{"save.json"}, "unexpected argument 'save.json'"},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "0"}, "--frames needs a whole number"},
        {{"--frames", "-3"}, "--frames needs a whole number"},
        {{"--frames", "12x"}, "not '12x'"},
        {{"--frames", "99999999999"}, "--frames needs a whole number"},
        {{"--frames="}, "--frames needs a whole number"},
        {{"--screenshot"}, "--screenshot needs a value"},
        {{"--screenshot="}, "--screenshot needs a file name"},
        {{"--script", ""}, "--script needs a file name"},
        {{"--clock", "2026-02-30 10:00:00"}, "--clock needs a local date and time"},
        {{"--clock", "tomorrow"}, "not 'tomorrow'"},
        {{"--help=yes"}, "--help takes no value"},
        {{"--vers=1"}, "--version takes no value"},
        {{"--s", "x"}, "option --s is ambiguous; it could be --screenshot --script"},
        {{"--", "--help"}, "unexpected argument '--help'"},
        {{"-"}, "unexpected argument '-'"},
        {{"--versions"}, "unknown option --versions"},
        {{"-hv"}, "unknown option -hv"},
    };
    for (const Case& c : cases) {
        // Reads the first argument unchecked, so a row with an empty list must not be added here.
        // Several rows share the same first argument; the printed error helps to tell them apart.
        SCOPED_TRACE(c.args[0]);
        CommandLineResult r = CommandLine::Parse(c.args);
        // Fails for an accepted list too: its error is empty, and no fragment in the table is.
        EXPECT_NE(r.error.find(c.errorPart), std::string::npos) << r.error;
    }
}

TEST(CommandLine, VersionNamesTheCopyrightAndBothLicences) {
    std::string version = CommandLine::Version("1.2.3");
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test.
    EXPECT_EQ(version.rfind("attention-span (Attention Span) 1.2.3\n", 0), 0u);
    for (const char* part : {"Copyright (C)", "GPLv3+", "CC BY-SA 4.0", "NO WARRANTY"})
        EXPECT_NE(version.find(part), std::string::npos) << part;
}

TEST(CommandLine, UsageNamesEveryOption) {
    std::string usage = CommandLine::Usage("attention-span");
    for (const char* option :
         {"--help", "--version", "--check-content", "--frames", "--screenshot", "--clock", "--script"}) {
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    }
    // It ends by saying where to report bugs, as GNU programs do.
    EXPECT_NE(usage.find("Report bugs"), std::string::npos);
}

TEST(DateTime, ParsesRealCalendarMoments) {
    struct Case {
        const char* text;
        bool ok;
        // Refused rows carry a 0 that is never compared, because the loop moves on before the
        // weekday check.
        int weekday;  // 0 = Sunday
    };
    // The leap day rows cover the century rule: 2000 divides by 400 and has a 29 February, 1900
    // does not. The other refused rows go one step past a limit, such as hour 24 or the last
    // second before 1970, or break the fixed layout with a missing digit or an extra space.
    const Case cases[] = {
        {"2026-01-01 00:00:00", true, 4},
        {"2024-02-29 12:30:45", true, 4},
        {"2000-02-29 23:59:59", true, 2},
        {"1970-01-01 00:00:00", true, 4},
        {"2026-12-31T23:59:59", true, 4},
        {"2023-02-29 00:00:00", false, 0},
        {"1900-02-29 00:00:00", false, 0},
        {"2026-04-31 00:00:00", false, 0},
        {"2026-13-01 00:00:00", false, 0},
        {"2026-00-10 00:00:00", false, 0},
        {"2026-01-01 24:00:00", false, 0},
        {"2026-01-01 10:60:00", false, 0},
        {"2026-01-01 10:00:60", false, 0},
        {"2026-1-01 10:00:00", false, 0},
        {"2026-01-01 10:00", false, 0},
        {"2026-01-01  10:00:00", false, 0},
        {"1969-12-31 23:59:59", false, 0},
        {"2026-01-01 10:00:00 ", false, 0},
        {"", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto t = DateTime::Parse(c.text);
        ASSERT_EQ(t.has_value(), c.ok);
        if (!t) continue;
        EXPECT_EQ(t->weekday, c.weekday);
        std::string back = c.text;
        // The separator sits at index 10, right after the ten characters of the date. Only
        // accepted texts get this far, so the index exists; the empty row has already been
        // skipped.
        if (back[10] == 'T') back[10] = ' ';
        EXPECT_EQ(DateTime::Format(*t), back);
        // Reading the fields as UTC and back gives the same moment.
        platform::LocalDateTime again = platform::CivilFromUnix(DateTime::UnixAsUtc(*t));
        EXPECT_EQ(DateTime::Format(again), back);
    }
    // Pins the conversion to a known number, as a round trip alone would still pass if both
    // directions were off by the same amount. From 1970 to 2026 there are 20454 days, and 20454 *
    // 86400 = 1767225600.
    EXPECT_EQ(DateTime::UnixAsUtc(*DateTime::Parse("2026-01-01 00:00:00")), 1767225600);
}

}  // namespace
}  // namespace app
