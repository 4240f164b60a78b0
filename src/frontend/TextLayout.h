#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "frontend/RichText.h"

namespace app {

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

// How a label lays out its text. Sizes are in logical units: window pixels at scale 1.
struct TextStyle {
    int fontSize = 14;
    Rgba color{50, 50, 50, 255};  // for text outside colour tags
    bool bold = false;
    bool italic = false;
    HorizontalAlign horizontal = HorizontalAlign::Left;
    VerticalAlign vertical = VerticalAlign::Top;
    bool wrap = true;  // break lines at spaces (and inside words longer than the box) to fit the width
    // Shrink the font (size tags in proportion, none of them under minSize) down to minSize until the
    // text fits the box without breaking a word; at minSize it is drawn anyway.
    bool bestFit = false;
    int minSize = 10;
    bool truncate = false;  // draw only the lines that fit the box's height; otherwise text may overflow
    // The player's larger text: above 1, the text is laid out at the largest size up to
    // fontSize × textScale (size tags in proportion) that fits the box without breaking a word; where
    // no size above fontSize fits, it is laid out as at 1 (never smaller for being asked larger).
    float textScale = 1;
    // A ring of outlineColor around the letters, outline logical units wide (0: none). The letters'
    // own colours are multiplied by it, which gives outlineColor itself for light text.
    float outline = 0;
    Rgba outlineColor{20, 20, 36, 255};
    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

// The laid-out text. Pixel values are output pixels (logical units times the scale).
struct TextMetrics {
    int fontSize = 0;  // logical size used, after best fit
    int lines = 0;
    int width = 0;      // widest line, without trailing spaces
    int height = 0;     // all lines drawn
    bool fits = false;  // inside the box, with no word broken
};

// Which face, at which pixel size, with which synthetic styles. Face numbers are the measurer's own.
struct FontKey {
    int face = 0;
    int px = 0;
    bool syntheticBold = false;
    bool italic = false;
    friend auto operator<=>(const FontKey&, const FontKey&) = default;
};

// A piece of text that one face draws whole.
struct FontSegment {
    std::string text;  // UTF-8
    FontKey font;
};

// What a face tells of its lines, in whole output pixels: the baseline below the top of a line, the
// depth below the baseline, and the distance from one baseline to the next.
struct LineMetrics {
    int ascent = 0;
    int descent = 0;
    int lineSkip = 0;
};

// How a front end's fonts measure text: the desktop asks its font files, the browser its canvas. The
// layout asks the same widths many times; a measurer that pays for each question keeps the answers.
class TextMeasurer {
  public:
    virtual ~TextMeasurer() = default;
    // Cuts text into pieces each drawn by one face (combining marks stay with the character before
    // them, spaces with the face before them); empty when nothing can draw text.
    virtual std::vector<FontSegment> Split(std::string_view text, int px, bool bold, bool italic) = 0;
    // The advance of text drawn whole in that font, in output pixels.
    virtual double Width(const FontKey& font, std::string_view text) = 0;
    virtual LineMetrics Metrics(const FontKey& font) = 0;
};

// A stretch of one line drawn with one font and colour, placed in the box.
struct TextPiece {
    std::string text;  // UTF-8
    FontKey font;
    Rgba color;
    double x = 0;         // the pen's start, from the box's left edge, output pixels
    double baseline = 0;  // from the box's top edge
    double width = 0;
    int ascent = 0;  // of its font: the top of its letters' line is baseline - ascent
};

struct TextLine {
    std::string text;  // what it reads, spaces between words kept, none at its end
    double x = 0;      // its left edge in the box, aligned
    double top = 0;
    double width = 0;  // up to the end of the last piece that is not a space
    int ascent = 0;
    int height = 0;
    std::vector<TextPiece> pieces;  // what is drawn: the line's stretches without its spaces
};

struct LaidOutText {
    std::vector<TextLine> lines;
    TextMetrics metrics;
    double width = 0;  // the widest line, unrounded (metrics.width is whole pixels)
};

// Lays out a label's rich text (see RichText for the markup) in its box, the same for every front end:
// lines break at spaces, and inside a word only when it is longer than the line, between whole
// characters (a combining mark stays with its base); best fit shrinks the font until the text fits
// without breaking a word; lines are aligned in the box. The box is logical units; what comes out is
// output pixels (logical units times scale).
class TextLayout {
  public:
    static LaidOutText Arrange(TextMeasurer& measurer, std::string_view markup, float boxWidth,
                               float boxHeight, const TextStyle& style, float scale);
    // A box side in whole output pixels (0 for a side that is not positive), at most maxSide.
    static int BoxPixels(float units, float scale);
    static constexpr int kMaxSide = 8192;
    // Marks drawn on the character before them (accents, joiners, variation selectors, the dependent
    // signs of Indic scripts): never the start of a line or of a font's piece.
    static bool IsCombiningMark(char32_t codePoint);
};

}  // namespace app
