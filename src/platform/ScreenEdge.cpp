/*
 * Places an object from the position and scale stored in Awake and the scene's current screen
 * rectangles. Apply runs on enabling and on Update, and either shifts the object by Offset,
 * stretching it if asked, or hands over to FitInside, which shrinks and moves a panel into the
 * room. Both start from the built position, so repeated runs do not add up.
 */
#include "platform/ScreenEdge.h"

#include <algorithm>

#include "platform/Animator.h"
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
        // With centre 0, size 2400 and reference 1920 the right edge moves out by 1200 - 960 =
        // 240.
        if (side > 0) return centre + size / 2 - reference / 2;
        if (side < 0) return centre - size / 2 + reference / 2;
        return 0.0f;
    };
    return {shift(edge.x, safe.x, safe.w, kCanvasWidth), shift(edge.y, safe.y, safe.h, kCanvasHeight)};
}

void ScreenEdge::Apply() {
    if (keepWhole) {
        FitInside();
        return;
    }
    Vec2 offset = Offset(scene(), edge);
    transform().position = {builtPosition_.x + offset.x, builtPosition_.y + offset.y, builtPosition_.z};
    if (fillScreen) {
        const Scene::Rect& visible = scene().screenVisible;
        transform().localScale = {builtScale_.x * std::max(1.0f, visible.w / kCanvasWidth),
                                  builtScale_.y * std::max(1.0f, visible.h / kCanvasHeight), builtScale_.z};
    }
}

void ScreenEdge::FitInside() {
    const Scene::Rect& safe = scene().screenSafe;
    const float top = std::min(safe.y + safe.h / 2, topLimit + Offset(scene(), {0, 1}).y);
    const float bottom = safe.y - safe.h / 2, left = safe.x - safe.w / 2, right = safe.x + safe.w / 2;
    const Vec2 size = transform().size;
    float fit = 1;
    if (size.x > 0) fit = std::min(fit, (right - left) / size.x);
    if (size.y > 0) fit = std::min(fit, std::max(0.0f, top - bottom) / size.y);
    // Keeps the scale above zero when no room is left.
    fit = std::max(fit, 0.01f);
    if (auto* animator = gameObject().GetComponent<Animator>()) animator->restScale = fit;
    Vec3& scale = transform().localScale;
    // Only lowers the scale, so one still growing towards fit is not jumped ahead.
    scale.x = std::min(scale.x, fit);
    scale.y = std::min(scale.y, fit);
    // Moved in by as little as keeps it whole; where both edges cannot be kept, the top (its title and
    // close button) is.
    const float halfW = size.x * fit / 2, halfH = size.y * fit / 2;
    Vec3 position = builtPosition_;
    // Here max is applied last, so the left edge wins when the two conflict.
    position.x = std::max(left + halfW, std::min(right - halfW, position.x));
    position.y = std::min(top - halfH, std::max(bottom + halfH, position.y));
    transform().position = position;
}

}  // namespace platform
