#include "shell/GuiHandle.h"

#include <vector>

#include "platform/Animator.h"
#include "platform/Engine.h"
#include "shell/GameManagear.h"
#include "state/PlayerStats.h"

using namespace platform;

namespace {
// The open panels in the order they were opened.
std::vector<GuiHandle*>& OpenPanels() {
    static std::vector<GuiHandle*> open;
    return open;
}
}  // namespace

void GuiHandle::OnEnable() {
    OpenPanels().push_back(this);
    if (GameManagear::Instance) ++GameManagear::Instance->guiActivated;
    Animator* animator = gameObject().GetComponent<Animator>();
    bool animate = PlayerStats::Instance && PlayerStats::Instance->menuFade;
    if (animator) animator->SetEnabled(animate);
    animate = animate && animator;  // without an animator nothing would grow the panel back
    transform().localScale = animate ? Vec3{0.5f, 0.5f, 1} : Vec3{1, 1, 1};
}

void GuiHandle::OnDisable() {
    std::erase(OpenPanels(), this);
    if (GameManagear::Instance && GameManagear::Instance->guiActivated > 0)
        --GameManagear::Instance->guiActivated;
}

void GuiHandle::OnDestroy() {
    std::erase(OpenPanels(), this);
}

GuiHandle* GuiHandle::Topmost(const Scene& scene) {
    auto& open = OpenPanels();
    for (auto it = open.rbegin(); it != open.rend(); ++it)
        if (&(*it)->scene() == &scene) return *it;
    return nullptr;
}

bool GuiHandle::IsTopmostClosable() const {
    auto& open = OpenPanels();
    for (auto it = open.rbegin(); it != open.rend(); ++it) {
        if ((*it)->backButtonDisable && &(*it)->scene() == &scene()) return *it == this;
    }
    return false;
}

void GuiHandle::Update() {
    if (!engine().input().GetBackKeyDown() || !backButtonDisable || !IsTopmostClosable()) return;
    gameObject().SetActive(false);
    // The press is used up: the panel below stays open, and nothing else reads it this frame.
    engine().input().backKeyDown = false;
}

void GuiHandle::DisbaleOrEnable() {
    if (GameManagear::Instance) gameObject().SetActive(GameManagear::Instance->guiActivated == 0);
}
