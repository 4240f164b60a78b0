#include "events/KeepClear.h"

#include <cmath>

#include "platform/Collider2D.h"

using namespace platform;

void KeepClear::Start() {
    const auto* mine = gameObject().GetComponent<Collider2D>();
    const auto* theirs = target ? target->GetComponent<Collider2D>() : nullptr;
    if (!mine || !theirs) return;
    const Vec3 at = gameObject().WorldPosition();
    const Vec3 phone = target->WorldPosition();
    const float dx = at.x - phone.x, dy = at.y - phone.y;
    const float apart = mine->radius + theirs->radius + kGap;
    if (dx * dx + dy * dy >= apart * apart) return;
    // The nearest place along x where the circles just part, on the side the visitor already leans to.
    const float side = dx < 0 ? -1.0f : 1.0f;
    const float reach = std::sqrt(std::max(0.0f, apart * apart - dy * dy));
    transform().position.x += phone.x + side * reach - at.x;
}
