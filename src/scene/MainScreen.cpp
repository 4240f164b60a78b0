#include "scene/MainScreen.h"

#include <algorithm>

#include "economy/ShopManagear.h"
#include "platform/Canvas.h"
#include "platform/Collider2D.h"
#include "platform/SpriteRenderer.h"
#include "progression/Unlocks.h"
#include "scene/UiFactory.h"
#include "shell/ConfirmationPanel.h"
#include "shell/GameManagear.h"
#include "shell/ShortNotice.h"
#include "state/PlayerStats.h"
#include "state/SavingBlock.h"

using namespace platform;

namespace {

// Above the main canvas (0).
constexpr int kHudSortingOrder = 10;
// The gains per second: a calm green under the counters.
constexpr Color kRateInk{0.1f, 0.45f, 0.2f, 1};

// The message panels and the question before what cannot be undone.
constexpr Vec2 kMessagePanelSize{1240, 600};

struct MessageParts {
    GameObject& panel;
    Text& label;
};

// A message panel with one rich-text label filling it; both are registered, the label as labelEntry.
MessageParts MessagePanel(SceneContext& context, const std::string& name, const std::string& labelEntry,
                          const std::string& titleKey) {
    GameObject& panel = UiFactory::Panel(context.canvas, name, kMessagePanelSize, titleKey);
    panel.GetComponent<Image>()->picture = "panelInfo";
    // Under the title, down to the panel's lower edge.
    Text& label = UiFactory::BodyText(panel, name + "Text", {0, -50}, {1120, 420}, 42);
    context.objects[name] = &panel;
    context.objects[labelEntry] = &label.gameObject();
    // Messages open by themselves, often while the player taps.
    UiFactory::HoldBackOnOpen(panel, {panel.Find(name + "Close")->GetComponent<Button>()});
    return {panel, label};
}

}  // namespace

