#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "frontend/Layout.h"
#include "platform/Math.h"
#include "platform/Text.h"

namespace platform {
class GameObject;
class Scene;
}  // namespace platform

namespace app {

enum class DrawKind {
    Picture,  // art from content/art, tinted
    Box,      // a plain or rounded rectangle of one colour
    Label,    // rich text
};

// How a picture fills its rectangle.
enum class PictureFit {
    Fit,   // whole, keeping its proportions, centred
    Fill,  // the whole rectangle (long shapes keep their corners: the middle stretches)
};

// One thing to draw, in output pixels (origin top left, y down).
struct DrawItem {
    DrawKind kind = DrawKind::Box;
    float x = 0, y = 0, w = 0, h = 0;  // the rectangle as drawn
    platform::Color color;             // tint; alpha is the final opacity
    // Picture
    std::string picture;
    PictureFit fit = PictureFit::Fit;
    float rotation = 0;  // degrees, clockwise on screen, around the centre
    bool flipX = false;
    bool dotIfMissing = false;  // sparks: a soft dot when the art is missing
    // Picture and Box: the size to rasterise at, which differs from w, h while an opening animation
    // scales the panel (the art is drawn scaled instead of being rasterised again every frame).
    int restW = 0, restH = 0;
    // Box
    float cornerRadius = 0;  // output pixels
    // Label: the markup, laid out in canvas pixels of the label at rest and drawn stretched by
    // w / boxW, h / boxH.
    std::string text;
    float boxW = 0, boxH = 0;
    int fontSize = 40;
    bool bold = false;
    bool italic = false;
    platform::TextAnchor alignment = platform::TextAnchor::MiddleCenter;
    bool bestFit = false;
    int minSize = 10;
    bool wrap = true;
    float textScale = 1;  // the scene's text scale: up to so much larger where the box holds it
    float outline = 0;  // the ring around the letters, in canvas pixels of the label at rest; 0 for none
    platform::Color outlineColor;
    bool caret = false;         // an input field's caret after the text
    bool caretAtStart = false;  // the text is a placeholder: the caret stands before it
    // A focused text field's line: when it is wider than the box it is drawn moved left so that its
    // end, where the caret is, stays in view (the field's box clips it).
    bool keepEndInView = false;
    // Only the part inside this rectangle is drawn (a scrolling area's view), when clip is set.
    bool clip = false;
    float clipX = 0, clipY = 0, clipW = 0, clipH = 0;
};

// What the front end knows that the scene does not.
struct DrawState {
    uint64_t pressedObject = 0;  // id of the control held down by the pointer
    bool caretOn = true;         // the blinking caret's phase
    uint64_t focusedObject = 0;  // id of the control the keys or the pad have the focus on (KeyFocus)
    // The caret blinks at this half period, in seconds of real time.
    static constexpr double kCaretHalfPeriod = 0.53;
    static bool CaretOnAt(double seconds) {
        return std::fmod(seconds, 2 * kCaretHalfPeriod) < kCaretHalfPeriod;
    }
};

// The picture of the scene for one frame, collected without touching SDL, in one walk of the tree:
//   1. world sprites through the main camera, by sortingOrder, then farther (higher z) first, then
//      tree order; then the sparks of playing particle effects that are not on a canvas;
//   2. each active canvas by sortingOrder (stable), its active objects in tree order (parent before
//      children): Image, then the look of a Toggle, Slider or InputField, then Text, and the sparks
//      of a particle effect on it.
// A ScrollRect clips what is drawn of its subtree to its rectangle; a text field clips its line to its
// box (inside the padding).
// A Toggle or Slider is drawn in its own look (switch art; track, fill and knob), which replaces an
// Image on the same object; an InputField draws its Image as its box (the default box without one).
// Opacity of a UI graphic: color.a * canvasAlpha * the CanvasGroup alphas up the tree. A button (and
// any control) that cannot be used, itself or through a CanvasGroup, is dimmed; a button held down is
// darker. The control with the keys' focus gets a ring around it, drawn over its subtree as boxes (a
// dark band outside a bright one, so it reads on light and dark art alike).
class DrawList {
  public:
    static DrawList Collect(const platform::Scene& scene, const Layout& layout, const DrawState& state);

    const std::vector<DrawItem>& items() const { return items_; }
    platform::Color background() const { return background_; }
    // Changes whenever anything that is drawn changes; equal lists draw the same pixels.
    uint64_t Signature() const;
    // Each item's part of it, in drawing order, and the part of the output's size and background.
    std::vector<uint64_t> ItemSignatures() const;
    uint64_t FrameSignature() const;
    static uint64_t ItemSignature(const DrawItem& item);

  private:
    class Collector;  // the one walk of the scene that fills a list
    friend class Collector;

    std::vector<DrawItem> items_;
    platform::Color background_;
    platform::Vec2 camera_;
    float orthographicSize_ = 5;
    int outputW_ = 0, outputH_ = 0;
};

}  // namespace app
