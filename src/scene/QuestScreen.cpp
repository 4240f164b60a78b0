/*
 * Builds the quest panel around a Quests component and connects it to the quest control, if the
 * context has one. The component receives its two sprite names from the content and pointers to
 * the widgets made here. The control must already be registered when Build runs, or the panel gets
 * neither an opener nor a badge.
 */
#include "scene/QuestScreen.h"

#include "events/QuestBadge.h"
#include "events/Quests.h"
#include "scene/UiFactory.h"

using namespace platform;

void QuestScreen::Build(SceneContext& context) {
    GameObject& panel = UiFactory::Panel(context.canvas, "QuestPanel", {1240, 620}, "UI_QuestTitle");
    auto& quests = panel.AddComponent<Quests>();
    context.content.Component("QuestPanel", "Quests")
        .Read("questPass", quests.questPass)
        .Read("questNotPassed", quests.questNotPassed);
    // Made after the content is read, because the picture starts with the questNotPassed sprite.
    quests.buttonState =
        &UiFactory::Picture(panel, "QuestState", {-450, 60}, {180, 180}, quests.questNotPassed);
    quests.requimets = &UiFactory::BodyText(panel, "QuestText", {130, 95}, {840, 180}, 44);
    quests.requimets->alignment = TextAnchor::MiddleLeft;
    quests.progress =
        &UiFactory::Label(panel, "QuestProgress", {130, -30}, {840, 56}, 36, "", TextAnchor::MiddleLeft);
    quests.progress->bold = true;
    Button& claim =
        UiFactory::TextButton(panel, "QuestClaim", {0, -160}, {440, 110}, "UI_Claim", "buttonGreen");
    claim.AddListener([&quests] { quests.ClaimPrize(); });
    quests.claimPrize = &claim;
    UiFactory::Label(panel, "QuestHint", {0, -260}, {1140, 64}, 28, "UI_HelpTextQuests");
    context.objects["QuestPanel"] = &panel;

    GameObject* control = context.Find("QuestButton");
    // Called before the null test below, so Rebind also receives a missing control.
    UiFactory::Rebind(control, [&panel] { panel.SetActive(true); });
    if (control) {
        // A red mark at the top right of the control's circle while a prize waits to be claimed.
        Image& mark =
            UiFactory::Picture(*control, "QuestBadge", {46, 66}, {46, 46}, "", {0.86f, 0.2f, 0.2f, 1});
        // Half of the 46 side, which turns the square into a circle.
        mark.cornerRadius = 23;
        Text& sign = UiFactory::Label(mark.gameObject(), "QuestBadgeSign", {0, 0}, {46, 46}, 34, "",
                                      TextAnchor::MiddleCenter, UiFactory::Light());
        sign.text = "!";
        sign.bold = true;
        mark.gameObject().SetActive(false);
        // The component sits on the control, while the mark it points to starts hidden.
        control->AddComponent<QuestBadge>().badge = &mark.gameObject();
    }
}
