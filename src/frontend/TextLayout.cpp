/*
 * Turns marked-up text into placed pieces for a box, in output pixels. The markup becomes runs,
 * the runs become clusters, and LineBuilder gathers clusters into words and words into lines. Each
 * font size tried is laid out from scratch by a new LineBuilder, because widths and line breaks
 * change with the size. Alignment and baselines come last, once a size is chosen and surplus lines
 * are cut.
 */
#include "frontend/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace app {

namespace {

// One character and the marks on it, or a space, or a line break.
struct Cluster {
    enum class Kind { Ink, Space, Break };
    Kind kind = Kind::Ink;
    std::string text;
    // A Break has no text but still carries a font, which gives an empty line its height.
    FontKey font;
    Rgba color;
};

// A stretch of one line with one font and colour; x from the start of the line.
struct Piece {
    std::string text;
    FontKey font;
    Rgba color;
    double x = 0;
    double width = 0;
    bool space = false;
};

struct Line {
    std::vector<Piece> pieces;
    double width = 0;  // up to the end of the last piece that is not a space
    int ascent = 0;
    int height = 0;
};

struct Lines {
    std::vector<Line> lines;
    double width = 0;
    int height = 0;
    // Set when a word is wider than the room on its line, even a single cluster that cannot be
    // cut. A layout with this set does not count as fitting.
    bool brokeWord = false;
};

// The no-break space U+00A0 is not listed, so it counts as ink and joins its neighbours into one
// word.
bool IsBreakableSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000;
}

bool InRange(char32_t c, char32_t first, char32_t last) {
    return c >= first && c <= last;
}

class LineBuilder {
  public:
    LineBuilder(TextMeasurer& measurer, const TextStyle& style, int size, float scale, int maxWidth)
        : measurer_(measurer), style_(style), size_(size), scale_(scale), maxWidth_(maxWidth) {}

    // Works once per object, since the result is moved out at the end. A word ends at a space or a
    // break, not at the end of a run, so letters in two colours with no space between them wrap
    // together.
    Lines Build(const std::vector<TextRun>& runs) {
        std::vector<Cluster> clusters = Clusters(runs);
        std::vector<Cluster> word;
        for (Cluster& c : clusters) {
            if (c.kind == Cluster::Kind::Ink) {
                word.push_back(std::move(c));
                continue;
            }
            PlaceWord(word);
            word.clear();
            if (c.kind == Cluster::Kind::Space) {
                Piece space = MakePiece(c.text, c.font, c.color);
                space.space = true;
                pendingWidth_ += space.width;
                pending_.push_back(std::move(space));
            } else {
                EndLine(c.font);
            }
        }
        PlaceWord(word);
        // Closes the line still open. Text ending in a break therefore gets an empty last line,
        // while text without clusters gets no line. The font is still readable after the move
        // because FontKey holds plain values.
        if (!clusters.empty()) EndLine(clusters.back().font);
        for (const Line& l : lines_.lines) {
            lines_.width = std::max(lines_.width, l.width);
            lines_.height += l.height;
        }
        return std::move(lines_);
    }

  private:
    // Scales a run's size by the tried size over the label's. At scale 1 with fontSize 20, minSize
    // 10 and a tried size of 10, a run of 12 would get 6 but is held at 10, and a run of 8 stays
    // at 8.
    int Pixels(int units) const {
        double sized = static_cast<double>(units) * size_ / style_.fontSize;
        // Best fit shrinks a smaller piece (a unit after a figure) with the rest, but never under the
        // label's smallest size: shrinking the figure must not make its unit unreadable.
        if (size_ < style_.fontSize) sized = std::max(sized, static_cast<double>(std::min(units, style_.minSize)));
        const double px = sized * scale_;
        return std::max(1, static_cast<int>(std::lround(px)));
    }

