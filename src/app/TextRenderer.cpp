/*
 * Lays out rich-text markup and turns it into textures, keeping recent ones for reuse. Render
 * looks for a label in the in-memory list first, then among labels read from disk, and last draws
 * it through RenderSurface. RenderSurface and Measure share Arrange, which has LayoutBuilder break
 * the text into lines and picks the font size, so measured and drawn text agree. UseKeptLabels
 * comes before the first Render and KeepFirstLabels after the first labels are drawn; between the
 * two, each label newly put in the list is noted for the file. Textures belong to the list, so
 * changing the scale or overflowing the capacity destroys ones already handed out.
 */
#include "app/TextRenderer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>
#include <system_error>
#include <vector>

#include "frontend/CacheFile.h"
#include "platform/Log.h"

namespace app {

namespace {

// Fonts kept open between labels (each size and style is one SDL_ttf font).
constexpr std::size_t kMaxOpenFonts = 64;
// No label needs more; a runaway text is cut here instead of asking for a giant surface.
constexpr int kMaxSurfaceSide = 8192;
constexpr float kMinScale = 0.1f;
constexpr float kMaxScale = 16.0f;

// One character and the marks on it, or a space, or a line break.
struct Cluster {
    enum class Kind { Ink, Space, Break };
    Kind kind = Kind::Ink;
    std::string text;
    FontKey font;
    SDL_Color color{};
};

// A stretch of one line drawn with one font and colour.
struct Piece {
    std::string text;
    FontKey font;
    SDL_Color color{};
    int x = 0;  // from the start of the line
    int width = 0;
    bool space = false;
};

struct Line {
    std::vector<Piece> pieces;
    int width = 0;  // up to the end of the last piece that is not a space
    // From the line's top to the baseline that its fonts share, so the largest ascent among them.
    int ascent = 0;
    int height = 0;
};

struct Layout {
    std::vector<Line> lines;
    int width = 0;
    int height = 0;
    // A word had to be cut between letters. Such a layout does not count as fitting, so best fit
    // goes on to smaller sizes.
    bool brokeWord = false;
};

bool SameColor(SDL_Color a, SDL_Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

bool IsBreakableSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000;
}

// A missing font, an empty text or a failed measurement gives 0, so the text takes no room in the
// line.
int TextWidth(FontSet& fonts, const FontKey& key, const std::string& text) {
    TTF_Font* font = fonts.Font(key);
    int w = 0;
    int h = 0;
    if (font == nullptr || text.empty() || fonts.Ttf().TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0)
        return 0;
    return w;
}

// Good for one Build, which moves the layout out. It holds the style and fonts by reference, so
// both must outlive it.
class LayoutBuilder {
  public:
    LayoutBuilder(FontSet& fonts, const TextStyle& style, int size, float scale, int maxWidth)
        : fonts_(fonts), style_(style), size_(size), scale_(scale), maxWidth_(maxWidth) {}

    // Ink gathers into a word until a space or break ends it. Spaces wait in pending_ until the
    // next word shows whether they stand inside a line or at a wrap, where they vanish.
    Layout Build(const std::vector<TextRun>& runs) {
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
        // Closes the last line. A text ending in a break gets one more, empty line: "a\n" makes
        // two. The font passed matters only for an empty line, so it does no harm that an ink
        // cluster at the end has already been moved from.
        if (!clusters.empty()) EndLine(clusters.back().font);
        for (const Line& l : layout_.lines) {
            layout_.width = std::max(layout_.width, l.width);
            layout_.height += l.height;
        }
        return std::move(layout_);
    }

  private:
    int Pixels(int units) const {
        // Best fit shrinks runs of other sizes in proportion. With a style size of 40 tried at 20
        // and a scale of 2, a run of 30 units becomes 30 * 20 / 40 * 2 = 30 pixels. Arrange has
        // already turned away a font size of 0, which would divide by zero here.
        const double px = static_cast<double>(units) * size_ / style_.fontSize * scale_;
        return std::max(1, static_cast<int>(std::lround(px)));
    }

