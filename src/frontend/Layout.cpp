/*
 * Converts points between the window, the output and the canvas, and tells the scene which part of
 * the canvas is visible. The constructor fixes the scale and the point-to-pixel ratios, and the
 * other methods only read them. Mouse points pass through the output to the canvas, while world
 * points pass through the canvas to the output.
 */
#include "frontend/Layout.h"

#include <algorithm>

namespace app {

using platform::kCanvasHeight;
using platform::kCanvasWidth;
using platform::Vec2;

Layout::Layout(int outputWidth, int outputHeight, int windowWidth, int windowHeight)
    : outputWidth_(std::max(1, outputWidth)), outputHeight_(std::max(1, outputHeight)) {
    pointToPixelX_ = static_cast<float>(outputWidth_) / static_cast<float>(std::max(1, windowWidth));
    pointToPixelY_ = static_cast<float>(outputHeight_) / static_cast<float>(std::max(1, windowHeight));
    // A 667x375 window with 1334x750 output fits at about 0.69, but two pixels per point raise the
    // scale to 1.
    float fit = std::min(static_cast<float>(outputWidth_) / kCanvasWidth,
                         static_cast<float>(outputHeight_) / kCanvasHeight);
    // The two directions' output pixels per point agree on a real display but for rounding; the
    // larger keeps a canvas pixel at least that big both ways.
    scale_ = std::max(fit, kSmallestPointsPerPixel * std::max(pointToPixelX_, pointToPixelY_));
}

Vec2 Layout::visibleCanvasSize() const {
    return {static_cast<float>(outputWidth_) / scale_, static_cast<float>(outputHeight_) / scale_};
}

void Layout::ShowOn(platform::Scene& scene, float insetLeft, float insetTop, float insetRight,
                    float insetBottom) const {
    Vec2 size = visibleCanvasSize();
    scene.screenVisible = {0, 0, size.x, size.y};
    float left = std::max(0.0f, insetLeft) / scale_, right = std::max(0.0f, insetRight) / scale_;
    float top = std::max(0.0f, insetTop) / scale_, bottom = std::max(0.0f, insetBottom) / scale_;
    // The rectangle is given by its centre, y up: a left inset of 100 canvas pixels moves it right
    // by 50 and narrows it by 100.
    scene.screenSafe = {(left - right) / 2, (bottom - top) / 2, std::max(1.0f, size.x - left - right),
                        std::max(1.0f, size.y - top - bottom)};
}

Vec2 Layout::WindowToOutput(Vec2 p) const {
    return {p.x * pointToPixelX_, p.y * pointToPixelY_};
}

Vec2 Layout::OutputToCanvas(Vec2 p) const {
    return {(p.x - static_cast<float>(outputWidth_) / 2) / scale_,
            (static_cast<float>(outputHeight_) / 2 - p.y) / scale_};
}

Vec2 Layout::CanvasToOutput(Vec2 c) const {
    return {static_cast<float>(outputWidth_) / 2 + c.x * scale_,
            static_cast<float>(outputHeight_) / 2 - c.y * scale_};
}

float Layout::WorldScale(float orthographicSize) const {
    // WorldToOutput needs this same fallback, or sizes and positions would disagree; 5 gives 108
    // canvas pixels per unit.
    float size = orthographicSize > 0 ? orthographicSize : 5.0f;
    return scale_ * kCanvasHeight / (2 * size);
}

Vec2 Layout::WorldToOutput(Vec2 w, Vec2 camera, float orthographicSize) const {
    float unitsToCanvas = kCanvasHeight / (2 * (orthographicSize > 0 ? orthographicSize : 5.0f));
    return CanvasToOutput({(w.x - camera.x) * unitsToCanvas, (w.y - camera.y) * unitsToCanvas});
}

}  // namespace app
