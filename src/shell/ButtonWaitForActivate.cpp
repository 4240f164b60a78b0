#include "shell/ButtonWaitForActivate.h"

using namespace platform;

void ButtonWaitForActivate::OnEnable() {
    if (!click) return;
    click->interactable = false;
    StartCoroutine(Wait());
}

// Closing the panel abandons the wait; the next opening starts over.
Routine ButtonWaitForActivate::Wait() {
    co_await WaitForSeconds{waitTime};
    click->interactable = true;
}