    std::vector<Cluster> Clusters(const std::vector<TextRun>& runs) {
        std::vector<Cluster> out;
        for (const TextRun& run : runs) {
            const Rgba rgba = run.color.value_or(style_.color);
            const SDL_Color color{rgba.r, rgba.g, rgba.b, rgba.a};
            const int px = Pixels(RichText::RunSize(run, style_.fontSize));
            // A run can add bold or italic to the style's, but cannot switch them off.
            const bool bold = run.bold || style_.bold;
            const bool italic = run.italic || style_.italic;
            for (const FontSegment& segment : fonts_.Split(run.text, px, bold, italic)) {
                // A mark that opens a segment gets a cluster of its own: joined to the previous
                // one, it would be drawn in that cluster's font and colour.
                bool segmentStart = true;
                for (std::size_t pos = 0; pos < segment.text.size();) {
                    const std::size_t begin = pos;
                    const char32_t cp = RichText::DecodeUtf8(segment.text, pos);
                    const std::string_view bytes(segment.text.data() + begin, pos - begin);
                    // Dropped, so that "\r\n" counts as one line break.
                    if (cp == U'\r') continue;
                    if (FontSet::IsCombiningMark(cp) && !segmentStart && !out.empty() &&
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
                        // A tab becomes four spaces, and the full-width space U+3000 an ordinary
                        // one.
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

    Piece MakePiece(std::string text, const FontKey& font, SDL_Color color) {
        Piece p;
        // Measured first, because the next statement moves the text away.
        p.width = TextWidth(fonts_, font, text);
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
            while (j < last && clusters[j].font == clusters[i].font &&
                   SameColor(clusters[j].color, clusters[i].color)) {
                text += clusters[j].text;
                ++j;
            }
            out.push_back(MakePiece(std::move(text), clusters[i].font, clusters[i].color));
            i = j;
        }
        return out;
    }

    static int Width(const std::vector<Piece>& pieces) {
        int w = 0;
        for (const Piece& p : pieces) w += p.width;
        return w;
    }

    void PlaceWord(const std::vector<Cluster>& word) {
        if (word.empty()) return;
        std::vector<Piece> pieces = Pieces(word, 0, word.size());
        const int width = Width(pieces);
        // With 100 pixels of room, 60 used and a space of 5, a word of 35 still fits exactly and
        // one of 40 wraps. On an empty line there is nothing to gain by wrapping, so the word
        // stays and leading spaces are kept.
        if (style_.wrap && !line_.pieces.empty() && x_ + pendingWidth_ + width > maxWidth_) {
            EndLine(word.front().font);
        }
        // Empty if the line has just been ended, as EndLine throws the waiting spaces away.
        Append(std::move(pending_));
        pending_.clear();
        pendingWidth_ = 0;
        if (!style_.wrap || x_ + width <= maxWidth_) {
            Append(std::move(pieces));
            return;
        }
        // Too long for a line of its own: cut it between clusters, at least one per line.
        layout_.brokeWord = true;
        std::size_t first = 0;
        while (first < word.size()) {
            // The first cluster is taken whatever its width, so the loop moves on even in a box
            // narrower than one letter or of no width. In 100 pixels, clusters of 30 go three to a
            // line, since a fourth would reach 120.
            std::size_t last = first + 1;
            int used = x_ + TextWidth(fonts_, word[first].font, word[first].text);
            while (last < word.size()) {
                const int next = TextWidth(fonts_, word[last].font, word[last].text);
                if (used + next > maxWidth_) break;
                used += next;
                ++last;
            }
            Append(Pieces(word, first, last));
            // The last part leaves its line open, so the next word can follow on it.
            if (last < word.size()) EndLine(word[last].font);
            first = last;
        }
    }

    void Append(std::vector<Piece> pieces) {
        for (Piece& p : pieces) {
            p.x = x_;
            x_ += p.width;
            // Spaces move x_ but not the width, which therefore ends at the last ink and keeps
            // alignment true to what is seen.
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
            if (TTF_Font* font = fonts_.Font(key)) {
                const TtfFunctions& ttf = fonts_.Ttf();
                ascent = std::max(ascent, ttf.TTF_FontAscent(font));
                // SDL_ttf gives the descent as a negative number below the baseline, hence the
                // sign change.
                descent = std::max(descent, -ttf.TTF_FontDescent(font));
                skip = std::max(skip, ttf.TTF_FontLineSkip(font));
            }
        };
        for (const Piece& p : line_.pieces) measure(p.font);
        if (line_.pieces.empty()) measure(emptyLineFont);
        line_.ascent = ascent;
        // The largest ascent and descent may come from different fonts and together exceed every
        // line skip. Fonts of 20 + 4 and 18 + 8 pixels with skips of 25 and 26 need 20 + 8 = 28.
        line_.height = std::max(skip, ascent + descent);
        layout_.lines.push_back(std::move(line_));
        line_ = Line();
        x_ = 0;
    }

    FontSet& fonts_;
    const TextStyle& style_;
    int size_;
    float scale_;
    int maxWidth_;
    Layout layout_;
    Line line_;
    int x_ = 0;
    std::vector<Piece> pending_;  // spaces waiting for the next word
    int pendingWidth_ = 0;
};

struct Arranged {
    Layout layout;
    TextMetrics metrics;
};

// Converts box units to output pixels. Zero, negative, infinite and NaN sizes become 0, and the
// limit is applied before rounding so that the result fits an int.
int BoxPixels(float units, float scale) {
    if (!std::isfinite(units) || units <= 0.0f) return 0;
    return static_cast<int>(std::lround(std::min(units * scale, static_cast<float>(kMaxSurfaceSide))));
}

Arranged Arrange(FontSet& fonts, std::string_view markup, float boxWidth, float boxHeight,
                 const TextStyle& style, float scale) {
    Arranged out;
    // Without a usable size or fonts the result is an empty layout, from which RenderSurface makes
    // no surface. The check also guards the division in Pixels and the clamps below, which need an
    // upper bound of at least 1.
    if (style.fontSize <= 0 || !fonts.Ok()) return out;
    // Done before this layout asks for fonts. Pieces store font keys rather than TTF_Font
    // pointers, so drawing looks the fonts up again.
    fonts.TrimCache(kMaxOpenFonts);
    const std::vector<TextRun> runs = RichText::Parse(markup);
    const int width = BoxPixels(boxWidth, scale);
    const int height = BoxPixels(boxHeight, scale);
    const auto build = [&](int size) {
        Arranged a;
        a.layout = LayoutBuilder(fonts, style, size, scale, width).Build(runs);
        a.metrics.fontSize = size;
        a.metrics.lines = static_cast<int>(a.layout.lines.size());
        a.metrics.width = a.layout.width;
        a.metrics.height = a.layout.height;
        // Width can be exceeded without a cut word when wrapping is off, so all three conditions
        // are needed.
        a.metrics.fits = !a.layout.brokeWord && a.layout.width <= width && a.layout.height <= height;
        return a;
    };
    out = build(style.fontSize);
    if (style.bestFit && !out.metrics.fits) {
        // The largest size that fits; the smallest allowed when none does.
        int low = std::clamp(style.minSize, 1, style.fontSize);
        // The full size has just failed, so the search starts one below it. From 10 to 39 it tries
        // 24; if that fits, 25 to 39 remain and 32 is next. This halving relies on smaller text
        // fitting wherever larger text does.
        int high = style.fontSize - 1;
        std::optional<Arranged> best;
        while (low <= high) {
            const int mid = low + (high - low) / 2;
            Arranged trial = build(mid);
            if (trial.metrics.fits) {
                // low only rises after a fit, so a later fit is larger and may replace this one.
                best = std::move(trial);
                low = mid + 1;
            } else {
                high = mid - 1;
            }
        }
        out = best ? std::move(*best) : build(std::clamp(style.minSize, 1, style.fontSize));
    }
    // Keeps whole lines from the top: in a height of 50, two of three 20-pixel lines stay. Size
    // and counts are worked out again for what is left, while metrics.fits still tells whether the
    // uncut text fitted.
    if (style.truncate) {
        int used = 0;
        std::size_t keep = 0;
        while (keep < out.layout.lines.size() && used + out.layout.lines[keep].height <= height) {
            used += out.layout.lines[keep].height;
            ++keep;
        }
        out.layout.lines.resize(keep);
        out.layout.height = used;
        out.layout.width = 0;
        for (const Line& l : out.layout.lines) out.layout.width = std::max(out.layout.width, l.width);
        out.metrics.lines = static_cast<int>(keep);
        out.metrics.width = out.layout.width;
        out.metrics.height = used;
    }
    return out;
}

// Content larger than its box gives a negative offset: 140 pixels centred in 100 start at -20 and
// stick out equally on both sides.
int Align(int box, int content, HorizontalAlign mode) {
    if (mode == HorizontalAlign::Center) return (box - content) / 2;
    if (mode == HorizontalAlign::Right) return box - content;
    return 0;
}

int Align(int box, int content, VerticalAlign mode) {
    if (mode == VerticalAlign::Middle) return (box - content) / 2;
    if (mode == VerticalAlign::Bottom) return box - content;
    return 0;
}

// Hexadecimal form writes a float exactly, so two different sizes cannot round to the same key.
// The closing semicolon keeps neighbouring numbers apart: 1 then 23 differs from 12 then 3.
void AppendKeyNumber(std::string& key, float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::hex);
    key.append(buffer, result.ptr);
    key += ';';
}

void AppendKeyNumber(std::string& key, int value) {
    key += std::to_string(value);
    key += ';';
}

// The letters on a surface ring pixels larger on every side, over copies of them in the ring's colour
// moved ring pixels in sixteen directions: together the copies cover every point within about ring
// pixels of a letter.
SurfacePtr Outlined(SDL_Surface& letters, int ring, Rgba color) {
    // Room for the ring on both sides: letters of 100x30 with a ring of 3 need 106x36.
    const int width = std::min(letters.w + 2 * ring, kMaxSurfaceSide);
    const int height = std::min(letters.h + 2 * ring, kMaxSurfaceSide);
    SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    // The caller then goes on with the letters alone.
    if (!out) return nullptr;
    SDL_FillRect(out.get(), nullptr, 0);
    SDL_SetSurfaceBlendMode(&letters, SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceColorMod(&letters, color.r, color.g, color.b);
    SDL_SetSurfaceAlphaMod(&letters, color.a);
    constexpr int kDirections = 16;
    for (int k = 0; k < kDirections; ++k) {
        const double angle = 2 * std::numbers::pi * k / kDirections;
        // With a ring of 3, k = 0 puts the copy at (6, 3) and k = 2, an eighth of a turn, at (5,
        // 5). Offsets run from 0 to twice the ring, so copies stay inside the enlarged surface
        // unless its side was capped.
        SDL_Rect where{ring + static_cast<int>(std::lround(ring * std::cos(angle))),
                       ring + static_cast<int>(std::lround(ring * std::sin(angle))), letters.w, letters.h};
        SDL_BlitSurface(&letters, nullptr, out.get(), &where);
    }
    // Tint and alpha go back to neutral before the letters are drawn last, in their own colours
    // and on top of the ring.
    SDL_SetSurfaceColorMod(&letters, 255, 255, 255);
    SDL_SetSurfaceAlphaMod(&letters, 255);
    SDL_Rect where{ring, ring, letters.w, letters.h};
    SDL_BlitSurface(&letters, nullptr, out.get(), &where);
    return out;
}

}  // namespace

// Capacity is at least 1: with 0, Render would destroy the very texture it is about to return.
TextRenderer::TextRenderer(SDL_Renderer* renderer, FontSet& fonts, std::size_t capacity)
    : renderer_(renderer), fonts_(fonts), capacity_(std::max<std::size_t>(capacity, 1)) {}

TextRenderer::~TextRenderer() {
    // Destroys textures, so the renderer must still exist at this point.
    Clear();
}

void TextRenderer::SetScale(float scale) {
    // A scale of NaN or infinity leaves the current one in place.
    if (!std::isfinite(scale)) return;
    scale = std::clamp(scale, kMinScale, kMaxScale);
    if (scale == scale_) return;
    scale_ = scale;
    // Labels of the old scale would no longer be found, as the scale is part of their key.
    // RenderedText values handed out before this hold destroyed textures.
    Clear();
}

// Names what a label's pixels depend on besides its key: the program file, the text libraries and
// the font files. An empty result means this cannot be told, and then no labels are read or
// written.
std::string TextRenderer::LabelFingerprint() const {
    std::error_code ec;
    // Linux's link to the running program; where it cannot be read, the fingerprint stays empty.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    const std::optional<CacheFile::Stamp> built = ec ? std::nullopt : CacheFile::StampOf(program);
    if (!built || !fonts_.Ok()) return "";
    const auto stamp = [](const std::optional<CacheFile::Stamp>& s) {
        return s ? std::to_string(s->size) + " " + std::to_string(s->time) : std::string("unseen");
    };
    const auto version = [](const std::array<int, 3>& v) {
        return std::to_string(v[0]) + "." + std::to_string(v[1]) + "." + std::to_string(v[2]);
    };
    const LibraryVersions& libraries = fonts_.Versions();
    std::string fingerprint = "labels 1; program " + program.string() + " " + stamp(built);
    fingerprint += "; SDL_ttf " + version(libraries.ttf);
    fingerprint += "; FreeType " + version(libraries.freetype);
    fingerprint += "; HarfBuzz " + version(libraries.harfbuzz);
    for (const FontFace& face : fonts_.Faces()) {
        fingerprint +=
            "; " + face.path + " " + std::to_string(face.index) + " " + stamp(CacheFile::StampOf(face.path));
    }
    return fingerprint;
}

void TextRenderer::UseKeptLabels(const std::filesystem::path& folder) {
    kept_.clear();
    noted_.clear();
    // Stays false if the folder or fingerprint is empty, and Render then works from memory alone.
    noting_ = false;
    fingerprint_ = LabelFingerprint();
    if (folder.empty() || fingerprint_.empty()) return;
    noting_ = true;
    keptFolder_ = folder;
    renderedAnew_ = false;
    keptRead_ = 0;
    // Read on a thread of its own while the scene is built; taken when the first label is drawn.
    keptLoading_ = std::async(std::launch::async, [folder, fingerprint = fingerprint_] {
        return LabelCache(folder).Read(fingerprint);
    });
}

void TextRenderer::TakeKeptLabels() {
    if (!keptLoading_.valid()) return;
    // Waits for the reading thread if it is not done. get() also empties the future, so later
    // calls return at the check above.
    if (std::optional<std::vector<LabelCache::Label>> labels = keptLoading_.get()) {
        for (LabelCache::Label& label : *labels) kept_[label.key] = std::move(label);
    }
    keptRead_ = kept_.size();
}

void TextRenderer::KeepFirstLabels() {
    if (!noting_) return;
    // Needed even if no label was drawn: it waits for the read to finish and sets keptRead_ for
    // the comparison below.
    TakeKeptLabels();
    noting_ = false;
    kept_.clear();
    // Only labels drawn with the fonts the file is made for: a face found meanwhile for a character
    // none of them had changes the fingerprint, and nothing is kept.
    if ((renderedAnew_ || noted_.size() != keptRead_) && LabelFingerprint() == fingerprint_)
        LabelCache(keptFolder_).Write(fingerprint_, noted_);
    noted_.clear();
    noted_.shrink_to_fit();
}

void TextRenderer::Clear() {
    for (Entry& e : entries_) {
        if (e.text.texture != nullptr) SDL_DestroyTexture(e.text.texture);
    }
    // Entries and index go together, since the index holds iterators into the list.
    entries_.clear();
    index_.clear();
}

TextMetrics TextRenderer::Measure(std::string_view markup, float boxWidth, float boxHeight,
                                  const TextStyle& style) {
    // Runs a full layout each time, without the label cache. The results are in output pixels at
    // the current scale.
    return Arrange(fonts_, markup, boxWidth, boxHeight, style, scale_).metrics;
}

// x and y receive the surface's top-left corner relative to the box's, in output pixels. When
// nothing is drawn the result is null and they are left untouched, though metrics are filled in
// all the same.
SurfacePtr TextRenderer::RenderSurface(std::string_view markup, float boxWidth, float boxHeight,
                                       const TextStyle& style, int* x, int* y, TextMetrics* metrics) {
    Arranged arranged = Arrange(fonts_, markup, boxWidth, boxHeight, style, scale_);
    if (metrics != nullptr) *metrics = arranged.metrics;
    const int boxW = BoxPixels(boxWidth, scale_);
    const int boxH = BoxPixels(boxHeight, scale_);

    struct Placed {
        SurfacePtr surface;
        int x;
        int y;
    };
    std::vector<Placed> placed;
    int top = Align(boxH, arranged.layout.height, style.vertical);
    for (const Line& line : arranged.layout.lines) {
        const int left = Align(boxW, line.width, style.horizontal);
        for (const Piece& piece : line.pieces) {
            if (piece.space) continue;
            TTF_Font* font = fonts_.Font(piece.font);
            if (font == nullptr) continue;
            SurfacePtr surface(fonts_.Ttf().TTF_RenderUTF8_Blended(font, piece.text.c_str(), piece.color));
            if (!surface) continue;
            // The joined surface and the kept labels both use this four-byte format, so a piece in
            // another one is converted first.
            if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
                surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0));
                if (!surface) continue;
            }
            // Sets each piece on the shared baseline: in a line with an ascent of 30, a font with
            // an ascent of 20 starts 10 pixels lower.
            placed.push_back(Placed{std::move(surface), left + piece.x,
                                    top + line.ascent - fonts_.Ttf().TTF_FontAscent(font)});
        }
        top += line.height;
    }
    if (placed.empty()) return nullptr;

