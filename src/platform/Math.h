#pragma once

#include <cstdint>

namespace platform {

struct Vec2 {
    float x = 0, y = 0;
    friend bool operator==(const Vec2&, const Vec2&) = default;
};

// Positions: world objects in world units (the camera shows 10 units of height), UI objects in canvas
// pixels of a 1920x1080 canvas, relative to the centre of their parent, y up.
struct Vec3 {
    float x = 0, y = 0, z = 0;
    friend bool operator==(const Vec3&, const Vec3&) = default;
};

// Colour channels 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const Color&, const Color&) = default;
    // From 0..255 channels, as designers write them.
    static Color Bytes(int r, int g, int b, int a = 255) {
        return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
                static_cast<float>(b) / 255.0f, static_cast<float>(a) / 255.0f};
    }
};

// World units to canvas pixels: the 10-unit-high camera view fills the 1080-pixel-high canvas.
inline constexpr float kCanvasPixelsPerUnit = 108.0f;
inline constexpr float kCanvasWidth = 1920.0f;
inline constexpr float kCanvasHeight = 1080.0f;

}  // namespace platform
