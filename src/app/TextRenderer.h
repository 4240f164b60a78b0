#pragma once

#include <SDL.h>

#include <cstddef>
#include <filesystem>
#include <future>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "app/FontSet.h"
#include "frontend/LabelCache.h"
#include "frontend/RichText.h"
#include "frontend/TextLayout.h"

namespace app {

// Measures text with the font set's faces through SDL_ttf (which shapes each piece with HarfBuzz), for
// the shared text layout.
class FontMeasurer : public TextMeasurer {
  public:
    explicit FontMeasurer(FontSet& fonts) : fonts_(fonts) {}
    std::vector<FontSegment> Split(std::string_view text, int px, bool bold, bool italic) override;
    double Width(const FontKey& font, std::string_view text) override;
    LineMetrics Metrics(const FontKey& font) override;

  private:
    FontSet& fonts_;
};

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// A label's pixels: an image of the inked area, and where it goes relative to the box's top-left
// corner in output pixels (negative or past the box when text overflows).
struct RenderedText {
    SDL_Texture* texture = nullptr;  // nullptr when there is nothing to draw
    int x = 0;
    int y = 0;
    int width = 0;  // texture size in pixels
    int height = 0;
    TextMetrics metrics;
};

// Draws rich-text labels (see RichText for the markup), laid out by TextLayout, into textures with
// SDL_ttf, which shapes each piece with HarfBuzz. Output pixels = logical units × scale, the scale covering both the window's
// zoom and the display's pixel density, so text stays sharp at any window size.
//
// Rendered textures are kept in a small least-recently-used cache keyed by everything that changes
// the pixels; a texture handed out stays valid until `capacity` other labels have been rendered, or
// until SetScale changes the scale or Clear is called.
//
// The labels of a start's first frame can be kept on the disk (LabelCache) for the next start, which
// then shows them without opening a font: UseKeptLabels before the first frame, KeepFirstLabels after
// it. The file is made for this program, these text libraries and these font files only.
class TextRenderer {
  public:
    // renderer may be nullptr for measuring and surfaces only.
    TextRenderer(SDL_Renderer* renderer, FontSet& fonts, std::size_t capacity = 256);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // Scales outside 0.1 to 16 are clamped; a change drops every cached texture.
    void SetScale(float scale);
    float Scale() const { return scale_; }

    // Box width and height are logical units.
    RenderedText Render(std::string_view markup, float boxWidth, float boxHeight, const TextStyle& style);
    TextMetrics Measure(std::string_view markup, float boxWidth, float boxHeight, const TextStyle& style);
    // The same pixels as Render, as a 32-bit ARGB surface with straight (not premultiplied) alpha;
    // x and y receive the offset from the box's top-left corner. nullptr when there is nothing to draw.
    SurfacePtr RenderSurface(std::string_view markup, float boxWidth, float boxHeight, const TextStyle& style,
                             int* x = nullptr, int* y = nullptr, TextMetrics* metrics = nullptr);

    // Takes the labels kept in folder by the last start (when made for what draws them now) in place of
    // rendering them, and notes every label rendered from now on. The file is read on a thread of its
    // own, waited for when the first label is rendered.
    void UseKeptLabels(const std::filesystem::path& folder);
    // Keeps the labels noted since UseKeptLabels for the next start (writing the file only when they
    // differ from what it held) and stops noting.
    void KeepFirstLabels();
    // What the kept labels are made for: this program, SDL_ttf, FreeType and HarfBuzz, the font files.
    // Empty when the program cannot be told apart from another build (nothing is kept then).
    std::string LabelFingerprint() const;

    // Forgets every texture, e.g. after the renderer reported that its textures were lost.
    void Clear();
    std::size_t CachedTextures() const { return entries_.size(); }
    // How many labels' textures are kept (see above).
    std::size_t Capacity() const { return capacity_; }

  private:
    struct Entry {
        std::string key;
        RenderedText text;
    };

    // The labels read by UseKeptLabels's thread, once it is done.
    void TakeKeptLabels();
    LaidOutText Arrange(std::string_view markup, float boxWidth, float boxHeight, const TextStyle& style);

    SDL_Renderer* renderer_;
    FontSet& fonts_;
    FontMeasurer measurer_;
    std::size_t capacity_;
    float scale_ = 1.0f;
    std::list<Entry> entries_;  // most recently used first
    std::unordered_map<std::string, std::list<Entry>::iterator> index_;
    // Between UseKeptLabels and KeepFirstLabels: the labels read, not yet drawn, and the labels drawn.
    bool noting_ = false;
    std::filesystem::path keptFolder_;
    std::string fingerprint_;
    std::future<std::optional<std::vector<LabelCache::Label>>> keptLoading_;
    std::unordered_map<std::string, LabelCache::Label> kept_;
    std::size_t keptRead_ = 0;
    bool renderedAnew_ = false;
    std::vector<LabelCache::Label> noted_;
};

}  // namespace app