    std::vector<Cluster> Clusters(const std::vector<TextRun>& runs) {
        std::vector<Cluster> out;
        for (const TextRun& run : runs) {
            const Rgba color = run.color.value_or(style_.color);
            const int px = Pixels(RichText::RunSize(run, style_.fontSize));
            const bool bold = run.bold || style_.bold;
            const bool italic = run.italic || style_.italic;
            for (const FontSegment& segment : measurer_.Split(run.text, px, bold, italic)) {
                bool segmentStart = true;
                for (std::size_t pos = 0; pos < segment.text.size();) {
                    const std::size_t begin = pos;
                    const char32_t cp = RichText::DecodeUtf8(segment.text, pos);
                    const std::string_view bytes(segment.text.data() + begin, pos - begin);
                    if (cp == U'\r') continue;
                    // A mark that opens a segment gets a cluster of its own, because the cluster
                    // before it carries the font of another segment.
                    if (TextLayout::IsCombiningMark(cp) && !segmentStart && !out.empty() &&
                        out.back().kind != Cluster::Kind::Break) {
                        // A mark on a space makes it ink: it is drawn, and no line breaks there.
                        out.back().kind = Cluster::Kind::Ink;
                        out.back().text.append(bytes);
                        continue;
                    }
                    segmentStart = false;
                    Cluster c;
                    c.font = segment.font;
                    c.color = color;
                    if (cp == U'\n') {
                        c.kind = Cluster::Kind::Break;
                    } else if (IsBreakableSpace(cp)) {
                        c.kind = Cluster::Kind::Space;
                        c.text = cp == U'\t' ? "    " : " ";
                    } else {
                        c.text.assign(bytes);
                    }
                    out.push_back(std::move(c));
                }
            }
        }
        return out;
    }

    Piece MakePiece(std::string text, const FontKey& font, Rgba color) {
        Piece p;
        // Measured before the text is moved into the piece.
        p.width = text.empty() ? 0 : measurer_.Width(font, text);
        p.text = std::move(text);
        p.font = font;
        p.color = color;
        return p;
    }

    // Neighbouring clusters of one font and colour become one piece, so shaping and kerning see them
    // together.
    std::vector<Piece> Pieces(const std::vector<Cluster>& clusters, std::size_t first, std::size_t last) {
        std::vector<Piece> out;
        for (std::size_t i = first; i < last;) {
            std::string text = clusters[i].text;
            std::size_t j = i + 1;
            while (j < last && clusters[j].font == clusters[i].font && clusters[j].color == clusters[i].color) {
                text += clusters[j].text;
                ++j;
            }
            out.push_back(MakePiece(std::move(text), clusters[i].font, clusters[i].color));
            i = j;
        }
        return out;
    }

    static double Width(const std::vector<Piece>& pieces) {
        double w = 0;
        for (const Piece& p : pieces) w += p.width;
        return w;
    }

    double ClusterWidth(const Cluster& c) { return c.text.empty() ? 0 : measurer_.Width(c.font, c.text); }

    // Puts a word on the current line or the next. With maxWidth_ 100, the pen at 60 and a queued
    // space of 5, a word of 35 ends at 100 and stays, while one of 40 would reach 105 and starts a
    // new line without the space.
    void PlaceWord(const std::vector<Cluster>& word) {
        if (word.empty()) return;
        std::vector<Piece> pieces = Pieces(word, 0, word.size());
        const double width = Width(pieces);
        if (style_.wrap && !line_.pieces.empty() && x_ + pendingWidth_ + width > maxWidth_) {
            EndLine(word.front().font);
        }
        // Besides the gap between two words, this places spaces that open the text or follow a
        // break, which indent the word.
        Append(std::move(pending_));
        pending_.clear();
        pendingWidth_ = 0;
        if (!style_.wrap || x_ + width <= maxWidth_) {
            Append(std::move(pieces));
            return;
        }
        // Too long for a line of its own: cut it between clusters, at least one per line.
        lines_.brokeWord = true;
        // The first cluster of each line is taken without a check, so the loop advances even when
        // maxWidth_ is 0. Five clusters of 40 in a width of 100 give lines of two, two and one.
        std::size_t first = 0;
        while (first < word.size()) {
            std::size_t last = first + 1;
            double used = x_ + ClusterWidth(word[first]);
            while (last < word.size()) {
                const double next = ClusterWidth(word[last]);
                if (used + next > maxWidth_) break;
                used += next;
                ++last;
            }
            Append(Pieces(word, first, last));
            // The line with the last part stays open, so the next word can follow on it.
            if (last < word.size()) EndLine(word[last].font);
            first = last;
        }
    }

    // The pen moves past every piece, but the line's width grows only with ink, so it ends where
    // the last word does.
    void Append(std::vector<Piece> pieces) {
        for (Piece& p : pieces) {
            p.x = x_;
            x_ += p.width;
            if (!p.space) line_.width = x_;
            line_.pieces.push_back(std::move(p));
        }
    }

