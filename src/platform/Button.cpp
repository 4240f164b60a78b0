#include "platform/Button.h"

#include "platform/GameObject.h"

namespace platform {

bool Button::Click() {
    if (!interactable || !isActiveAndEnabled()) return false;
    // Copy: a listener may replace the listeners.
    auto listeners = onClick;
    for (auto& listener : listeners) listener();
    return true;
}

}  // namespace platform
