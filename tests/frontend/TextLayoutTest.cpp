#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "frontend/TextLayout.h"

namespace app {
namespace {

// Fonts without font files: every character is half its font's size wide and a combining mark takes no
// room; lines are 6/5 of the size apart, the baseline 4/5 of it below a line's top. Characters from
// U+3000 up are drawn by a second face (as the desktop's fallback faces draw what the main face lacks),
// marks and spaces by the face before them.
class HalfEmMeasurer : public TextMeasurer {
  public:
    std::vector<FontSegment> Split(std::string_view text, int px, bool bold, bool italic) override {
        std::vector<FontSegment> out;
        for (std::size_t pos = 0; pos < text.size();) {
            const std::size_t begin = pos;
            const char32_t cp = RichText::DecodeUtf8(text, pos);
            const bool follows = TextLayout::IsCombiningMark(cp) || cp == U' ';
            const int face = follows && !out.empty() ? out.back().font.face : cp >= 0x3000 ? 1 : 0;
            if (out.empty() || out.back().font.face != face) out.push_back({"", FontKey{face, px, bold, italic}});
            out.back().text.append(text.substr(begin, pos - begin));
        }
        return out;
    }
    double Width(const FontKey& font, std::string_view text) override {
        double w = 0;
        for (std::size_t pos = 0; pos < text.size();) {
            if (!TextLayout::IsCombiningMark(RichText::DecodeUtf8(text, pos))) w += font.px / 2.0;
        }
        return w;
    }
    LineMetrics Metrics(const FontKey& font) override {
        return {font.px * 4 / 5, font.px / 5, font.px * 6 / 5};
    }
};

std::vector<std::string> LineTexts(const LaidOutText& text) {
    std::vector<std::string> out;
    for (const TextLine& line : text.lines) out.push_back(line.text);
    return out;
}

// At size 20 every character is 10 pixels wide and a line 24 pixels high.
struct BreakCase {
    const char* name;
    const char* markup;
    float boxW, boxH;
    std::function<void(TextStyle&)> style;
    std::vector<std::string> lines;
    int fontSize;
    bool fits;
};

const BreakCase kBreaks[] = {
    {"wraps at spaces", "aaa bbb ccc", 75, 100, {}, {"aaa bbb", "ccc"}, 20, true},
    {"a line fills its box exactly", "aaa bbb ccc", 70, 100, {}, {"aaa bbb", "ccc"}, 20, true},
    {"spaces at a wrap take no room", "aaa    bbb", 50, 100, {}, {"aaa", "bbb"}, 20, true},
    {"breaks make lines, empty ones too", "a\n\nb\n", 100, 100, {}, {"a", "", "b", ""}, 20, true},
    {"nothing to lay out", "", 100, 100, {}, {}, 20, true},
    {"a word longer than the line is cut between characters", "abcdefgh", 30, 100, {},
     {"abc", "def", "gh"}, 20, false},
    {"a combining mark stays with its base where a word is cut", "abe\u0301cd", 30, 100, {},
     {"abe\u0301", "cd"}, 20, false},
    {"a mark on a space joins the words around it", "a \u0361b", 25, 100, {}, {"a \u0361", "b"}, 20, false},
    {"without wrapping one line runs over", "aaa bbb ccc", 30, 100, [](TextStyle& s) { s.wrap = false; },
     {"aaa bbb ccc"}, 20, false},
    {"a tab is four spaces", "a\tb", 200, 100, {}, {"a    b"}, 20, true},
    {"markup is not text", "<b>aaa</b> <color=red>bbb</color>", 75, 100, {}, {"aaa bbb"}, 20, true},
    // One line of 9 characters fits 50 pixels at size 11 (49.5); at 12 it takes two lines of 14.
    {"best fit takes the largest size that fits", "aaaa bbbb", 50, 24,
     [](TextStyle& s) {
         s.bestFit = true;
         s.minSize = 6;
     },
     {"aaaa bbbb"}, 11, true},
    {"text that fits keeps its size", "aaa", 50, 24,
     [](TextStyle& s) {
         s.bestFit = true;
         s.minSize = 6;
     },
     {"aaa"}, 20, true},
    {"best fit stops at the smallest size", "aaaaaaaa", 20, 10,
     [](TextStyle& s) {
         s.bestFit = true;
         s.minSize = 8;
     },
     {"aaaaa", "aaa"}, 8, false},
    {"a cut word never counts as fitting", "aaaa", 30, 100,
     [](TextStyle& s) {
         s.bestFit = true;
         s.minSize = 20;
     },
     {"aaa", "a"}, 20, false},
    // What was cut off did not fit.
    {"truncating keeps the lines that fit the box's height", "a\nb\nc", 100, 50,
     [](TextStyle& s) { s.truncate = true; }, {"a", "b"}, 20, false},
    // The player's large text asks for 24 (1.2 times 20) and takes the largest size from there down to
    // 20 that fits; where none does, the text is laid out as it would be at 20.
    {"large text takes its larger size where the box holds it", "aaa", 100, 100,
     [](TextStyle& s) { s.textScale = 1.2f; }, {"aaa"}, 24, true},
    {"large text may take more lines where the box is tall enough", "aaa bbb ccc", 75, 100,
     [](TextStyle& s) { s.textScale = 1.2f; }, {"aaa", "bbb", "ccc"}, 24, true},
    // At 23 the line is 103.5 pixels and wraps to two lines that the box is too low for; 22 fits.
    {"large text falls back to the largest size its box holds", "aaaa bbbb", 100, 30,
     [](TextStyle& s) { s.textScale = 1.2f; }, {"aaaa bbbb"}, 22, true},
    {"large text never goes below its own size", "aaaa bbbb", 90, 30, [](TextStyle& s) { s.textScale = 1.2f; },
     {"aaaa bbbb"}, 20, true},
    {"large text that overflows at its own size is laid out at its own size", "aaa bbb ccc", 30, 100,
     [](TextStyle& s) {
         s.wrap = false;
         s.textScale = 1.2f;
     },
     {"aaa bbb ccc"}, 20, false},
    {"large text with best fit shrinks as it does at its own size", "aaaa bbbb", 50, 24,
     [](TextStyle& s) {
         s.bestFit = true;
         s.minSize = 6;
         s.textScale = 1.2f;
     },
     {"aaaa bbbb"}, 11, true},
    // Three lines of 25 fill 75 pixels at 21; at 22 the third would be cut off.
    {"large truncated text loses no line to its size", "a\nb\nc", 100, 75,
     [](TextStyle& s) {
         s.truncate = true;
         s.textScale = 1.2f;
     },
     {"a", "b", "c"}, 21, true},
    {"a text scale below 1 never shrinks the text", "aaa", 100, 100, [](TextStyle& s) { s.textScale = 0.5f; },
     {"aaa"}, 20, true},
    {"a text scale that is no number leaves the size", "aaa", 100, 100,
     [](TextStyle& s) { s.textScale = std::numeric_limits<float>::quiet_NaN(); }, {"aaa"}, 20, true},
};

TEST(TextLayout, LinesBreakAndShrinkAsTheTableSays) {
    HalfEmMeasurer measurer;
    for (const BreakCase& c : kBreaks) {
        SCOPED_TRACE(c.name);
        TextStyle style;
        style.fontSize = 20;
        if (c.style) c.style(style);
        const LaidOutText text = TextLayout::Arrange(measurer, c.markup, c.boxW, c.boxH, style, 1);
        EXPECT_EQ(LineTexts(text), c.lines);
        EXPECT_EQ(text.metrics.lines, static_cast<int>(c.lines.size()));
        EXPECT_EQ(text.metrics.fontSize, c.fontSize);
        EXPECT_EQ(text.metrics.fits, c.fits);
    }
}

// A unit after a figure ("12.5/s", its tag 14 is 25 units) shrinks with the figure when best fit
// shrinks it, but never under the label's smallest size, and the room it takes counts in the fit.
TEST(TextLayout, BestFitShrinksNoPieceUnderTheSmallestSize) {
    HalfEmMeasurer measurer;
    TextStyle style;
    style.fontSize = 40;
    style.bestFit = true;
    style.minSize = 24;
    // Eight letters of half their size and the unit: 4 x 29 + 24 = 140 fits; 4 x 30 + 24 does not.
    const LaidOutText text = TextLayout::Arrange(measurer, "aaaaaaaa<size=14>/s</size>", 140, 200, style, 1);
    EXPECT_EQ(text.metrics.fontSize, 29);
    ASSERT_EQ(text.lines.size(), 1u);
    ASSERT_EQ(text.lines[0].pieces.size(), 2u);
    EXPECT_EQ(text.lines[0].pieces[1].font.px, 24);
}

// No line of the shipped faces' texts starts with a mark, however narrow the box.
TEST(TextLayout, NoLineStartsWithACombiningMark) {
    HalfEmMeasurer measurer;
    TextStyle style;
    style.fontSize = 20;
    for (float box = 5; box <= 120; box += 5) {
        const LaidOutText text = TextLayout::Arrange(measurer, "( \u0361\u00b0 \u035c\u0296 \u0361\u00b0) x\u0301y\u0301z\u0301",
                                                     box, 500, style, 1);
        for (const TextLine& line : text.lines) {
            if (line.text.empty()) continue;
            std::size_t pos = 0;
            EXPECT_FALSE(TextLayout::IsCombiningMark(RichText::DecodeUtf8(line.text, pos)))
                << "box " << box << ": \"" << line.text << "\"";
        }
    }
}

TEST(TextLayout, LinesAreAlignedInTheBox) {
    HalfEmMeasurer measurer;
    struct Case {
        HorizontalAlign h;
        VerticalAlign v;
        const char* markup;
        double x, top;
    };
    // "ab" is 20 x 24 in a 101 x 101 box: a centred line leans left and up by the odd pixel; a line's
    // trailing space takes no room at the right edge.
    const Case cases[] = {
        {HorizontalAlign::Left, VerticalAlign::Top, "ab", 0, 0},
        {HorizontalAlign::Center, VerticalAlign::Middle, "ab", 40, 38},
        {HorizontalAlign::Right, VerticalAlign::Bottom, "ab", 81, 77},
        {HorizontalAlign::Right, VerticalAlign::Top, "ab ", 81, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.markup);
        TextStyle style;
        style.fontSize = 20;
        style.horizontal = c.h;
        style.vertical = c.v;
        const LaidOutText text = TextLayout::Arrange(measurer, c.markup, 101, 101, style, 1);
        ASSERT_EQ(text.lines.size(), 1u);
        EXPECT_EQ(text.lines[0].x, c.x);
        EXPECT_EQ(text.lines[0].top, c.top);
        ASSERT_EQ(text.lines[0].pieces.size(), 1u);
        EXPECT_EQ(text.lines[0].pieces[0].x, c.x);
        EXPECT_EQ(text.lines[0].pieces[0].baseline, c.top + 16);
    }
    // Each line on its own: the short one centred under the long one.
    TextStyle centred;
    centred.fontSize = 20;
    centred.horizontal = HorizontalAlign::Center;
    const LaidOutText two = TextLayout::Arrange(measurer, "aaaa\nbb", 100, 100, centred, 1);
    ASSERT_EQ(two.lines.size(), 2u);
    EXPECT_EQ(two.lines[0].x, 30);
    EXPECT_EQ(two.lines[1].x, 40);
    EXPECT_EQ(two.lines[1].top, 24);
}

// A line is as high as the tallest font on it says (its line skip, or its ascent and descent); a line
// with nothing on it takes the font of its break.
TEST(TextLayout, LineHeightsComeFromTheFonts) {
    HalfEmMeasurer measurer;
    TextStyle style;
    style.fontSize = 20;
    // A size tag of 25 is 45 units (RichText::RunSize): line skip 54, ascent 36.
    const LaidOutText text =
        TextLayout::Arrange(measurer, "a<size=25>B</size>\nb\n<size=25>\n</size>c", 500, 500, style, 1);
    ASSERT_EQ(text.lines.size(), 4u);
    EXPECT_EQ(text.lines[0].height, 54);
    EXPECT_EQ(text.lines[0].ascent, 36);
    EXPECT_EQ(text.lines[1].height, 24);
    EXPECT_EQ(text.lines[2].height, 54);
    EXPECT_EQ(text.lines[3].height, 24);
    EXPECT_EQ(text.lines[1].top, 54);
    EXPECT_EQ(text.metrics.height, 54 + 24 + 54 + 24);
    // The small letter is written on the big one's baseline.
    ASSERT_EQ(text.lines[0].pieces.size(), 2u);
    EXPECT_EQ(text.lines[0].pieces[0].baseline, 36);
    EXPECT_EQ(text.lines[0].pieces[1].baseline, 36);
    EXPECT_EQ(text.lines[0].pieces[0].ascent, 16);
    EXPECT_EQ(text.lines[0].pieces[1].ascent, 36);
}

// Runs become pieces: one per stretch of one font and colour, side by side, without the spaces
// between them; a face change cuts a word into pieces too.
TEST(TextLayout, RichTextRunsBecomePlacedPieces) {
    HalfEmMeasurer measurer;
    TextStyle style;
    style.fontSize = 20;
    style.color = {1, 2, 3, 255};
    const LaidOutText text = TextLayout::Arrange(
        measurer, "<color=#ff000080>ab</color>cd <b>ef</b> g\u30c4h", 1000, 100, style, 2);
    ASSERT_EQ(text.lines.size(), 1u);
    EXPECT_EQ(text.lines[0].text, "abcd ef g\u30c4h");
    struct Expected {
        const char* text;
        double x, width;
        Rgba color;
        int face;
        bool bold;
    };
    // At scale 2 the font is 40 pixels and a character 20 pixels wide.
    const Expected expected[] = {{"ab", 0, 40, {255, 0, 0, 128}, 0, false},
                                 {"cd", 40, 40, {1, 2, 3, 255}, 0, false},
                                 {"ef", 100, 40, {1, 2, 3, 255}, 0, true},
                                 {"g", 160, 20, {1, 2, 3, 255}, 0, false},
                                 {"\u30c4", 180, 20, {1, 2, 3, 255}, 1, false},
                                 {"h", 200, 20, {1, 2, 3, 255}, 0, false}};
    const std::vector<TextPiece>& pieces = text.lines[0].pieces;
    ASSERT_EQ(pieces.size(), std::size(expected));
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        SCOPED_TRACE(expected[i].text);
        EXPECT_EQ(pieces[i].text, expected[i].text);
        EXPECT_EQ(pieces[i].x, expected[i].x);
        EXPECT_EQ(pieces[i].width, expected[i].width);
        EXPECT_EQ(pieces[i].color, expected[i].color);
        EXPECT_EQ(pieces[i].font.face, expected[i].face);
        EXPECT_EQ(pieces[i].font.syntheticBold, expected[i].bold);
        EXPECT_EQ(pieces[i].font.px, 40);
    }
    EXPECT_EQ(text.metrics.width, 220);
    EXPECT_EQ(text.width, 220);
}

TEST(TextLayout, BoxSidesAreWholePixelsWithinLimits) {
    EXPECT_EQ(TextLayout::BoxPixels(100.4f, 1), 100);
    EXPECT_EQ(TextLayout::BoxPixels(100, 1.5f), 150);
    EXPECT_EQ(TextLayout::BoxPixels(-5, 1), 0);
    EXPECT_EQ(TextLayout::BoxPixels(1e9f, 1), TextLayout::kMaxSide);
    HalfEmMeasurer measurer;
    EXPECT_TRUE(TextLayout::Arrange(measurer, "x", 100, 100, TextStyle{.fontSize = 0}, 1).lines.empty());
}

}  // namespace
}  // namespace app