    // The surface covers just the drawn pieces rather than the whole box, which keeps textures
    // small; minX and minY remember where it belongs.
    int minX = placed[0].x;
    int minY = placed[0].y;
    int maxX = minX;
    int maxY = minY;
    for (const Placed& p : placed) {
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x + p.surface->w);
        maxY = std::max(maxY, p.y + p.surface->h);
    }
    const int width = std::min(maxX - minX, kMaxSurfaceSide);
    const int height = std::min(maxY - minY, kMaxSurfaceSide);
    if (width <= 0 || height <= 0) return nullptr;
    SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!out) return nullptr;
    SDL_FillRect(out.get(), nullptr, 0);
    // Pieces never overlap (each surface is exactly its measured extent, laid side by side, and no
    // line is shorter than its fonts), so a plain copy keeps straight alpha without blending.
    for (const Placed& p : placed) {
        SDL_SetSurfaceBlendMode(p.surface.get(), SDL_BLENDMODE_NONE);
        SDL_Rect where{p.x - minX, p.y - minY, p.surface->w, p.surface->h};
        SDL_BlitSurface(p.surface.get(), nullptr, out.get(), &where);
    }
    if (style.outline > 0) {
        // Scaled with the text but at least one pixel: an outline of 2 at scale 1.5 gives 3.
        const int ring = std::max(1, static_cast<int>(std::lround(style.outline * scale_)));
        if (SurfacePtr ringed = Outlined(*out, ring, style.outlineColor)) {
            out = std::move(ringed);
            // The origin moves out by the ring so that the letters stay where they were: 10
            // becomes 7, and they lie 3 inside.
            minX -= ring;
            minY -= ring;
        }
    }
    if (x != nullptr) *x = minX;
    if (y != nullptr) *y = minY;
    return out;
}

