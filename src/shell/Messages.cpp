/*
 * Keeps the addresses of the owner's two pointer fields for each panel and reads through them at
 * every call, so a field changed after Attach counts at once. A null panel or label is skipped on
 * its own.
 */
#include "shell/Messages.h"

#include "shell/GameManagear.h"

using platform::GameObject;
using platform::Text;

namespace {

struct Slot {
    GameObject* const* panel = nullptr;
    Text* const* label = nullptr;
    GameObject* Object() const { return panel ? *panel : nullptr; }
    Text* Label() const { return label ? *label : nullptr; }
};

Slot& SlotOf(Messages::Panel which) {
    static Slot slots[2];
    return slots[which == Messages::Panel::Information ? 0 : 1];
}

}  // namespace

void Messages::Attach(Panel which, GameObject* const& panel, Text* const& label) {
    // The addresses outlive this call, so both arguments must be the owner's lasting fields, not
    // temporaries.
    SlotOf(which) = {&panel, &label};
}

void Messages::Detach(Panel which, GameObject* const& panel) {
    // Compares field addresses, not panels, so a late Detach by an earlier owner leaves a newer
    // owner's slot alone.
    if (SlotOf(which).panel == &panel) SlotOf(which) = {};
}

void Messages::Show(const std::string& text, Panel which) {
    const Slot& slot = SlotOf(which);
    if (GameObject* panel = slot.Object()) panel->SetActive(true);
    if (Text* label = slot.Label()) label->text = text;
}

void Messages::ShowKey(const std::string& textKey, Panel which) {
    Show(GameManagear::TranslateText(textKey), which);
}

void Messages::Append(const std::string& more, Panel which) {
    if (Text* label = SlotOf(which).Label()) label->text += more;
}

bool Messages::Ready(Panel which) {
    return SlotOf(which).Object() && SlotOf(which).Label();
}

bool Messages::IsOpen(Panel which) {
    const GameObject* panel = SlotOf(which).Object();
    return panel && panel->activeInHierarchy();
}
