/*
 * Builds the panel that asks before an import and links it with the game object's
 * TextSaveManagear, which gets the answer through ConfirmImport or CancelImport.
 */
#include "scene/ImportConfirmScreen.h"

#include "scene/UiFactory.h"
#include "state/TextSaveManagear.h"

using namespace platform;

void ImportConfirmScreen::Build(SceneContext& context) {
    auto* textSave = context.game.GetComponent<TextSaveManagear>();
    // Without that component nothing could take the answer, so no panel is made or registered.
    if (!textSave) return;
    GameObject& panel =
        UiFactory::Panel(context.canvas, "ImportConfirmPanel", {1200, 800}, "UI_ImportConfirmTitle");
    Text& comparison =
        UiFactory::Label(panel, "ImportConfirmText", {0, 40}, {1060, 480}, 38, "", TextAnchor::MiddleCenter);
    textSave->importConfirmPanel = &panel;
    textSave->importConfirmText = &comparison;
    UiFactory::TextButton(panel, "ImportConfirmYes", {-250, -300}, {440, 110}, "UI_ImportConfirmYes",
                          "buttonGreen", 40)
        .AddListener([textSave] { textSave->ConfirmImport(); });
    UiFactory::TextButton(panel, "ImportConfirmNo", {250, -300}, {440, 110}, "UI_ImportConfirmNo", "button",
                          40)
        .AddListener([textSave] { textSave->CancelImport(); });
    // Closing counts as an answer too: it takes the same CancelImport path as the No button.
    UiFactory::Rebind(panel.Find("ImportConfirmPanelClose"), [textSave] { textSave->CancelImport(); });
    context.objects["ImportConfirmPanel"] = &panel;
}
