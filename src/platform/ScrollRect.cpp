/*
 * Keeps the scroll offset between zero and the overflow of the content, and shifts the content by
 * the distance really moved.
 */
#include "platform/ScrollRect.h"

#include <algorithm>

#include "platform/GameObject.h"

namespace platform {

float ScrollRect::maxScroll() const {
    return std::max(0.0f, contentHeight - gameObject().transform.size.y);
}

void ScrollRect::ScrollBy(float pixels) {
    float next = std::clamp(scroll_ + pixels, 0.0f, maxScroll());
    float moved = next - scroll_;
    scroll_ = next;
    if (content) content->transform.position.y += moved;
}

}  // namespace platform
