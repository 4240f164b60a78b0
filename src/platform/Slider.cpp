/*
 * Passes each new value through Clean before storing it; only SetValue tells the listeners, and
 * only when the cleaned value differs.
 */
#include "platform/Slider.h"

#include <algorithm>
#include <cmath>

namespace platform {

float Slider::Clean(float value) const {
    // NaN would pass through clamp unchanged.
    if (std::isnan(value)) value = minValue;
    // clamp needs ordered bounds, and minValue may be the larger.
    value = std::clamp(value, std::min(minValue, maxValue), std::max(minValue, maxValue));
    return wholeNumbers ? std::round(value) : value;
}

void Slider::SetValue(float value) {
    value = Clean(value);
    if (value == value_) return;
    value_ = value;
    // A copy, so a listener may change onValueChanged during the loop.
    auto listeners = onValueChanged;
    for (auto& listener : listeners) listener(value);
}

void Slider::SetValueWithoutNotify(float value) {
    value_ = Clean(value);
}

void Slider::SetNormalized(float t) {
    if (!interactable || !isActiveAndEnabled()) return;
    SetValue(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f));
}

}  // namespace platform
