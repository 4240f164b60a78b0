#pragma once

#include <functional>
#include <vector>

#include "platform/Component.h"

namespace platform {

// An on/off switch. SetIsOn tells the listeners when the value changes; Press flips it.
class Toggle : public Component {
  public:
    static constexpr ComponentKind kKind = ComponentKind::Toggle;
    bool interactable = true;
    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    // Sets the value without telling anyone (when a panel shows the stored value).
    void SetIsOnWithoutNotify(bool on) { isOn_ = on; }
    bool Press();
    std::vector<std::function<void(bool)>> onValueChanged;

  private:
    bool isOn_ = false;
};

}  // namespace platform