void MainScreen::Build(SceneContext& context) {
    GameObject& game = context.game;
    PlayerStats* stats = game.GetComponent<PlayerStats>();
    GameManagear* manager = game.GetComponent<GameManagear>();

    GameObject& background = context.world.AddChild("Background");
    background.transform.position = {0, 0, 10};
    auto& backgroundSprite = background.AddComponent<SpriteRenderer>();
    backgroundSprite.picture = "backgroundDay";
    // The picture's own 16:9, stretched to any other shape of screen (ScreenEdge).
    backgroundSprite.size = {kCanvasWidth / kCanvasPixelsPerUnit, kCanvasHeight / kCanvasPixelsPerUnit};
    backgroundSprite.preserveAspect = false;
    backgroundSprite.sortingOrder = -100;
    context.objects["Background"] = &background;

    GameObject& phone = context.world.AddChild("ClickObject");
    phone.transform.position = {0, -0.3f, 0};
    auto& phoneSprite = phone.AddComponent<SpriteRenderer>();
    phoneSprite.picture = "clickPhone";
    phoneSprite.size = {4.2f, 4.2f};
    phone.AddComponent<Collider2D>().radius = 1.9f;
    context.objects["ClickObject"] = &phone;

    // The HUD: attention in the middle of the top bar, cash beside it, each with its gain per second
    // under it. It has a canvas of its own above the main one, so the balance stays readable over every
    // panel and its dim layer; panels open below it (UiFactory::Panel). It leaves the top corners to the
    // rank (left) and the settings and save buttons (right), as wide as the smallest view lets it.
    GameObject& hudCanvas = context.engine.scene().CreateObject("HudCanvas");
    hudCanvas.AddComponent<Canvas>().sortingOrder = kHudSortingOrder;
    GameObject& hud = hudCanvas.AddChild("HudBar");
    hud.transform.position = {-5, UiFactory::kHudCentreY, 0};
    hud.transform.size = {890, UiFactory::kHudHeight};
    UiFactory::Picture(hud, "HudPlate", {0, 0}, {890, UiFactory::kHudHeight}, "hudPlate").preserveAspect = false;
    UiFactory::Picture(hud, "AttentionIcon", {-395, 0}, {80, 80}, "iconAttention");
    stats->attention =
        &UiFactory::Label(hud, "AttentionText", {-185, 17}, {320, 70}, 56, "", TextAnchor::MiddleLeft);
    stats->attention->bold = true;
    stats->attentionPerSecond = &UiFactory::Label(hud, "AttentionPerSecondText", {-185, -27}, {320, 36}, 28,
                                                  "", TextAnchor::MiddleLeft, kRateInk);
    UiFactory::Picture(hud, "CashIcon", {45, 0}, {80, 80}, "iconCash");
    stats->cash = &UiFactory::Label(hud, "CashText", {265, 17}, {340, 70}, 50, "", TextAnchor::MiddleLeft,
                                    UiFactory::Ink());
    stats->cash->bold = true;
    stats->cashPerSecond = &UiFactory::Label(hud, "CashPerSecondText", {265, -27}, {340, 36}, 28, "",
                                             TextAnchor::MiddleLeft, kRateInk);
    for (Text* counter : {stats->attention, stats->attentionPerSecond, stats->cash, stats->cashPerSecond}) {
        counter->minSize = std::max(counter->minSize, UiFactory::kSmallestText);
    }
    context.objects["HudBar"] = &hud;

    Button& save = UiFactory::IconButton(context.canvas, "SaveButton", {905, 475}, {96, 96}, "iconSave");
    save.AddListener([stats] { stats->PlayerSaveWithInformation(); });

    // Shared message panels, drawn above the feature screens (they are built later and sit below).
    MessageParts information =
        MessagePanel(context, "InformationPanel", "InformationText", "UI_InformationTitle");
    auto* unlocks = game.GetComponent<Unlocks>();
    unlocks->informationPanel = &information.panel;
    unlocks->information = &information.label;

    MessageParts gain =
        MessagePanel(context, "GainInformationPanel", "GainInformationText", "UI_InformationTitle");
    auto* shop = game.GetComponent<ShopManagear>();
    shop->gainInformationPanel = &gain.panel;
    shop->gainInformationInPanel = &gain.label;

    manager->idleGainPanel =
        &MessagePanel(context, "IdleGainPanel", "IdleGainText", "UI_IdleGainTitle").panel;
    // Until the time away is paid nothing is saved, so a game ended here pays it again at the next start.
    manager->idleGainPanel->AddComponent<SavingBlock>().offlineGain = true;

    // The first back-key press on the main screen says how to quit; taps go through it.
    Image& exitNotice =
        UiFactory::Picture(context.canvas, "ExitNotice", {0, -300}, {760, 90}, "", {0, 0, 0, 0.7f});
    exitNotice.raycastTarget = false;
    const char* pressBackAgain =
        context.engine.application().touchScreen ? "UI_PressBackAgainTouch" : "UI_PressBackAgain";
    UiFactory::Label(exitNotice.gameObject(), "ExitNoticeText", {0, 0}, {720, 80}, 40, pressBackAgain,
                     TextAnchor::MiddleCenter, UiFactory::Light());
    exitNotice.gameObject().SetActive(false);
    manager->exitNotice = &exitNotice.gameObject();
    context.objects["ExitNotice"] = &exitNotice.gameObject();

    // The question before what cannot be undone; drawn over the feature panels that ask it.
    GameObject& confirm =
        UiFactory::Panel(context.canvas, "ConfirmPanel", kMessagePanelSize, "UI_ConfirmTitle");
    auto& confirmation = context.game.AddComponent<ConfirmationPanel>();
    confirmation.panel = &confirm;
    confirmation.question = &UiFactory::BodyText(confirm, "ConfirmPanelText", {0, 30}, {1120, 260}, 38);
    UiFactory::TextButton(confirm, "ConfirmYes", {-250, -205}, {440, 110}, "UI_Confirm", "buttonRed")
        .AddListener([&confirmation] { confirmation.Confirm(); });
    UiFactory::TextButton(confirm, "ConfirmNo", {250, -205}, {440, 110}, "UI_Cancel")
        .AddListener([&confirmation] { confirmation.Cancel(); });
    context.objects["ConfirmPanel"] = &confirm;

    // Short feedback on the HUD's canvas, so it shows over any panel; like the exit notice, taps go
    // through it. It sits just under the counters, over the panels' titles: there it hides none of the
    // rows and buttons the player has just pressed and may press again, and the counters it answers for
    // stay in sight. Narrow enough to clear the panels' help and close buttons; tall enough for the two
    // lines a long Polish notice takes.
    Image& notice =
        UiFactory::Picture(hudCanvas, "Notice", {0, 364}, {840, 112}, "", {0.1f, 0.1f, 0.18f, 0.85f});
    notice.cornerRadius = 30;
    Text& noticeText = UiFactory::Label(notice.gameObject(), "NoticeText", {0, 0}, {800, 104}, 38, "",
                                        TextAnchor::MiddleCenter, UiFactory::Light());
    noticeText.bold = true;
    auto& shortNotice = context.game.AddComponent<ShortNotice>();
    shortNotice.plate = &notice.gameObject();
    shortNotice.label = &noticeText;
    notice.gameObject().SetActive(false);
    context.objects["Notice"] = &notice.gameObject();

    GameObject& adLoading =
        UiFactory::Picture(context.canvas, "AdLoadingIcon", {0, 0}, {160, 160}, "iconLoading").gameObject();
    adLoading.SetActive(false);
    manager->adLoadingIcon = &adLoading;
    context.objects["AdLoadingIcon"] = &adLoading;
}
