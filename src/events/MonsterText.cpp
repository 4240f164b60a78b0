/*
 * Gives an object a limited life from its start and lets one press end it early with a message;
 * pressed_ stops a second press from repeating it.
 */
#include "events/MonsterText.h"

#include "platform/Scene.h"
#include "shell/GameManagear.h"
#include "shell/Messages.h"

void MonsterText::Start() {
    scene().Destroy(gameObject(), destroyTime);
}

void MonsterText::OnPress() {
    if (GameManagear::Instance && GameManagear::Instance->guiActivated > 0) return;
    if (pressed_) return;
    pressed_ = true;
    Messages::Show(GameManagear::TranslateText(key));
    scene().Destroy(gameObject());
}
