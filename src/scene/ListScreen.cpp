/*
 * Builds a list panel with one row per numbered content object, filled by the caller's fillRow,
 * and the feature bar button that opens it.
 */
#include "scene/ListScreen.h"

#include "scene/ContentChecks.h"
#include "scene/UiFactory.h"
#include "shell/GuiHandle.h"

using namespace platform;

ScrollRect& ListScreen::List(GameObject& panel, const std::string& name, float top) {
    // Measured from the panel's centre: a 620 high panel gives -298, so a top of 190 makes a list
    // 488 high, centred at -54.
    const float bottom = -panel.transform.size.y / 2 + 12;
    return UiFactory::ScrollList(panel, name, {0, (top + bottom) / 2}, {kListWidth, top - bottom});
}

GameObject& ListScreen::Build(SceneContext& context, const Look& look, const std::string& itemPrefix,
                              const std::function<void(const std::string&, GameObject&)>& fillRow) {
    GameObject& panel = UiFactory::Panel(context.canvas, look.panelName, kPanelSize, look.titleKey);
    context.objects[look.panelName] = &panel;
    // The hint has two lines under the title; the list takes the rest of the panel.
    constexpr float kHintHeight = 68;
    Text& hint = UiFactory::BodyText(panel, look.panelName + "Hint", {0, kListTop - kHintHeight / 2 + 2},
                                     {kListWidth - 20, kHintHeight}, 28, look.hintKey);
    panel.GetComponent<GuiHandle>()->noticePlace = &hint.gameObject();
    // 190 - 68 - 4 starts the list at 118, 6 below the hint's lower edge at 124.
    ScrollRect& list = List(panel, look.panelName + "List", kListTop - kHintHeight - 4);
    for (const std::string& name : ContentChecks::Numbered(context.content, itemPrefix)) {
        fillRow(name, UiFactory::AddRow(list, name, look.rowHeight, kRowSpacing));
    }
    // The listener keeps a reference to the panel object, so the panel must outlive the button.
    UiFactory::FeatureButton(context.featureBar, look.buttonName, look.buttonIcon, look.buttonKey)
        .AddListener([&panel] { panel.SetActive(true); });
    return panel;
}
