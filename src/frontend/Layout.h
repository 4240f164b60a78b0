#pragma once

#include "platform/Math.h"
#include "platform/Scene.h"

namespace app {

// Where the 1920x1080 reference canvas lands in the window. The canvas is scaled to fit (never
// stretched) and centred: a wider window shows more at the sides, a taller one more above and below.
// On a small screen (a phone held sideways, a small window) fitting would make its texts and buttons
// too small to read or touch, so a canvas pixel is never drawn smaller than kSmallestPointsPerPixel
// window points (CSS pixels in the browser): there the middle of the canvas is shown, larger, and the
// objects that keep to the edges come in to the screen's edges (platform::ScreenEdge). The world is
// drawn through the same mapping, so it zooms with the interface and stays where the interface
// expects it.
//
// Three coordinate systems meet here:
//   window points   what mouse events report (origin top left, y down); on a HiDPI display one point
//                   may be several output pixels
//   output pixels   what the renderer draws (origin top left, y down)
//   canvas pixels   the game's UI units (origin at the centre, y up); world units are a fixed multiple
//                   of them through the camera
class Layout {
  public:
    // The smallest a canvas pixel is drawn, in window points: at 0.5 a 667x375 window shows 1334x750
    // canvas pixels around the centre, and a text of 24 canvas pixels is 12 points high.
    static constexpr float kSmallestPointsPerPixel = 0.5f;

    // Sizes of the renderer's output in pixels and of the window in points (the same on a normal
    // display). Sizes below one are treated as one.
    Layout(int outputWidth, int outputHeight, int windowWidth, int windowHeight);
    Layout(int outputWidth, int outputHeight)
        : Layout(outputWidth, outputHeight, outputWidth, outputHeight) {}

    int outputWidth() const { return outputWidth_; }
    int outputHeight() const { return outputHeight_; }
    // Output pixels per canvas pixel.
    float scale() const { return scale_; }
    // The part of the canvas plane the window shows, in canvas pixels: at least 1920x1080 where the
    // canvas fits at kSmallestPointsPerPixel or more, else the middle of it (or more on one side).
    platform::Vec2 visibleCanvasSize() const;
    // Tells the scene what the window shows of the canvas plane, and the part of it inside the safe-area
    // insets (output pixels cut off at each edge by a notch or rounded corners), so the objects that keep
    // to the screen's edges find them (platform::ScreenEdge).
    void ShowOn(platform::Scene& scene, float insetLeft = 0, float insetTop = 0, float insetRight = 0,
                float insetBottom = 0) const;

    platform::Vec2 WindowToOutput(platform::Vec2 windowPoint) const;
    platform::Vec2 OutputToCanvas(platform::Vec2 outputPoint) const;
    platform::Vec2 WindowToCanvas(platform::Vec2 windowPoint) const {
        return OutputToCanvas(WindowToOutput(windowPoint));
    }
    platform::Vec2 CanvasToOutput(platform::Vec2 canvasPoint) const;
    // A world point seen by an orthographic camera at cameraPosition showing 2 * orthographicSize units
    // of height on the canvas's 1080 pixels.
    platform::Vec2 WorldToOutput(platform::Vec2 worldPoint, platform::Vec2 cameraPosition,
                                 float orthographicSize) const;
    // Output pixels per world unit for that camera.
    float WorldScale(float orthographicSize) const;

  private:
    int outputWidth_, outputHeight_;
    float pointToPixelX_, pointToPixelY_;
    float scale_;
};

}  // namespace app
