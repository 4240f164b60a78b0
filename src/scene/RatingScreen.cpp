/*
 * Puts together the store rating prompt and connects it to a RateOpenAndroid component on the game
 * object. The component receives the panel, the prompt text and the store addresses from content.
 * Both buttons and the panel's close control act through it, so closing always takes the same
 * route, DisableEnablePanel.
 */
#include "scene/RatingScreen.h"

#include "scene/UiFactory.h"
#include "services/RateOpenAndroid.h"

using namespace platform;

namespace {

// Store pages are opened in the browser; only https addresses are taken.
void ReadStoreUrl(ContentReader& content, const char* field, std::string& url) {
    if (!content.HasComponent("PlayerSettings", "PlayerSettings")) return;  // the settings report it
    content.Component("PlayerSettings", "PlayerSettings").Optional(field, url);
    if (!url.empty() && url.rfind("https://", 0) != 0) {
        content.AddProblem(std::string("PlayerSettings.PlayerSettings.") + field,
                           "must be an https:// address, got \"" + url + "\"");
        url.clear();
    }
}

}  // namespace

void RatingScreen::Build(SceneContext& context) {
    // No title from the panel: the prompt's text must be the first text on it.
    GameObject& panel = UiFactory::Panel(context.canvas, "RatingPanel", {1200, 600}, "");
    Text& prompt = UiFactory::BodyText(panel, "RatingText", {0, 30}, {1080, 260}, 44);
    UiFactory::Label(panel, "RatingTitle", {0, 230}, {840, 90}, 56, "UI_RateTitle");
    UiFactory::Picture(panel, "RatingIcon", {-500, 230}, {100, 100}, "iconRate");

    auto& rate = context.game.AddComponent<RateOpenAndroid>();
    rate.androidPanel = &panel;
    rate.android = &prompt;
    ReadStoreUrl(context.content, "androidStoreUrl", rate.androidStoreUrl);
    ReadStoreUrl(context.content, "amazonStoreUrl", rate.amazonStoreUrl);

    Button& now = UiFactory::TextButton(panel, "RatingRateNow", {-230, -210}, {420, 110}, "UI_RateNow",
                                        "buttonGreen", 44);
    now.AddListener([&rate] { rate.MarketOpen(); });
    Button& later =
        UiFactory::TextButton(panel, "RatingLater", {230, -210}, {420, 110}, "UI_RateLater", "button", 44);
    later.AddListener([&rate] { rate.DisableEnablePanel(); });
    UiFactory::Rebind(panel.Find("RatingPanelClose"), [&rate] { rate.DisableEnablePanel(); });
    // The close control is found by the panel's name plus "Close" and is dereferenced here, so
    // renaming the panel means changing this string too.
    UiFactory::HoldBackOnOpen(panel, {&now, &later, panel.Find("RatingPanelClose")->GetComponent<Button>()});
    context.objects["RatingPanel"] = &panel;
}
