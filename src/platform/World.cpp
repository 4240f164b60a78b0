/*
 * Gives world objects their hit tests, fixed-step motion, effect timing, camera projection and
 * sound. Positions and scales for hit tests come from the object's world transform, whereas bodies
 * move their own transform directly. Effects run on game time, so they stand still while that is
 * stopped.
 */
#include "platform/World.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"

namespace platform {

bool Collider2D::Contains(Vec2 p) const {
    Vec3 centre = gameObject().WorldPosition();
    Vec3 scale = gameObject().WorldScale();
    float dx = p.x - centre.x, dy = p.y - centre.y;
    if (radius > 0) {
        // A circle stays a circle under uneven scale: radius 1 with scale (2, -3) gives 3.
        float r = radius * std::max(std::fabs(scale.x), std::fabs(scale.y));
        return dx * dx + dy * dy <= r * r;
    }
    return std::fabs(dx) <= size.x * std::fabs(scale.x) / 2 && std::fabs(dy) <= size.y * std::fabs(scale.y) / 2;
}

void Rigidbody2D::FixedUpdate() {
    float dt = static_cast<float>(engine().time().fixedDeltaTime);
    // Velocity changes before position, so a body at rest with a 0.02 s step reaches -0.1962 and
    // already falls 0.003924 units in that step.
    velocity.y += -9.81f * gravityScale * dt;
    Vec3& p = transform().position;
    p.x += velocity.x * dt;
    p.y += velocity.y * dt;
    transform().rotation += angularVelocity * dt;
}

void ParticleSystem::Play() {
    playing_ = true;
    startedAt_ = engine().time().time;
}

double ParticleSystem::elapsed() const { return playing_ ? engine().time().time - startedAt_ : 0; }

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play();
}

void ParticleSystem::Update() {
    // Once playing_ is cleared, elapsed() returns 0 rather than the duration.
    if (playing_ && !loop && elapsed() >= duration) playing_ = false;
}

Vec2 Camera::CanvasToWorldPoint(Vec2 c) const {
    Vec3 at = gameObject().WorldPosition();
    float unitsPerPixel = 2 * orthographicSize / kCanvasHeight;
    return {at.x + c.x * unitsPerPixel, at.y + c.y * unitsPerPixel};
}

Vec2 Camera::ScreenToWorldPoint(Vec2 s, Vec2 screenSize) const {
    // Without a usable screen size the division below would fail, so the camera's centre is
    // returned.
    if (screenSize.x <= 0 || screenSize.y <= 0) return CanvasToWorldPoint({0, 0});
    // The canvas is scaled to fit the screen's height; a wider screen shows more at the sides.
    float pixelsPerCanvasPixel = std::min(screenSize.y / kCanvasHeight, screenSize.x / kCanvasWidth);
    // Moves the origin to the screen's centre and flips y, which grows downwards on screen but
    // upwards on the canvas.
    Vec2 canvas{(s.x - screenSize.x / 2) / pixelsPerCanvasPixel, (screenSize.y / 2 - s.y) / pixelsPerCanvasPixel};
    return CanvasToWorldPoint(canvas);
}

void AudioSource::Play() {
    ++playCount;
    engine().PlayClipAtPoint(clip, gameObject().WorldPosition(), volume);
}

void AudioSource::Awake() {
    if (playOnAwake) Play();
}

}  // namespace platform