    // emptyLineFont sets the height of a line with nothing on it.
    void EndLine(const FontKey& emptyLineFont) {
        // Spaces before a break or a wrap are not drawn and take no room.
        pending_.clear();
        pendingWidth_ = 0;
        int ascent = 0;
        int descent = 0;
        int skip = 0;
        const auto measure = [&](const FontKey& key) {
            const LineMetrics m = measurer_.Metrics(key);
            ascent = std::max(ascent, m.ascent);
            descent = std::max(descent, m.descent);
            skip = std::max(skip, m.lineSkip);
        };
        for (const Piece& p : line_.pieces) measure(p.font);
        if (line_.pieces.empty()) measure(emptyLineFont);
        line_.ascent = ascent;
        // The maxima may come from different fonts: an ascent of 20 and a descent of 8 need 28
        // even when the largest line skip is 26, or letters could reach into the next line.
        line_.height = std::max(skip, ascent + descent);
        lines_.lines.push_back(std::move(line_));
        line_ = Line();
        x_ = 0;
    }

    TextMeasurer& measurer_;
    const TextStyle& style_;
    int size_;
    float scale_;
    int maxWidth_;
    Lines lines_;
    Line line_;
    // The pen, kept unrounded so that rounding errors do not add up along a line.
    double x_ = 0;
    std::vector<Piece> pending_;  // spaces waiting for the next word
    double pendingWidth_ = 0;
};

struct Arranged {
    Lines lines;
    TextMetrics metrics;
};

int Whole(double v) {
    return static_cast<int>(std::lround(v));
}

// The largest size from low to high at which build's text fits; none when no size there fits.
template <typename Build>
std::optional<Arranged> LargestFitting(const Build& build, int low, int high) {
    // Binary search, which relies on smaller sizes fitting whenever a larger one does. From 10 to
    // 19, with 13 the largest that fits, it builds 14 (too large), then 11, 12 and 13, and keeps
    // the last.
    std::optional<Arranged> best;
    while (low <= high) {
        const int mid = low + (high - low) / 2;
        Arranged trial = build(mid);
        if (trial.metrics.fits) {
            best = std::move(trial);
            low = mid + 1;
        } else {
            high = mid - 1;
        }
    }
    return best;
}

// The size a larger text asks for: fontSize times textScale, or fontSize itself.
int LargeSize(const TextStyle& style) {
    if (!std::isfinite(style.textScale) || style.textScale <= 1.0f) return style.fontSize;
    // Capped before rounding, so a huge scale cannot overflow the int.
    const double large = std::min(static_cast<double>(style.fontSize) * style.textScale,
                                  static_cast<double>(TextLayout::kMaxSide));
    return std::max(style.fontSize, static_cast<int>(std::lround(large)));
}

Arranged ArrangeLines(TextMeasurer& measurer, const std::vector<TextRun>& runs, int width, int height,
                      const TextStyle& style, float scale) {
    const auto build = [&](int size) {
        Arranged a;
        a.lines = LineBuilder(measurer, style, size, scale, width).Build(runs);
        a.metrics.fontSize = size;
        a.metrics.lines = static_cast<int>(a.lines.lines.size());
        a.metrics.width = Whole(a.lines.width);
        a.metrics.height = a.lines.height;
        // The exact width decides, not the rounded one: 100.4 does not fit a box of 100, although
        // metrics.width says 100.
        a.metrics.fits = !a.lines.brokeWord && a.lines.width <= width && a.lines.height <= height;
        return a;
    };
    // A larger text tries its full size first: most boxes hold it.
    const int large = LargeSize(style);
    std::optional<Arranged> grown;
    if (large > style.fontSize) {
        grown = build(large);
        // Leaves out the size that just failed and fontSize itself, which is built below if
        // nothing larger fits: 14 at a textScale of 1.5 tries 21, then searches 15 to 20.
        if (!grown->metrics.fits) grown = LargestFitting(build, style.fontSize + 1, large - 1);
    }
    Arranged out = grown ? std::move(*grown) : build(style.fontSize);
    // fontSize has failed by now, so the search stops one below it. With minSize at or above
    // fontSize the range is empty and fontSize is used after all.
    if (style.bestFit && !out.metrics.fits) {
        // The largest size that fits; the smallest allowed when none does.
        std::optional<Arranged> best =
            LargestFitting(build, std::clamp(style.minSize, 1, style.fontSize), style.fontSize - 1);
        out = best ? std::move(*best) : build(std::clamp(style.minSize, 1, style.fontSize));
    }
    // Keeps whole lines from the top: three lines of 20 in a height of 50 leave two, and a first
    // line taller than the box leaves none. fits still describes the full text.
    if (style.truncate) {
        int used = 0;
        std::size_t keep = 0;
        while (keep < out.lines.lines.size() && used + out.lines.lines[keep].height <= height) {
            used += out.lines.lines[keep].height;
            ++keep;
        }
        out.lines.lines.resize(keep);
        out.lines.height = used;
        out.lines.width = 0;
        for (const Line& l : out.lines.lines) out.lines.width = std::max(out.lines.width, l.width);
        out.metrics.lines = static_cast<int>(keep);
        out.metrics.width = Whole(out.lines.width);
        out.metrics.height = used;
    }
    return out;
}

