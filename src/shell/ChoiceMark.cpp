/*
 * Asks isSelected again at each refresh and passes the answer to whichever parts are set; without
 * a predicate the choice counts as not selected.
 */
#include "shell/ChoiceMark.h"

#include "platform/GameObject.h"

void ChoiceMark::Refresh() {
    selected_ = isSelected && isSelected();
    if (background) background->picture = selected_ ? "buttonGreen" : "button";
    if (caption)
        caption->color = selected_ ? platform::Color{1, 1, 1, 1} : platform::Color{0.12f, 0.12f, 0.18f, 1};
    if (tick && tick->activeSelf() != selected_) tick->SetActive(selected_);
}
