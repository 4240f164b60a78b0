#include "events/ScreenVisitor.h"

#include <cmath>
#include <numbers>

#include "platform/Engine.h"
#include "shell/GameManagear.h"

using namespace platform;

bool ScreenVisitor::PanelOpen() {
    return GameManagear::Instance && GameManagear::Instance->guiActivated > 0;
}

void ScreenVisitor::Fly(float rightSpeed, float upSpeed) {
    if (PanelOpen()) return;
    if (!destroyRuning) {
        destroyRuning = true;
        StartCoroutine(WaitBeforeLeaving());
    }
    const auto step = static_cast<float>(engine().time().fixedDeltaTime);
    const float radians = transform().rotation * std::numbers::pi_v<float> / 180.0f;
    const float cosine = std::cos(radians), sine = std::sin(radians);
    Vec3& p = transform().position;
    const float along = rightSpeed * step;  // the right axis is (cos, sin)
    p.x += along * cosine;
    p.y += along * sine;
    const float rise = upSpeed * step;  // the up axis is (-sin, cos)
    p.x -= rise * sine;
    p.y += rise * cosine;
}

void ScreenVisitor::Leave() {
    pressed_ = true;
    scene().Destroy(gameObject());
}

Routine ScreenVisitor::WaitBeforeLeaving() {
    // A visitor leaves only when pressed (or by a timed removal the scene gives it); the wait ends
    // without anything further.
    co_await WaitForSeconds{5};
}
