/*
 * Moves the visitor left and down, and answers an accepted press with a message before leaving.
 */
#include "events/Cosmonaut.h"

#include "shell/GameManagear.h"
#include "shell/Messages.h"

void Cosmonaut::FixedUpdate() {
    Fly(-kSpeed, -kSinkSpeed);
}

void Cosmonaut::OnPress() {
    if (PanelOpen() || Pressed()) return;
    Messages::Show(GameManagear::TranslateText("Cosmonaut"));
    Leave();
}
