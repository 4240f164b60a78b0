/*
 * Assembles the risky actions: a list panel with one row per action and a single confirmation
 * panel, both tied to a RisikActionsManager on the game object. Values go from content into each
 * RisikActionItem through ReadAction, and BuildRow then turns the item into widgets. A press on a
 * row goes to the item, a press on confirm goes to the manager.
 */
#include "scene/RiskyScreen.h"

#include <vector>

#include "events/RisikActionItem.h"
#include "events/RisikActionsManager.h"
#include "scene/ContentChecks.h"
#include "scene/ItemRow.h"
#include "shell/GuiHandle.h"
#include "scene/UiFactory.h"
#include "shell/LocalizedText.h"
#include "shell/PushesListDown.h"

using namespace platform;

namespace {

// Fills one item and reports values out of range without stopping, so an item with a reported
// value still gets its row. The caller passes the same used list for all the items, which lets a
// repeated actionIndex be noticed.
void ReadAction(ContentReader& content, const std::string& name, RisikActionItem& item,
                std::vector<bool>& used) {
    auto fields = content.Component(name, "RisikActionItem");
    fields.ReadIndex("actionIndex", item.actionIndex)
        .Read("attentionForUnlock", item.attentionForUnlock)
        .Read("dontResetAttention", item.dontResetAttention)
        .Read("sucessProcentChance", item.sucessProcentChance);
    // The kind that keeps attention on a loss needs a factor; a resetting action doubles without one.
    if (item.dontResetAttention)
        fields.Read("attentionMultipler", item.attentionMultipler);
    else
        fields.Optional("attentionMultipler", item.attentionMultipler);
    const std::string where = name + ".RisikActionItem.";
    ContentChecks::NotNegative(content, where + "attentionForUnlock", item.attentionForUnlock);
    // For a resetting action 0 counts as no factor and skips the check, while -1 still reaches it.
    // An action that keeps its attention is checked whatever the value.
    if (item.dontResetAttention || item.attentionMultipler != 0)
        ContentChecks::Positive(content, where + "attentionMultipler", item.attentionMultipler);
    if (item.sucessProcentChance < 0 || item.sucessProcentChance > 100)
        content.AddProblem(where + "sucessProcentChance", "must be 0..100");
    ContentChecks::Unique(content, where + "actionIndex", item.actionIndex, used);
}

GameObject& BuildList(SceneContext& context, RisikActionsManager& manager) {
    GameObject& panel =
        UiFactory::Panel(context.canvas, "RisikActionsPanel", UiFactory::kPanelMaxSize, "UI_RiskyActions");
    context.objects["RisikActionsPanel"] = &panel;
    Text& hint =
        UiFactory::BodyText(panel, "RiskyActionsPanelHint", {0, 158}, {1240, 72}, 28, "UI_RisikInfo");
    panel.GetComponent<GuiHandle>()->noticePlace = &hint.gameObject();

    GameObject& timer = panel.AddChild("RiskyTimer");
    timer.transform.position = {0, 86, 0};
    timer.transform.size = {700, 64};
    UiFactory::Picture(timer, "RiskyTimerIcon", {-300, 0}, {60, 60}, "iconTimer");
    UiFactory::Label(timer, "RiskyTimerText", {40, 0}, {600, 56}, 34, "UI_RisikUsedToday",
                     TextAnchor::MiddleLeft)
        .bold = true;
    timer.SetActive(false);
    manager.timer = &timer;
    context.objects["RiskyTimer"] = &timer;

    // The list starts just under the hint; while the timer shows, it starts under the timer.
    ScrollRect& list = UiFactory::ScrollList(panel, "RiskyActionsList", {0, -88}, {1260, 404});
    // Without the timer the list's top edge is at -88 + 202 = 114. Moved down by 70 it is at 44,
    // clear of the timer's lower edge at 86 - 32 = 54.
    auto& room = timer.AddComponent<PushesListDown>();
    room.list = &list;
    room.room = 70;
    std::vector<bool> used;
    for (const std::string& name : ContentChecks::Numbered(context.content, "RisikAction")) {
        auto& item = UiFactory::AddRow(list, name, 150).AddComponent<RisikActionItem>();
        // Has to come before BuildRow, which takes the index and the threshold from the item once,
        // while making the row.
        ReadAction(context.content, name, item, used);
        RiskyScreen::BuildRow(item);
    }
    return panel;
}

// One panel serves all the actions. Confirm passes no action along, so the manager has to know the
// chosen one by then; cancel only hides the panel and tells the manager nothing.
void BuildConfirmation(SceneContext& context, RisikActionsManager& manager) {
    GameObject& panel = UiFactory::Panel(context.canvas, "RisikPanel", {1240, 620}, "UI_RiskyTitle");
    context.objects["RisikPanel"] = &panel;
    manager.risikPanel = &panel;
    manager.actionDescrption = &UiFactory::BodyText(panel, "RiskyDescription", {0, 128}, {1140, 124}, 36);
    manager.stakeInformation = &UiFactory::BodyText(panel, "RiskyStake", {0, 18}, {1140, 84}, 32);
    UiFactory::Label(panel, "RiskyPriceCaption", {0, -48}, {600, 40}, 28, "UI_Price");
    manager.buyPrice = &UiFactory::Label(panel, "RiskyPrice", {0, -96}, {1140, 56}, 40);
    manager.buyPrice->bold = true;
    UiFactory::TextButton(panel, "RisikConfirm", {-230, -215}, {400, 110}, "UI_Confirm", "buttonGreen")
        .AddListener([&manager] { manager.MakeRisikAtion(); });
    UiFactory::TextButton(panel, "RisikCancel", {230, -215}, {400, 110}, "UI_Cancel").AddListener([&panel] {
        panel.SetActive(false);
    });
}

}  // namespace

// The index selects the art and the texts: actionIndex 2 gives the picture "risky2" and the title
// key "UI_RisikName2". The listeners keep a reference to the item, which sits on the row's own
// object.
void RiskyScreen::BuildRow(RisikActionItem& item) {
    const std::string i = std::to_string(item.actionIndex);
    ItemRow row(item.gameObject(), "Risik", i);
    row.Picture("Icon", "risky" + i);
    row.Title("Name", "UI_RisikName" + i);
    item.cost = &row.DetailText("Cost", 530, 30);
    auto& costText = item.cost->gameObject().AddComponent<LocalizedText>();
    costText.key = "UI_RisikCostLabel";
    costText.suffix = " ";
    costText.amount = item.attentionForUnlock;
    costText.label = item.cost;
    item.risik = &row.ActionButton("Go", 360, "UI_RiskConfirm", "buttonRed").button;
    item.risik->AddListener([&item] { item.OpenRisikActionsPanel(); });
    row.Details("Details", [&item] { item.ShowProgress(); });
}

void RiskyScreen::Build(SceneContext& context) {
    // Made first because both panels store pointers in it and their handlers refer to it.
    auto& manager = context.game.AddComponent<RisikActionsManager>();
    GameObject& list = BuildList(context, manager);
    BuildConfirmation(context, manager);  // after the list, so it is drawn over it

    // The control Unlocks reveals from rank 1 on opens the list.
    UiFactory::Rebind(context.Find("RisikActionsButton"), [&list] { list.SetActive(true); });
}
