#pragma once

#include <functional>
#include <vector>

#include "platform/Component.h"

namespace platform {

// A pressable control. Click runs the listeners in order when the button is interactable and active.
class Button : public Component {
  public:
    static constexpr ComponentKind kKind = ComponentKind::Button;
    bool interactable = true;
    void AddListener(std::function<void()> listener) { onClick.push_back(std::move(listener)); }
    void RemoveAllListeners() { onClick.clear(); }
    // True when the listeners ran.
    bool Click();
    std::vector<std::function<void()>> onClick;
};

}  // namespace platform