// Where content starts in a box: centred content leans left (or up) by the odd pixel, as in whole
// pixels.
double Align(int box, double content, int mode) {
    // Modes follow the order of the alignment enums. Content of 97 in a box of 100 starts at 1
    // when centred, and content of 110 starts at -5, overflowing both sides alike.
    if (mode == 1) return std::trunc((box - content) / 2);
    if (mode == 2) return box - content;
    return 0;
}

}  // namespace

int TextLayout::BoxPixels(float units, float scale) {
    if (!std::isfinite(units) || units <= 0.0f) return 0;
    return static_cast<int>(std::lround(std::min(units * scale, static_cast<float>(kMaxSide))));
}

LaidOutText TextLayout::Arrange(TextMeasurer& measurer, std::string_view markup, float boxWidth,
                                float boxHeight, const TextStyle& style, float scale) {
    LaidOutText out;
    // Pixels divides by fontSize, and the clamps in ArrangeLines need it to be at least 1.
    if (style.fontSize <= 0) return out;
    const int boxW = BoxPixels(boxWidth, scale);
    const int boxH = BoxPixels(boxHeight, scale);
    Arranged arranged = ArrangeLines(measurer, RichText::Parse(markup), boxW, boxH, style, scale);
    out.metrics = arranged.metrics;
    out.width = arranged.lines.width;
    double top = Align(boxH, arranged.lines.height, static_cast<int>(style.vertical));
    for (Line& line : arranged.lines.lines) {
        TextLine& placed = out.lines.emplace_back();
        placed.x = Align(boxW, line.width, static_cast<int>(style.horizontal));
        placed.top = top;
        placed.width = line.width;
        placed.ascent = line.ascent;
        placed.height = line.height;
        for (Piece& piece : line.pieces) {
            // Must come before the text is moved below. A space adds no drawn piece, as its room
            // is already in the x of the pieces after it.
            placed.text += piece.text;
            if (piece.space) continue;
            // Pieces of one line share a baseline, set by the line's largest ascent, so small and
            // large letters stand level.
            placed.pieces.push_back(TextPiece{std::move(piece.text), piece.font, piece.color,
                                              placed.x + piece.x, top + line.ascent, piece.width,
                                              measurer.Metrics(piece.font).ascent});
        }
        top += line.height;
    }
    return out;
}

bool TextLayout::IsCombiningMark(char32_t c) {
    if (InRange(c, 0x0300, 0x036F) || InRange(c, 0x0483, 0x0489) || InRange(c, 0x0591, 0x05C7) ||
        InRange(c, 0x0610, 0x061A) || InRange(c, 0x064B, 0x065F) || c == 0x0670 ||
        InRange(c, 0x0E31, 0x0E3A) || InRange(c, 0x0E47, 0x0E4E) || InRange(c, 0x1AB0, 0x1AFF) ||
        InRange(c, 0x1DC0, 0x1DFF) || InRange(c, 0x200C, 0x200D) || InRange(c, 0x20D0, 0x20FF) ||
        InRange(c, 0x3099, 0x309A) || InRange(c, 0xFE00, 0xFE0F) || InRange(c, 0xFE20, 0xFE2F) ||
        InRange(c, 0x1F3FB, 0x1F3FF) || InRange(c, 0xE0100, 0xE01EF)) {
        return true;
    }
    // Devanagari to Malayalam share one layout: signs, the nukta, dependent vowels, the virama and
    // length marks sit at the same offsets in each 128-character block.
    if (InRange(c, 0x0900, 0x0D7F)) {
        // The blocks start at multiples of 128, so the low seven bits are the offset: the Tamil
        // virama U+0BCD gives 0x4D and counts, the Devanagari letter U+0915 gives 0x15 and does
        // not.
        const char32_t offset = c & 0x7F;
        return InRange(offset, 0x00, 0x03) || offset == 0x3C || InRange(offset, 0x3E, 0x4D) ||
               InRange(offset, 0x55, 0x57) || InRange(offset, 0x62, 0x63);
    }
    return false;
}

}  // namespace app
