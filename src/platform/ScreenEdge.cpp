#include "platform/ScreenEdge.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace platform {

void ScreenEdge::Awake() {
    builtPosition_ = transform().position;
    builtScale_ = transform().localScale;
}

Vec2 ScreenEdge::Offset(const Scene& scene, Vec2 edge) {
    const Scene::Rect& safe = scene.screenSafe;
    // How far the edge it keeps to lies from where it lies on the 16:9 canvas.
    auto shift = [](float side, float centre, float size, float reference) {
        if (side > 0) return centre + size / 2 - reference / 2;
        if (side < 0) return centre - size / 2 + reference / 2;
        return 0.0f;
    };
    return {shift(edge.x, safe.x, safe.w, kCanvasWidth), shift(edge.y, safe.y, safe.h, kCanvasHeight)};
}

void ScreenEdge::Apply() {
    Vec2 offset = Offset(scene(), edge);
    transform().position = {builtPosition_.x + offset.x, builtPosition_.y + offset.y, builtPosition_.z};
    if (fillScreen) {
        const Scene::Rect& visible = scene().screenVisible;
        transform().localScale = {builtScale_.x * std::max(1.0f, visible.w / kCanvasWidth),
                                  builtScale_.y * std::max(1.0f, visible.h / kCanvasHeight), builtScale_.z};
    }
}

}  // namespace platform
