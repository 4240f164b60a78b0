/*
 * Builds the import question panel and ties it both ways to the game object's TextSaveManagear:
 * the component gets pointers to the panel and its text, and the buttons call its ConfirmImport or
 * CancelImport.
 */
#include "scene/ImportConfirmScreen.h"

#include "scene/UiFactory.h"
#include "state/TextSaveManagear.h"

using namespace platform;

void ImportConfirmScreen::Build(SceneContext& context) {
    // The component must already be on the game object; without it, no panel is built or
    // registered.
    auto* textSave = context.game.GetComponent<TextSaveManagear>();
    if (!textSave) return;
    GameObject& panel =
        UiFactory::Panel(context.canvas, "ImportConfirmPanel", {1240, 620}, "UI_ImportConfirmTitle");
    // The two games, ten lines or so, from under the title to the buttons.
    Text& comparison = UiFactory::BodyText(panel, "ImportConfirmText", {0, 0}, {1160, 370}, 36);
    textSave->importConfirmPanel = &panel;
    textSave->importConfirmText = &comparison;
    UiFactory::TextButton(panel, "ImportConfirmYes", {-250, -245}, {440, 100}, "UI_ImportConfirmYes",
                          "buttonGreen", 40)
        .AddListener([textSave] { textSave->ConfirmImport(); });
    UiFactory::TextButton(panel, "ImportConfirmNo", {250, -245}, {440, 100}, "UI_ImportConfirmNo", "button",
                          40)
        .AddListener([textSave] { textSave->CancelImport(); });
    // Closing counts as No, through the same CancelImport call.
    UiFactory::Rebind(panel.Find("ImportConfirmPanelClose"), [textSave] { textSave->CancelImport(); });
    context.objects["ImportConfirmPanel"] = &panel;
}
