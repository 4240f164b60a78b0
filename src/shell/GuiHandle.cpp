#include "shell/GuiHandle.h"

#include "platform/Animator.h"
#include "platform/Engine.h"
#include "shell/GameManagear.h"
#include "state/PlayerStats.h"

using namespace platform;

void GuiHandle::OnEnable() {
    if (GameManagear::Instance) ++GameManagear::Instance->guiActivated;
    Animator* animator = gameObject().GetComponent<Animator>();
    bool animate = PlayerStats::Instance && PlayerStats::Instance->menuFade;
    if (animator) animator->SetEnabled(animate);
    animate = animate && animator;  // without an animator nothing would grow the panel back
    transform().localScale = animate ? Vec3{0.5f, 0.5f, 1} : Vec3{1, 1, 1};
}

void GuiHandle::OnDisable() {
    if (GameManagear::Instance && GameManagear::Instance->guiActivated > 0)
        --GameManagear::Instance->guiActivated;
}

void GuiHandle::Update() {
    if (engine().input().GetBackKeyDown() && backButtonDisable) gameObject().SetActive(false);
}

void GuiHandle::DisbaleOrEnable() {
    if (GameManagear::Instance) gameObject().SetActive(GameManagear::Instance->guiActivated == 0);
}
