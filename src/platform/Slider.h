#pragma once

#include <functional>
#include <vector>

#include "platform/Component.h"

namespace platform {

// A value between minValue and maxValue, dragged along its rectangle.
class Slider : public Component {
  public:
    static constexpr ComponentKind kKind = ComponentKind::Slider;
    bool interactable = true;
    float minValue = 0, maxValue = 1;
    bool wholeNumbers = false;
    float value() const { return value_; }
    // Clamps (and rounds for whole numbers); tells the listeners when the value changes.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // Sets the value from a position 0..1 along the slider.
    void SetNormalized(float t);
    std::vector<std::function<void(float)>> onValueChanged;

  private:
    float Clean(float value) const;
    float value_ = 0;
};

}  // namespace platform
