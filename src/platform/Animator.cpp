/*
 * Raises the object's local x and y scale a little each frame until they reach restScale, leaving
 * z alone.
 */
#include "platform/Animator.h"

#include <algorithm>

#include "platform/Engine.h"

namespace platform {

void Animator::Update() {
    Vec3& scale = transform().localScale;
    // A growSeconds of zero or less gives a step of 1, the whole growth in one frame.
    float step = growSeconds > 0 ? static_cast<float>(engine().time().unscaledDeltaTime / growSeconds) : 1.0f;
    auto grow = [&](float& v) { v = std::min(restScale, v + step * restScale); };
    grow(scale.x);
    grow(scale.y);
}

}  // namespace platform
