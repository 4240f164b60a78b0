#include "scene/QuestScreen.h"

#include "events/Quests.h"
#include "scene/UiFactory.h"

using namespace platform;

void QuestScreen::Build(SceneContext& context) {
    GameObject& panel = UiFactory::Panel(context.canvas, "QuestPanel", {1240, 760}, "UI_QuestTitle");
    auto& quests = panel.AddComponent<Quests>();
    context.content.Component("QuestPanel", "Quests")
        .Read("questPass", quests.questPass)
        .Read("questNotPassed", quests.questNotPassed);
    quests.buttonState =
        &UiFactory::Picture(panel, "QuestState", {-410, 40}, {220, 220}, quests.questNotPassed);
    quests.requimets =
        &UiFactory::Label(panel, "QuestText", {130, 40}, {780, 280}, 46, "", TextAnchor::MiddleLeft);
    Button& claim =
        UiFactory::TextButton(panel, "QuestClaim", {0, -220}, {440, 130}, "UI_Claim", "buttonGreen");
    claim.AddListener([&quests] { quests.ClaimPrize(); });
    quests.claimPrize = &claim;
    UiFactory::Label(panel, "QuestHint", {0, -325}, {1080, 60}, 28, "UI_HelpTextQuests");
    context.objects["QuestPanel"] = &panel;

    UiFactory::Rebind(context.Find("QuestButton"), [&panel] { panel.SetActive(true); });
}
