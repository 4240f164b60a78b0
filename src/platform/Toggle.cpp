/*
 * Stores the switch's value first, then notifies, so listeners already see the new state.
 */
#include "platform/Toggle.h"

namespace platform {

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    isOn_ = on;
    // Iterates over a copy, so a listener may add or remove listeners during the calls.
    auto listeners = onValueChanged;
    for (auto& listener : listeners) listener(on);
}

bool Toggle::Press() {
    if (!interactable || !isActiveAndEnabled()) return false;
    SetIsOn(!isOn_);
    return true;
}

}  // namespace platform
