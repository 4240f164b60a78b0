#include "shell/ButtonWaitForActivate.h"

#include "platform/Engine.h"

using namespace platform;

void ButtonWaitForActivate::OnEnable() {
    if (!click) return;
    click->interactable = false;
    StartCoroutine(Wait());
}

// Closing the panel abandons the wait; the next opening starts over.
Routine ButtonWaitForActivate::Wait() {
    co_await WaitForSeconds{waitTime};
    while (quietTime > 0 && scene().lastPointerDownTime() >= 0 &&
           engine().time().unscaledTime - scene().lastPointerDownTime() < quietTime)
        co_await NextFrame{};
    click->interactable = true;
}
