#include "shell/PanelQueue.h"

#include <utility>

#include "shell/GameManagear.h"

PanelQueue* PanelQueue::Instance = nullptr;

void PanelQueue::Awake() {
    Instance = this;
}

void PanelQueue::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void PanelQueue::Update() {
    if (waiting_.empty() || !GameManagear::Instance || GameManagear::Instance->guiActivated > 0) return;
    // One panel a frame: the one opened now counts in the panel guard, so the rest wait for it to close.
    std::function<void()> open = std::move(waiting_.front());
    waiting_.pop_front();
    open();
}

void PanelQueue::OpenInTurn(std::function<void()> open) {
    if (Instance) {
        Instance->waiting_.push_back(std::move(open));
    } else {
        open();
    }
}

bool PanelQueue::Waiting() {
    return Instance && !Instance->waiting_.empty();
}
