#include "events/KeepClear.h"

#include <cmath>
#include <vector>

#include "platform/Collider2D.h"
#include "platform/Scene.h"

using namespace platform;

namespace {

struct Circle {
    float x, y, radius;
};

Circle CircleOf(const GameObject& object, const Collider2D& collider) {
    const Vec3 at = object.WorldPosition();
    return {at.x, at.y, collider.radius};
}

// The nearest x from `mine` along `side` (-1 left, +1 right) where it overlaps none of `taken`. Each
// step passes one circle it overlaps, always the same way, so the walk ends after at most one step per
// circle.
float ClearAlong(const Circle& mine, const std::vector<Circle>& taken, float side) {
    constexpr float kPastEdge = 1e-4f;  // so rounding never leaves it touching the circle it just passed
    float x = mine.x;
    for (size_t step = 0; step <= taken.size(); ++step) {
        bool moved = false;
        for (const Circle& c : taken) {
            const float apart = mine.radius + c.radius + KeepClear::kGap;
            const float dx = x - c.x, dy = mine.y - c.y;
            if (dx * dx + dy * dy >= apart * apart) continue;
            x = c.x + side * (std::sqrt(std::max(0.0f, apart * apart - dy * dy)) + kPastEdge);
            moved = true;
        }
        if (!moved) break;
    }
    return x;
}

}  // namespace

void KeepClear::Start() {
    settled_ = true;
    const auto* collider = gameObject().GetComponent<Collider2D>();
    if (!collider) return;
    const Circle mine = CircleOf(gameObject(), *collider);
    std::vector<Circle> taken;
    float lean = -1;
    if (const auto* phone = target ? target->GetComponent<Collider2D>() : nullptr) {
        taken.push_back(CircleOf(*target, *phone));
        lean = mine.x < taken.back().x ? -1.0f : 1.0f;
    }
    for (const KeepClear* other : scene().FindComponents<KeepClear>()) {
        if (other == this || !other->settled_ || !other->gameObject().activeInHierarchy()) continue;
        if (const auto* theirs = other->gameObject().GetComponent<Collider2D>())
            taken.push_back(CircleOf(other->gameObject(), *theirs));
    }
    const float leaning = ClearAlong(mine, taken, lean);
    const float across = ClearAlong(mine, taken, -lean);
    const float x = std::abs(across - mine.x) < std::abs(leaning - mine.x) ? across : leaning;
    transform().position.x += x - mine.x;
}
