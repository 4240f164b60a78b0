#pragma once

#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "frontend/TextLayout.h"

namespace app {

// Measures text with the page's canvas (its measureText, in the page's fonts) for the shared text
// layout. Each question crosses to the page's script, so the answers are kept: widths by font and
// text, line metrics by font, until the page's fonts change (Forget).
//
// Faces: 0 regular, 1 bold; the browser finds a face for each character itself, so a run is never cut.
class CanvasMeasurer : public TextMeasurer {
  public:
    std::vector<FontSegment> Split(std::string_view text, int px, bool bold, bool italic) override;
    double Width(const FontKey& font, std::string_view text) override;
    LineMetrics Metrics(const FontKey& font) override;
    // A font has arrived (or gone): what was measured may no longer hold.
    void Forget();

  private:
    std::unordered_map<std::string, double> widths_;
    std::map<FontKey, LineMetrics> metrics_;
};

}  // namespace app