RenderedText TextRenderer::Render(std::string_view markup, float boxWidth, float boxHeight,
                                  const TextStyle& style) {
    // The key must hold everything that can change the pixels. A new TextStyle field left out of
    // it would bring back labels drawn with the old value, from memory or from the file.
    std::string key(markup);
    key += '\0';
    AppendKeyNumber(key, boxWidth);
    AppendKeyNumber(key, boxHeight);
    AppendKeyNumber(key, scale_);
    for (int v :
         {style.fontSize, static_cast<int>(style.color.r), static_cast<int>(style.color.g),
          static_cast<int>(style.color.b), static_cast<int>(style.color.a), static_cast<int>(style.bold),
          static_cast<int>(style.italic), static_cast<int>(style.horizontal),
          static_cast<int>(style.vertical), static_cast<int>(style.wrap), static_cast<int>(style.bestFit),
          style.minSize, static_cast<int>(style.truncate)}) {
        AppendKeyNumber(key, v);
    }
    // Without an outline its colour has no effect, so styles differing only there share one label.
    if (style.outline > 0) {
        AppendKeyNumber(key, style.outline);
        for (int v : {style.outlineColor.r, style.outlineColor.g, style.outlineColor.b, style.outlineColor.a})
            AppendKeyNumber(key, v);
    }
    if (auto it = index_.find(key); it != index_.end()) {
        // Moves the label to the front as most recently used. Splicing keeps list iterators valid,
        // so the index needs no change.
        entries_.splice(entries_.begin(), entries_, it->second);
        return it->second->text;
    }

    RenderedText text;
    SurfacePtr surface;
    LabelCache::Label label;
    if (noting_) TakeKeptLabels();
    if (auto kept = kept_.find(key); kept != kept_.end()) {
        // The pixels of the last start's first frame: the surface only borrows them.
        label = std::move(kept->second);
        // A kept label serves once; from then on it lives in the list, and if it is pushed out
        // there it is drawn anew.
        kept_.erase(kept);
        text.x = label.x;
        text.y = label.y;
        text.metrics =
            TextMetrics{label.fontSize, label.lines, label.textWidth, label.textHeight, label.fits};
        // A label without ink is kept with a size of 0 and needs no surface, only its metrics.
        if (label.width > 0 && label.height > 0) {
            surface.reset(SDL_CreateRGBSurfaceWithFormatFrom(label.pixels.data(), label.width, label.height,
                                                             32, label.width * 4, SDL_PIXELFORMAT_ARGB8888));
        }
    } else {
        surface = RenderSurface(markup, boxWidth, boxHeight, style, &text.x, &text.y, &text.metrics);
        renderedAnew_ = true;
        if (noting_) {
            label = LabelCache::Label{key,
                                      text.x,
                                      text.y,
                                      surface ? surface->w : 0,
                                      surface ? surface->h : 0,
                                      text.metrics.fontSize,
                                      text.metrics.lines,
                                      text.metrics.width,
                                      text.metrics.height,
                                      text.metrics.fits,
                                      {}};
            if (surface) {
                // Rows are stored without padding, as reading them back assumes: 101 pixels take
                // 404 bytes even if the surface's pitch is larger.
                const std::size_t row = static_cast<std::size_t>(surface->w) * 4;
                label.pixels.reserve(row * static_cast<std::size_t>(surface->h));
                for (int y = 0; y < surface->h; ++y)
                    label.pixels.append(static_cast<const char*>(surface->pixels) +
                                            static_cast<std::size_t>(y) * surface->pitch,
                                        row);
            }
        }
    }
    if (surface) {
        text.width = surface->w;
        text.height = surface->h;
        // Without a renderer the size, place and metrics are still returned, with no texture.
        if (renderer_ != nullptr) {
            text.texture = SDL_CreateTextureFromSurface(renderer_, surface.get());
            if (text.texture == nullptr) {
                platform::Log::Error(std::string("Cannot make a texture for a text label of ") +
                                     std::to_string(text.width) + "x" + std::to_string(text.height) +
                                     " pixels: " + SDL_GetError() + "; the label is left blank.");
            } else {
                SDL_SetTextureBlendMode(text.texture, SDL_BLENDMODE_BLEND);
            }
        }
    }
    surface.reset();  // before the label's pixels it may borrow move on
    if (noting_) noted_.push_back(std::move(label));
    // Blank and failed labels are stored too, so they are not laid out, or reported, again at each
    // call.
    entries_.push_front(Entry{key, text});
    // The entry has its own copy of the key by now, which eviction needs to find the index entry;
    // this one can be moved.
    index_[std::move(key)] = entries_.begin();
    while (entries_.size() > capacity_) {
        // The back is the least recently used label. Its texture goes with it, so a caller must
        // not hold on to a RenderedText while many other labels are rendered.
        Entry& oldest = entries_.back();
        if (oldest.text.texture != nullptr) SDL_DestroyTexture(oldest.text.texture);
        index_.erase(oldest.key);
        entries_.pop_back();
    }
    return text;
}

}  // namespace app
