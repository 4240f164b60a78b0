/*
 * Schedules the removal at start and, when told to, brings it forward as soon as a panel is open.
 */
#include "shell/DestroyObject.h"

#include "platform/Scene.h"
#include "shell/GameManagear.h"

void DestroyObject::Start() {
    scene().Destroy(gameObject(), destroyTime);
}

void DestroyObject::Update() {
    if (removing_ || !destroyOnGuiEnable) return;
    if (GameManagear::Instance && GameManagear::Instance->guiActivated > 0) {
        // Keeps later updates from asking for the removal again.
        removing_ = true;
        scene().Destroy(gameObject());
    }
}
