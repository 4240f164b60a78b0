#include "scene/ListScreen.h"

#include "scene/ContentChecks.h"
#include "shell/GuiHandle.h"
#include "scene/UiFactory.h"

using namespace platform;

GameObject& ListScreen::Build(SceneContext& context, const Look& look, const std::string& itemPrefix,
                              const std::function<void(const std::string&, GameObject&)>& fillRow) {
    GameObject& panel = UiFactory::Panel(context.canvas, look.panelName, {1500, 900}, look.titleKey);
    context.objects[look.panelName] = &panel;
    Text& hint = UiFactory::Label(panel, look.panelName + "Hint", {0, 300}, {1300, 60}, 30, look.hintKey);
    panel.GetComponent<GuiHandle>()->noticePlace = &hint.gameObject();
    ScrollRect& list = UiFactory::ScrollList(panel, look.panelName + "List", {0, -70}, {1400, 640});
    for (const std::string& name : ContentChecks::Numbered(context.content, itemPrefix)) {
        fillRow(name, UiFactory::AddRow(list, name, 150));
    }
    UiFactory::FeatureButton(context.featureBar, look.buttonName, look.buttonIcon, look.buttonKey)
        .AddListener([&panel] { panel.SetActive(true); });
    return panel;
}
