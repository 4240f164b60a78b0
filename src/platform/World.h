#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Math.h"

namespace platform {

// A picture drawn in the world at its object's position; size in world units.
class SpriteRenderer : public Component {
public:
    std::string picture;
    Color color;
    Vec2 size{1, 1};
    int sortingOrder = 0;
    bool flipX = false;
};

// Makes a world object pressable: a circle (radius > 0) or a box (size), centred on the object.
class Collider2D : public Component {
public:
    float radius = 0;
    Vec2 size{1, 1};
    bool Contains(Vec2 worldPoint) const;
};

// A body moved at fixed steps: gravity (-9.81 units/s^2 times gravityScale) then velocity. No collisions.
class Rigidbody2D : public Component {
public:
    Vec2 velocity;
    float gravityScale = 1;
    float angularVelocity = 0;  // degrees per second
    void FixedUpdate() override;
};

// A particle effect that plays for duration seconds of game time; the front end draws its sparks.
class ParticleSystem : public Component {
public:
    float duration = 1;
    bool playOnAwake = true;
    bool loop = false;
    Color startColor;
    std::string picture = "spark";
    int count = 12;
    void Play();
    bool isPlaying() const { return playing_; }
    // Seconds since it started playing.
    double elapsed() const;
    void OnEnable() override;
    void Update() override;

private:
    bool playing_ = false;
    double startedAt_ = 0;
};

// The orthographic main camera: shows 2 * orthographicSize world units of height, centred at its
// object's position.
class Camera : public Component {
public:
    float orthographicSize = 5;
    Color background = Color::Bytes(30, 30, 46);
    // A point in screen pixels (origin top left, y down) of a screen of screenSize pixels, showing the
    // 16:9 view letterboxed or widened, projected into the world.
    Vec2 ScreenToWorldPoint(Vec2 screenPoint, Vec2 screenSize) const;
    // Canvas pixels (centre origin, y up) to world units.
    Vec2 CanvasToWorldPoint(Vec2 canvasPoint) const;
};

// A sound source on an object: Play sends its clip to the audio device at its volume.
class AudioSource : public Component {
public:
    std::string clip;
    float volume = 1;
    bool playOnAwake = false;
    void Play();
    void Awake() override;
    int playCount = 0;
};

}  // namespace platform
