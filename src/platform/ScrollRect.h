#pragma once

#include "platform/Component.h"

namespace platform {

class GameObject;

// A vertical scrolling area: its rectangle clips its content, a child whose height is contentHeight
// (canvas pixels). Scrolling moves the content up; presses outside the rectangle never reach it.
// The front end feeds mouse wheel and drag movement through ScrollBy.
class ScrollRect : public Component {
  public:
    static constexpr ComponentKind kKind = ComponentKind::ScrollRect;
    GameObject* content = nullptr;
    float contentHeight = 0;
    // Pixels scrolled from the top, 0..max(0, contentHeight - own height).
    float scroll() const { return scroll_; }
    void ScrollBy(float pixels);
    void ScrollToTop() { ScrollBy(-scroll_); }
    float maxScroll() const;

  private:
    float scroll_ = 0;
};

}  // namespace platform
