/*
 * Turns an object of the scene into a rectangle in output pixels and says whether it takes
 * presses. Find looks the object up by name, has OutputBox choose between the camera and the
 * canvas, then reads the control's own flag. Nothing is kept between calls, so a result holds only
 * for the layout and camera position it was made with.
 */
#include "frontend/ControlPlace.h"

#include <algorithm>
#include <cmath>

#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Collider2D.h"
#include "platform/InputField.h"
#include "platform/Scene.h"
#include "platform/Toggle.h"

namespace app {

using platform::Vec2;

namespace {

ControlPlace::Box CanvasBox(const Layout& layout, const platform::Scene::Rect& r) {
    // The rectangle comes as a centre with y pointing up, so its top edge is y + h / 2, while
    // output y runs down.
    Vec2 topLeft = layout.CanvasToOutput({r.x - r.w / 2, r.y + r.h / 2});
    Vec2 bottomRight = layout.CanvasToOutput({r.x + r.w / 2, r.y - r.h / 2});
    return {topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
}

}  // namespace

ControlPlace::Box ControlPlace::OutputBox(const platform::Scene& scene, const Layout& layout,
                                          const platform::GameObject& object) {
    const platform::Camera* camera = scene.mainCamera;
    auto* collider = object.GetComponent<platform::Collider2D>();
    if (!collider || !camera) return CanvasBox(layout, platform::Scene::CanvasRect(object));
    platform::Vec3 at = object.WorldPosition();
    platform::Vec3 scale = object.WorldScale();
    Vec2 half{collider->size.x * std::fabs(scale.x) / 2, collider->size.y * std::fabs(scale.y) / 2};
    // A radius overrides the size. The larger scale is used: radius 1 at scale (2, 3) gives a half
    // side of 3.
    if (collider->radius > 0) {
        float r = collider->radius * std::max(std::fabs(scale.x), std::fabs(scale.y));
        half = {r, r};
    }
    platform::Vec3 eye = camera->gameObject().WorldPosition();
    Vec2 topLeft =
        layout.WorldToOutput({at.x - half.x, at.y + half.y}, {eye.x, eye.y}, camera->orthographicSize);
    Vec2 bottomRight =
        layout.WorldToOutput({at.x + half.x, at.y - half.y}, {eye.x, eye.y}, camera->orthographicSize);
    return {topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
}

std::optional<ControlPlace> ControlPlace::Find(const platform::Scene& scene, const Layout& layout,
                                               const std::string& name) {
    const platform::GameObject* object = scene.FindActive(name);
    if (!object) return std::nullopt;
    ControlPlace place;
    place.box = OutputBox(scene, layout, *object);
    // The first kind found decides; an object with none of the three stays on.
    if (auto* button = object->GetComponent<platform::Button>()) {
        place.on = button->interactable;
    } else if (auto* toggle = object->GetComponent<platform::Toggle>()) {
        place.on = toggle->interactable;
    } else if (auto* field = object->GetComponent<platform::InputField>()) {
        place.on = field->interactable;
    }
    if (!object->GetComponent<platform::Collider2D>())
        place.press = CanvasBox(layout, scene.PressRect(*object));
    return place;
}

}  // namespace app
