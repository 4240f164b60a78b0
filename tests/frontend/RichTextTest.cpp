/*
 * Pins down how label markup becomes styled text runs, how text is quoted so that markup in it
 * stays visible, how size tags turn into drawn sizes and how UTF-8 is decoded. Most parsing rules
 * sit in one table of markup and expected runs, and both sides are turned into text before they
 * are compared. The quoting test feeds the output of Literal back through Parse and PlainText, so
 * the three have to agree on what counts as a tag.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "frontend/RichText.h"

namespace app {
namespace {

// The expected values of the colour names used in the table; green is 0,128,0, and the full
// 0,255,0 goes by the name lime.
constexpr Rgba kLime{0, 255, 0, 255};
constexpr Rgba kOrange{255, 165, 0, 255};
constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kGreen{0, 128, 0, 255};

// The helpers fill a run's fields in the order text, bold, italic, colour, size. An empty colour
// or size means that no tag set one, which differs from a tag that sets the label's own value.
TextRun Plain(std::string text) {
    return TextRun{std::move(text), false, false, std::nullopt, std::nullopt};
}
TextRun Bold(std::string text, std::optional<Rgba> color = std::nullopt) {
    return TextRun{std::move(text), true, false, color, std::nullopt};
}
TextRun Colored(std::string text, Rgba color, std::optional<int> size = std::nullopt) {
    return TextRun{std::move(text), false, false, color, size};
}
TextRun Sized(std::string text, int size) {
    return TextRun{std::move(text), false, false, std::nullopt, size};
}

// Writes runs in a short form that reads well in a failed comparison: Bold("+", kLime) becomes "[+
// b c0,255,0,255]" and Sized("/s", 10) becomes "[/s s10]". Attributes that are not set leave no
// trace, so a missing colour and a set one never look alike.
std::string Describe(const std::vector<TextRun>& runs) {
    std::string out;
    for (const TextRun& r : runs) {
        out += "[" + r.text + (r.bold ? " b" : "") + (r.italic ? " i" : "");
        if (r.color) {
            out += " c" + std::to_string(r.color->r) + "," + std::to_string(r.color->g) + "," +
                   std::to_string(r.color->b) + "," + std::to_string(r.color->a);
        }
        if (r.size) out += " s" + std::to_string(*r.size);
        out += "]";
    }
    return out;
}

struct ParseCase {
    // Becomes the end of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char* name;
    const char* markup;
    // Neighbours of equal style are expected as one run, and a tag pair around nothing gives no
    // run. So "<color=red>a</color><color=\"red\">b</color>" is the single red run "ab", while
    // "<b></b>" gives an empty list.
    std::vector<TextRun> runs;
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of ParseCase;
// without it a failure would print the case as raw bytes.
void PrintTo(const ParseCase& c, std::ostream* os) {
    *os << c.markup;
}

class RichTextParse : public testing::TestWithParam<ParseCase> {};

TEST_P(RichTextParse, GivesRuns) {
    const ParseCase& c = GetParam();
    // Short hex colours double each digit: #0f08 is 00 ff 00 88, hence the alpha of 136 in the
    // table. Closing tags end the latest open tag of their own kind, so in
    // "<b><color=red>a</b>b</color>c" the "b" loses its bold and stays red. An opening tag that
    // cannot be understood stays as text, but its closing tag still counts as a stray one and
    // vanishes.
    EXPECT_EQ(Describe(RichText::Parse(c.markup)), Describe(c.runs)) << c.markup;
}

// The forms the game's labels are built from, then broken and unusual input.
INSTANTIATE_TEST_SUITE_P(
    Cases, RichTextParse,
    testing::Values(
        ParseCase{"Empty", "", {}}, ParseCase{"NoMarkup", "Hello, world", {Plain("Hello, world")}},
        ParseCase{"BoldLimePlus",
                  "<color='lime'><b>+</b></color> <color='orange'>5K</color> Attention",
                  {Bold("+", kLime), Plain(" "), Colored("5K", kOrange), Plain(" Attention")}},
        ParseCase{"LevelOfMaximum",
                  "<color='green'>3</color> /<color='red'>10</color> ",
                  {Colored("3", kGreen), Plain(" /"), Colored("10", kRed), Plain(" ")}},
        ParseCase{
            "SizeAroundColours",
            "<size='25'><color='orange'>Progress</color> \n<color='green'>2</color>  </size>",
            {Colored("Progress", kOrange, 25), Sized(" \n", 25), Colored("2", kGreen, 25), Sized("  ", 25)}},
        ParseCase{"UnitSuffix", "12 <size='10'>/s</size>", {Plain("12 "), Sized("/s", 10)}},
        ParseCase{
            "OrangeAroundLimePlus",
            "\n <color='orange'> <color='lime'><b>+</b></color> $5</color> Cash",
            {Plain("\n "), Colored(" ", kOrange), Bold("+", kLime), Colored(" $5", kOrange), Plain(" Cash")}},
        ParseCase{"QuotesOptional",
                  "<color=red>a</color><color=\"red\">b</color><size=12>c</size><size=\"12\">d</size>",
                  {Colored("ab", kRed), Sized("cd", 12)}},
        ParseCase{
            "HexForms",
            "<color=#FF8000>a</color><color=#ff800080>b</color><color='#0f0'>c</color><color=#0f08>d</color>",
            {Colored("a", {255, 128, 0, 255}), Colored("b", {255, 128, 0, 128}), Colored("c", kLime),
             Colored("d", {0, 255, 0, 136})}},
        ParseCase{"NamesIgnoreCase", "<COLOR=Lime>x</Color><B>y</B>", {Colored("x", kLime), Bold("y")}},
        ParseCase{"GreyBothSpellings",
                  "<color=grey>a</color><color=gray>b</color>",
                  {Colored("ab", {128, 128, 128, 255})}},
        ParseCase{"PixelSuffix", "<size=20px>a</size>", {Sized("a", 20)}},
        ParseCase{"Italic", "<i>a</i>b", {TextRun{"a", false, true, std::nullopt, std::nullopt}, Plain("b")}},
        ParseCase{"NestedColoursRestoreOuter",
                  "<color=red>a<color=lime>b</color>c</color>d",
                  {Colored("a", kRed), Colored("b", kLime), Colored("c", kRed), Plain("d")}},
        ParseCase{"NestedSizesRestoreOuter",
                  "<size=30>a<size=10>b</size>c</size>",
                  {Sized("a", 30), Sized("b", 10), Sized("c", 30)}},
        ParseCase{"NestedBoldNeedsBothClosed", "<b><b>a</b>b</b>c", {Bold("ab"), Plain("c")}},
        ParseCase{"CrossedTagsCloseByKind",
                  "<b><color=red>a</b>b</color>c",
                  {Bold("a", kRed), Colored("b", kRed), Plain("c")}},
        ParseCase{
            "UnclosedRunsToEnd", "<color='orange'>12 <b>K", {Colored("12 ", kOrange), Bold("K", kOrange)}},
        ParseCase{"StrayClosingDropped", "a</color></b></size></i>b", {Plain("ab")}},
        ParseCase{"UnknownColourIsText", "<color='name'>x</color>", {Plain("<color='name'>x")}},
        ParseCase{"UnknownTagIsText", "<br>x<u>y</u>", {Plain("<br>x<u>y</u>")}},
        ParseCase{"LoneAngleBrackets", "a < b > c <3 <", {Plain("a < b > c <3 <")}},
        ParseCase{"UnterminatedTag", "x<color='red'", {Plain("x<color='red'")}},
        ParseCase{"DoubleOpenBracket", "<<b>x</b>", {Plain("<"), Bold("x")}},
        ParseCase{"MismatchedQuotes", "<color='red\">x", {Plain("<color='red\">x")}},
        ParseCase{"EmptyValues", "<color=>a<color=''>b<size=>c", {Plain("<color=>a<color=''>b<size=>c")}},
        ParseCase{"BadSizes",
                  "<size=-3>a<size=0>b<size=1.5>c<size=99999>d<size=abc>e",
                  {Plain("<size=-3>a<size=0>b<size=1.5>c<size=99999>d<size=abc>e")}},
        ParseCase{"BadHex", "<color=#12345>a<color=#GGGGGG>b", {Plain("<color=#12345>a<color=#GGGGGG>b")}},
        ParseCase{"TagsOnly", "<b></b><color=red></color>", {}},
        ParseCase{"NoParseKeepsTagsAsText",
                  "<b>a<noparse><i>b</i></b></noparse>c</b>",
                  {Bold("a<i>b</i></b>c")}},
        ParseCase{"NoParseRunsToTheEnd", "<color=red>a<NOPARSE><b>", {Colored("a<b>", kRed)}},
        ParseCase{"StrayNoParseEndDropped", "a</noparse>b", {Plain("ab")}},
        ParseCase{"Utf8Kept", "<b>zażółć</b> ( ͡° ͜ʖ ͡°) ツ ಠ_ಠ", {Bold("zażółć"), Plain(" ( ͡° ͜ʖ ͡°) ツ ಠ_ಠ")}}),
    [](const testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

// The player's own texts shown through Literal come out as one plain run of exactly what was typed,
// however much markup (or broken markup, or the literal tag's own end) they hold.
TEST(RichText, LiteralShowsAnyTextExactlyAsWritten) {
    // The texts that hold </noparse> are the hard ones: Parse ends a literal stretch at that tag,
    // so wrapping the text in one pair of tags would let the rest of it be read as markup.
    const std::string texts[] = {
        "<size=300>w</size>", "<b>bold", "</b></color>", "<color=red>x</color>", "a</noparse>b",
        "</noparse>", "<noparse>", "</noparse></noparse><b>", "<<>><", "zażółć <i>ツ</i>", "x<", "ąę",
    };
    for (const std::string& text : texts) {
        const std::vector<TextRun> runs = RichText::Parse(RichText::Literal(text));
        // An assertion rather than an expectation, because runs[0] below needs the run to exist.
        // It also demands that however many pieces Literal makes, they join into one run.
        ASSERT_EQ(runs.size(), 1u) << text;
        EXPECT_EQ(runs[0], Plain(text)) << RichText::Literal(text);
        EXPECT_EQ(RichText::PlainText(RichText::Literal(text)), text);
    }
    // Kept out of the loop above, since empty markup parses to no runs and the demand for exactly
    // one would fail.
    EXPECT_EQ(RichText::Literal(""), "");
}

TEST(RichText, PlainTextDropsOnlyRealTags) {
    EXPECT_EQ(
        RichText::PlainText("<color='lime'><b>+</b></color> <color='orange'>5K</color> <size='10'>/s</size>"),
        "+ 5K /s");
    // The unknown colour name keeps its opening tag as text, while the </color> after it closes
    // nothing and is dropped. The lone "<" before the 3 starts no tag and stays.
    EXPECT_EQ(RichText::PlainText("2 < 3 <color='name'>x</color>"), "2 < 3 <color='name'>x");
}

// The game's messages write their sizes for a screen 600 units high: on the 1080-unit canvas a whole
// message at 25 reads at the message labels' 44 or so, not at half of it.
TEST(RichText, SizeTagsAreScaledToTheCanvasAndKeepAReadableFloor) {
    struct Case {
        // The size from the markup, in units of the 600-unit screen.
        std::optional<int> tag;
        int label;
        // The tag times 1080/600, that is 1.8, rounded, but at least three fifths of the label's
        // size. A tag of 19 gives 34.2 and so 34; a tag of 10 gives 18, which a label of 40 lifts
        // to 24. On a label of 1 the tag of 1 gives 1.8 and so 2, well over the floor of 0.6.
        int drawn;
    };
    const Case cases[] = {
        {std::nullopt, 44, 44},  // no tag: the label's own size
        {25, 44, 45},            // quest prize, course and job progress, risky wins
        {19, 44, 34},            // the offline panel's line about the time away
        {40, 20, 72},            // larger than the label stays larger
        {10, 40, 24},            // the statistics' "/s" and "/c": three fifths of the label
        {12, 40, 24},            // and their "X"
        {13, 40, 24},            // 23.4 rounds to 23, under the floor
        {14, 40, 25},            // 25.2: over it
        {1, 1, 2},
    };
    for (const Case& c : cases) {
        TextRun run = Plain("x");
        // Set directly rather than parsed, so the table tests the scaling alone.
        run.size = c.tag;
        EXPECT_EQ(RichText::RunSize(run, c.label), c.drawn) << (c.tag ? *c.tag : 0) << " on " << c.label;
    }
}

TEST(RichText, Utf8DecodeRoundTripsAndSurvivesBadBytes) {
    // One character each of 1, 2, 3, 3 and 4 bytes, so every length of UTF-8 sequence is covered.
    const std::string text = "aż€ツ😀";
    std::string rebuilt;
    std::vector<char32_t> points;
    // The loop has no step of its own: DecodeUtf8 moves pos past what it read. It must do so for
    // bad bytes too, or the second loop below would never end.
    for (std::size_t pos = 0; pos < text.size();) {
        points.push_back(RichText::DecodeUtf8(text, pos));
        RichText::AppendUtf8(rebuilt, points.back());
    }
    EXPECT_EQ(points, (std::vector<char32_t>{U'a', U'ż', U'€', U'ツ', U'😀'}));
    EXPECT_EQ(rebuilt, text);

    // A stray continuation byte, an overlong slash, an encoded surrogate and a cut-off sequence.
    const std::string bad = "\x80/\xC0\xAF/\xED\xA0\x80/\xE2\x82";
    std::vector<char32_t> decoded;
    for (std::size_t pos = 0; pos < bad.size();) decoded.push_back(RichText::DecodeUtf8(bad, pos));
    // Only the kind of result is fixed, not how many replacement characters a broken sequence
    // gives.
    for (char32_t cp : decoded) EXPECT_TRUE(cp == U'/' || cp == 0xFFFD);
    // The bytes C0 AF are a two-byte spelling of '/'. A decoder that accepted it would count four
    // slashes here instead of the three real ones.
    EXPECT_EQ(std::count(decoded.begin(), decoded.end(), U'/'), 3);
}

}  // namespace
}  // namespace app
