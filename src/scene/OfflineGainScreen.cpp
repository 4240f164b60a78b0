#include "scene/OfflineGainScreen.h"

#include "economy/IdleGain.h"
#include "scene/UiFactory.h"

using namespace platform;

void OfflineGainScreen::Build(SceneContext& context) {
    auto* idle = context.game.GetComponent<IdleGain>();
    auto panelEntry = context.objects.find("IdleGainPanel");
    auto textEntry = context.objects.find("IdleGainText");
    if (!idle || panelEntry == context.objects.end() || textEntry == context.objects.end()) {
        context.content.AddProblem("IdleGainPanel", "the main screen has no offline-gain panel to fill");
        return;
    }
    GameObject& panel = *panelEntry->second;
    GameObject& textObject = *textEntry->second;
    // The panel's first text is its title, so the gains label is handed over by name.
    idle->cashGain = textObject.GetComponent<Text>();
    // The gains between the title and the buttons, the note at the title's left.
    textObject.transform.position = {0, 30, 0};
    textObject.transform.size = {1120, 300};
    const Vec2 corner{panel.transform.size.x / 2, panel.transform.size.y / 2};
    UiFactory::Picture(panel, "IdleGainPicture", {-corner.x + 75, corner.y - 70}, {100, 100}, "iconCashNote");

    UiFactory::Rebind(panel.Find("IdleGainPanelClose"), [idle] { idle->Close(); });
    // The rewarded offer's button starts hidden and collect takes the middle: the ad pacing set-up connects
    // the offer, and shows the button (moving collect aside) only when there is an advertising client.
    constexpr bool kAdServiceConnected = false;
    Button& collect = UiFactory::TextButton(panel, "IdleGainCollect",
                                            {kAdServiceConnected ? -225.0f : 0.0f, -corner.y + 85},
                                            {400, 110}, "UI_Collect", "buttonGreen", 44);
    collect.AddListener([idle] { idle->Close(); });
    Button& watchAd = UiFactory::TextButton(panel, "IdleGainWatchAd", {225, -corner.y + 85}, {400, 110},
                                            "UI_WatchAdDouble", "buttonBlue", 30);
    watchAd.AddListener([idle] { idle->RewardFromAd(); });
    watchAd.gameObject().SetActive(kAdServiceConnected);

    UiFactory::HoldBackOnOpen(panel, {&collect});
    context.objects["IdleGainCollect"] = &collect.gameObject();
    context.objects["IdleGainWatchAd"] = &watchAd.gameObject();
}
