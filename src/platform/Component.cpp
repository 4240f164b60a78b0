/*
 * Passes a component's requests on to its object and that object's scene, which takes the timers
 * and routines, so these calls need a component already attached to a GameObject.
 */
#include "platform/Component.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace platform {

Transform& Component::transform() const {
    return gameObject_->transform;
}

Scene& Component::scene() const {
    return gameObject_->scene();
}

Engine& Component::engine() const {
    return gameObject_->scene().engine();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_->activeInHierarchy();
}

// The scene's disable step runs while enabled_ is still true and its enable step once it is true
// again, so both see an enabled component. One that has not woken, or whose object is not live and
// active, only has its flag changed.
void Component::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    bool live = gameObject_->live_ && gameObject_->activeInHierarchy() && awakened_;
    if (!enabled && live) scene().DisableComponent(*this);
    enabled_ = enabled;
    scene().ActiveSetChanged();
    if (enabled && live) scene().EnableComponent(*this);
}

void Component::Invoke(std::function<void()> fn, double delaySeconds) {
    scene().AddTimer(*this, std::move(fn), delaySeconds, 0);
}

void Component::InvokeRepeating(std::function<void()> fn, double delaySeconds, double intervalSeconds) {
    scene().AddTimer(*this, std::move(fn), delaySeconds, intervalSeconds);
}

void Component::CancelInvoke() {
    scene().CancelTimers(*this);
}

void Component::StartCoroutine(Routine routine) {
    scene().StartRoutine(*this, std::move(routine));
}

void Component::StopAllCoroutines() {
    scene().StopRoutines(*this);
}

}  // namespace platform
