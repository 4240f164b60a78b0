/*
 * Turns rich-text markup into surfaces and textures and remembers the results. Render builds a key
 * from the markup, box, scale and style, then looks in its own cache, next among the labels kept
 * from the last start, and only then lays the text out and draws it through RenderSurface. The
 * cache is the list entries_ plus index_, which holds iterators into that list, so the two must
 * change together. Between UseKeptLabels and KeepFirstLabels, each label that misses the cache is
 * also noted with its pixels, to be written for the next start.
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
constexpr int kMaxSurfaceSide = TextLayout::kMaxSide;
constexpr float kMinScale = 0.1f;
constexpr float kMaxScale = 16.0f;

// Hex digits give the float exactly, so two sizes share a key only when they are equal: 320
// becomes "1.4p+8;". The semicolon keeps neighbouring numbers from running together.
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
    const int width = std::min(letters.w + 2 * ring, kMaxSurfaceSide);
    const int height = std::min(letters.h + 2 * ring, kMaxSurfaceSide);
    SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!out) return nullptr;
    SDL_FillRect(out.get(), nullptr, 0);
    SDL_SetSurfaceBlendMode(&letters, SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceColorMod(&letters, color.r, color.g, color.b);
    SDL_SetSurfaceAlphaMod(&letters, color.a);
    constexpr int kDirections = 16;
    for (int k = 0; k < kDirections; ++k) {
        const double angle = 2 * std::numbers::pi * k / kDirections;
        // With ring 2 and k = 1 the offsets 1.85 and 0.77 round to 2 and 1, so the copy lands at
        // (4, 3). The rectangle is made anew for each copy because SDL_BlitSurface writes the
        // clipped result back into it.
        SDL_Rect where{ring + static_cast<int>(std::lround(ring * std::cos(angle))),
                       ring + static_cast<int>(std::lround(ring * std::sin(angle))), letters.w, letters.h};
        SDL_BlitSurface(&letters, nullptr, out.get(), &where);
    }
    // The modulation stays on the surface until reset; without this the last copy, the letters
    // themselves, would be tinted like the ring.
    SDL_SetSurfaceColorMod(&letters, 255, 255, 255);
    SDL_SetSurfaceAlphaMod(&letters, 255);
    SDL_Rect where{ring, ring, letters.w, letters.h};
    SDL_BlitSurface(&letters, nullptr, out.get(), &where);
    return out;
}

}  // namespace

std::vector<FontSegment> FontMeasurer::Split(std::string_view text, int px, bool bold, bool italic) {
    return fonts_.Split(text, px, bold, italic);
}

// Zero stands for every case without a width: no font, empty text or an SDL_ttf error. The copy
// into a string supplies the terminating zero that a string_view need not have.
double FontMeasurer::Width(const FontKey& key, std::string_view text) {
    TTF_Font* font = fonts_.Font(key);
    int w = 0;
    int h = 0;
    if (font == nullptr || text.empty() || TTF_SizeUTF8(font, std::string(text).c_str(), &w, &h) != 0)
        return 0;
    return w;
}

LineMetrics FontMeasurer::Metrics(const FontKey& key) {
    TTF_Font* font = fonts_.Font(key);
    if (font == nullptr) return {};
    // SDL_ttf reports the descent as a negative number below the baseline; the layout gets it as a
    // positive depth, so -5 becomes 5.
    return {TTF_FontAscent(font), -TTF_FontDescent(font), TTF_FontLineSkip(font)};
}

// A capacity of zero is raised to one, otherwise Render would evict, and destroy, the very texture
// it is about to return.
TextRenderer::TextRenderer(SDL_Renderer* renderer, FontSet& fonts, std::size_t capacity)
    : renderer_(renderer), fonts_(fonts), measurer_(fonts), capacity_(std::max<std::size_t>(capacity, 1)) {}

// SDL_DestroyRenderer frees its renderer's textures itself, so the renderer has to outlive this
// object.
TextRenderer::~TextRenderer() {
    Clear();
}

void TextRenderer::SetScale(float scale) {
    // A NaN would pass through clamp unchanged and, never being equal to scale_, would empty the
    // cache on each call.
    if (!std::isfinite(scale)) return;
    scale = std::clamp(scale, kMinScale, kMaxScale);
    if (scale == scale_) return;
    scale_ = scale;
    Clear();
}

std::string TextRenderer::LabelFingerprint() const {
    std::error_code ec;
    // On Linux this link names the running executable, whatever path or working directory it was
    // started with.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    const std::optional<CacheFile::Stamp> built = ec ? std::nullopt : CacheFile::StampOf(program);
    if (!built || !fonts_.Ok()) return "";
    // A font file that cannot be stamped still takes part, as "unseen", so the fingerprint changes
    // once it can be.
    const auto stamp = [](const std::optional<CacheFile::Stamp>& s) {
        return s ? std::to_string(s->size) + " " + std::to_string(s->time) : std::string("unseen");
    };
    std::string fingerprint = "labels 1; program " + program.string() + " " + stamp(built);
    fingerprint += "; " + fonts_.LibraryVersions();
    for (const FontFace& face : fonts_.Faces()) {
        fingerprint +=
            "; " + face.path + " " + std::to_string(face.index) + " " + stamp(CacheFile::StampOf(face.path));
    }
    return fingerprint;
}

// The old state is dropped first, so an early return leaves noting off. The reading thread gets
// copies of the folder and fingerprint and touches no member, which is why it needs no lock.
void TextRenderer::UseKeptLabels(const std::filesystem::path& folder) {
    kept_.clear();
    noted_.clear();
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
    // get() leaves the future invalid, so the labels are taken once and later calls return here at
    // once.
    if (!keptLoading_.valid()) return;
    if (std::optional<std::vector<LabelCache::Label>> labels = keptLoading_.get()) {
        for (LabelCache::Label& label : *labels) kept_[label.key] = std::move(label);
    }
    // Counted before Render starts removing labels from kept_; KeepFirstLabels compares this
    // number with the labels drawn.
    keptRead_ = kept_.size();
}

void TextRenderer::KeepFirstLabels() {
    if (!noting_) return;
    // Waits for the reader even if no label was drawn, so keptRead_ is set and the file is no
    // longer being read when it is written below.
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

// Only the textures go: kept_ and noted_ stay, so a label drawn again after this during the first
// frame is rendered and noted a second time.
void TextRenderer::Clear() {
    for (Entry& e : entries_) {
        if (e.text.texture != nullptr) SDL_DestroyTexture(e.text.texture);
    }
    entries_.clear();
    index_.clear();
}

LaidOutText TextRenderer::Arrange(std::string_view markup, float boxWidth, float boxHeight,
                                  const TextStyle& style) {
    if (!fonts_.Ok()) return {};
    // Trimmed before the layout asks for fonts, not between pieces, so this class never trims
    // while it holds a font for drawing.
    fonts_.TrimCache(kMaxOpenFonts);
    return TextLayout::Arrange(measurer_, markup, boxWidth, boxHeight, style, scale_);
}

TextMetrics TextRenderer::Measure(std::string_view markup, float boxWidth, float boxHeight,
                                  const TextStyle& style) {
    return Arrange(markup, boxWidth, boxHeight, style).metrics;
}

// Draws each piece on a surface of its own, finds the rectangle around them all, copies them into
// one surface of that size and adds the outline last. The metrics are filled in even when nullptr
// is returned; x and y are written only along with a surface.
SurfacePtr TextRenderer::RenderSurface(std::string_view markup, float boxWidth, float boxHeight,
                                       const TextStyle& style, int* x, int* y, TextMetrics* metrics) {
    const LaidOutText laid = Arrange(markup, boxWidth, boxHeight, style);
    if (metrics != nullptr) *metrics = laid.metrics;

    struct Placed {
        SurfacePtr surface;
        int x;
        int y;
    };
    std::vector<Placed> placed;
    for (const TextLine& line : laid.lines) {
        for (const TextPiece& piece : line.pieces) {
            TTF_Font* font = fonts_.Font(piece.font);
            // A piece without a font or surface is left out and the rest of the label is still
            // drawn.
            if (font == nullptr) continue;
            const SDL_Color color{piece.color.r, piece.color.g, piece.color.b, piece.color.a};
            SurfacePtr surface(TTF_RenderUTF8_Blended(font, piece.text.c_str(), color));
            if (!surface) continue;
            // One format throughout: Render stores four bytes a pixel and reads kept pixels back
            // as ARGB8888.
            if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
                surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0));
                if (!surface) continue;
            }
            // Whole pixels throughout: SDL_ttf's widths and line heights are.
            placed.push_back(Placed{std::move(surface), static_cast<int>(piece.x),
                                    static_cast<int>(piece.baseline) - piece.ascent});
        }
    }
    if (placed.empty()) return nullptr;

    // Pieces at x = 3 and 13, 10 and 20 wide, span 3 to 33: the surface is 30 wide and the second
    // piece is copied to x = 10. Overflowing text can make the minimum negative, which the
    // subtraction below handles alike.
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
        // An outline of 1.5 at scale 2 is 3 pixels; one of 0.3 at scale 1 would round to 0 and is
        // raised to 1.
        const int ring = std::max(1, static_cast<int>(std::lround(style.outline * scale_)));
        // The letters sit ring pixels inside the larger surface, so moving the origin back by ring
        // keeps them where they were. If no surface can be made, the plain text and its offset
        // remain.
        if (SurfacePtr ringed = Outlined(*out, ring, style.outlineColor)) {
            out = std::move(ringed);
            minX -= ring;
            minY -= ring;
        }
    }
    if (x != nullptr) *x = minX;
    if (y != nullptr) *y = minY;
    return out;
}

// The returned texture still belongs to the cache, so the caller must not destroy it.
RenderedText TextRenderer::Render(std::string_view markup, float boxWidth, float boxHeight,
                                  const TextStyle& style) {
    std::string key(markup);
    // Ends the markup, so that digits at its end cannot be read as part of the box width.
    key += '\0';
    AppendKeyNumber(key, boxWidth);
    AppendKeyNumber(key, boxHeight);
    AppendKeyNumber(key, scale_);
    AppendKeyNumber(key, style.textScale);
    for (int v :
         {style.fontSize, static_cast<int>(style.color.r), static_cast<int>(style.color.g),
          static_cast<int>(style.color.b), static_cast<int>(style.color.a), static_cast<int>(style.bold),
          static_cast<int>(style.italic), static_cast<int>(style.horizontal),
          static_cast<int>(style.vertical), static_cast<int>(style.wrap), static_cast<int>(style.bestFit),
          style.minSize, static_cast<int>(style.truncate)}) {
        AppendKeyNumber(key, v);
    }
    // Without an outline its colour changes no pixel, so styles differing only in that colour
    // share one entry.
    if (style.outline > 0) {
        AppendKeyNumber(key, style.outline);
        for (int v : {style.outlineColor.r, style.outlineColor.g, style.outlineColor.b, style.outlineColor.a})
            AppendKeyNumber(key, v);
    }
    if (auto it = index_.find(key); it != index_.end()) {
        // splice moves the node without invalidating iterators, so index_ needs no update.
        entries_.splice(entries_.begin(), entries_, it->second);
        return it->second->text;
    }

    RenderedText text;
    SurfacePtr surface;
    LabelCache::Label label;
    // Must come before the lookup: this is where the first label waits for the reading thread and
    // fills kept_.
    if (noting_) TakeKeptLabels();
    if (auto kept = kept_.find(key); kept != kept_.end()) {
        // The pixels of the last start's first frame: the surface only borrows them.
        label = std::move(kept->second);
        kept_.erase(kept);
        text.x = label.x;
        text.y = label.y;
        text.metrics =
            TextMetrics{label.fontSize, label.lines, label.textWidth, label.textHeight, label.fits};
        // A label with nothing to draw is kept with zero size and no pixels; its metrics still
        // count and the surface stays null.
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
                // A surface's pitch may be larger than its visible row, so rows are copied one by
                // one and stored packed: 3 pixels take 12 bytes even where the pitch is 16.
                // Reading them back relies on this, with a pitch of width * 4.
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
        if (renderer_ != nullptr) {
            text.texture = SDL_CreateTextureFromSurface(renderer_, surface.get());
            // The blank label is cached like any other, so the error is not logged again for it
            // until the entry is evicted or cleared.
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
    // Labels taken from the file are noted too, since a rewrite replaces the file with this list.
    if (noting_) noted_.push_back(std::move(label));
    entries_.push_front(Entry{key, text});
    index_[std::move(key)] = entries_.begin();
    // The new entry is at the front and the capacity is at least one, so it survives. The index
    // entry goes before the list node, whose key is needed to find it.
    while (entries_.size() > capacity_) {
        Entry& oldest = entries_.back();
        if (oldest.text.texture != nullptr) SDL_DestroyTexture(oldest.text.texture);
        index_.erase(oldest.key);
        entries_.pop_back();
    }
    return text;
}

}  // namespace app
