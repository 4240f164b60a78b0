/*
 * Moves the shade last among its siblings and then the panel, which puts the panel above it.
 */
#include "shell/ModalShade.h"

void ModalShade::OnEnable() {
    if (shade) {
        shade->SetActive(true);
        shade->SetAsLastSibling();
    }
    gameObject().SetAsLastSibling();
}

void ModalShade::OnDisable() {
    if (shade) shade->SetActive(false);
}
