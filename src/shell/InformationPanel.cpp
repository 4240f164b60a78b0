/*
 * Writes the label and activates the panel independently, so either may be missing without
 * stopping the other.
 */
#include "shell/InformationPanel.h"

#include "progression/Unlocks.h"

void InformationPanel::Show(const std::string& text) {
    Unlocks* unlocks = Unlocks::Instance;
    if (!unlocks) return;
    if (unlocks->information) unlocks->information->text = text;
    if (unlocks->informationPanel) unlocks->informationPanel->SetActive(true);
}
