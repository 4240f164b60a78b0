#include "web/CanvasMeasurer.h"

#include <emscripten.h>

// The page's canvas measures (site/game.js): a width in pixels, and a font's ascent and descent in
// whole pixels into out[0], out[1].
EM_JS(double, js_measure_text, (int px, int bold, int italic, const char* text, int length),
      { return AS.measureText(px, bold, italic, UTF8ToString(text, length)); });
EM_JS(void, js_font_metrics, (int px, int bold, int italic, int* out), {
    const m = AS.fontMetrics(px, bold, italic);
    HEAP32[out >> 2] = m[0];
    HEAP32[(out >> 2) + 1] = m[1];
});

namespace app {

namespace {

// More widths than the game's screens ask for in a long session; past it they are measured again.
constexpr std::size_t kMaxWidths = 20000;

}  // namespace

std::vector<FontSegment> CanvasMeasurer::Split(std::string_view text, int px, bool bold, bool italic) {
    if (text.empty()) return {};
    return {FontSegment{std::string(text), FontKey{bold ? 1 : 0, px, false, italic}}};
}

double CanvasMeasurer::Width(const FontKey& font, std::string_view text) {
    std::string key = std::to_string(font.px);
    key += font.face == 1 ? 'b' : 'r';
    key += font.italic ? 'i' : 'u';
    key.append(text);
    if (auto it = widths_.find(key); it != widths_.end()) return it->second;
    if (widths_.size() >= kMaxWidths) widths_.clear();
    const double width =
        js_measure_text(font.px, font.face == 1, font.italic, text.data(), static_cast<int>(text.size()));
    widths_.emplace(std::move(key), width);
    return width;
}

LineMetrics CanvasMeasurer::Metrics(const FontKey& font) {
    const FontKey key{font.face, font.px, false, font.italic};
    if (auto it = metrics_.find(key); it != metrics_.end()) return it->second;
    int m[2] = {0, 0};
    js_font_metrics(font.px, font.face == 1, font.italic, m);
    // The canvas tells of no gap between lines: the next line starts below the descent.
    const LineMetrics metrics{m[0], m[1], m[0] + m[1]};
    metrics_.emplace(key, metrics);
    return metrics;
}

void CanvasMeasurer::Forget() {
    widths_.clear();
    metrics_.clear();
}

}  // namespace app
