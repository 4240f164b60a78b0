#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "frontend/DrawList.h"
#include "frontend/FrameDamage.h"
#include "frontend/FramePlan.h"
#include "frontend/Layout.h"
#include "frontend/TextLayout.h"
#include "web/CanvasMeasurer.h"

namespace app {

// Paints draw lists on the page's canvas (site/game.js), which keeps its pixels between frames: only
// the places that changed since the last frame are painted again (FrameDamage), each clipped to it,
// from the background up or, while frames are busy, from an underlay the page keeps of the bottom
// items that stopped changing (FramePlan), as the desktop draws. A frame crosses to the page as one array of numbers (the page reads
// it in place, in the program's memory) with texts and picture names by number; each text is sent once.
// The pictures are laid out here (PicturePlacement), the labels too (TextLayout, measured with the
// page's canvas): the page only paints.
class CanvasFrame {
  public:
    // Paints the list; whole: every pixel, whatever the last frame left (a new size, a font or picture
    // that arrived). now: seconds of real time.
    void Paint(const DrawList& list, const Layout& layout, bool whole, double now);
    // The page's fonts changed: text is measured and laid out again.
    void FontsChanged();
    // The share of the canvas the last frame painted.
    double PaintedShare() const { return paintedShare_; }

  private:
    enum class ArtState { Loading, Ready, Missing };
    ArtState Art(const std::string& name, platform::Vec2& natural);
    int TextId(const std::string& text);
    const LaidOutText& Laid(const DrawItem& item, const TextStyle& style, float scale);
    // Appends an item's paint orders to record and returns the pixels it may touch (empty when it
    // draws nothing); waiting is set when its picture is still on its way.
    FrameDamage::Area Encode(const DrawItem& item, const Layout& layout, std::vector<float>& record,
                             bool& waiting);

    CanvasMeasurer measurer_;
    std::unordered_map<std::string, LaidOutText> laid_;  // by label and scale
    std::unordered_map<std::string, platform::Vec2> artSizes_;  // {0, 0}: the picture has no art
    std::unordered_map<std::string, int> textIds_;  // what the page knows by number
    FrameDamage damage_;
    FramePlan plan_;
    std::vector<float> orders_;
    // The last frame's items by signature: their records and the pixels they may touch.
    struct Encoded {
        std::vector<float> record;
        FrameDamage::Area bounds;
    };
    std::unordered_map<uint64_t, Encoded> encoded_;
    uint64_t encodedFrame_ = 0;
    double paintedShare_ = 1;
};

}  // namespace app
