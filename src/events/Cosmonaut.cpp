#include "events/Cosmonaut.h"

#include "shell/GameManagear.h"
#include "shell/InformationPanel.h"

void Cosmonaut::FixedUpdate() {
    Fly(-kSpeed, -kSinkSpeed);
}

void Cosmonaut::OnPress() {
    if (PanelOpen() || Pressed()) return;
    InformationPanel::Show(GameManagear::TranslateText("Cosmonaut"));
    Leave();
}
