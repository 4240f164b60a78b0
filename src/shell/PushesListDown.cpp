#include "shell/PushesListDown.h"

#include "platform/GameObject.h"

using namespace platform;

void PushesListDown::OnEnable() {
    MoveTop(room);
}

void PushesListDown::OnDisable() {
    MoveTop(-room);
}

void PushesListDown::MoveTop(float down) {
    if (!list) return;
    Transform& area = list->gameObject().transform;
    area.size.y -= down;
    area.position.y -= down / 2;
    // The content hangs from the top edge: it moves with it.
    if (list->content) list->content->transform.position.y -= down / 2;
    list->ScrollBy(0);
}
