#include "scene/DailyRewardScreen.h"

#include "events/DailyReward.h"
#include "scene/UiFactory.h"
#include "services/RewardedOfferButton.h"
#include "state/PlayerStats.h"

using namespace platform;

namespace {

// The control that opens the prize, hidden by the claim. Unlocks reveals its own control; a scene
// without one keeps the component on a holder of its own, which the claim hides instead.
GameObject& PrizeControl(SceneContext& context) {
    if (GameObject* control = context.Find("DailyRewardButton")) return *control;
    return context.canvas.AddChild("DailyRewardHolder");
}

GameObject& BuildPanel(SceneContext& context, DailyReward& reward) {
    FeedbackCue& claimed = UiFactory::Cue(context.game, "PrizeCue", "win", "UI_NoticePrizeClaimed");
    // No title from the panel itself: the prize text must be the first text on the panel.
    GameObject& panel = UiFactory::Panel(context.canvas, "PrizePanel", {1240, 620}, "");
    context.objects["PrizePanel"] = &panel;
    reward.prizePanel = &panel;
    reward.prize = &UiFactory::BodyText(panel, "PrizeText", {0, 70}, {1120, 200}, 44);
    UiFactory::Label(panel, "PrizePanelTitle", {0, 240}, {900, 90}, 56, "UI_DailyRewardTitle");
    UiFactory::Picture(panel, "PrizeGift", {-540, 240}, {100, 100}, "iconGift");
    UiFactory::TextButton(panel, "PrizeClaim", {0, -130}, {420, 110}, "UI_Claim", "buttonGreen")
        .AddListener([&reward, &claimed] {
            const PlayerStatsInstance& s = *PlayerStats::Instance;
            const double before = s.actualCash + s.actualAttention;
            reward.ClaimPrize();
            if (s.actualCash + s.actualAttention > before) claimed.Play();
        });

    Button& watch = UiFactory::TextButton(panel, "PrizeWatchAd", {0, -248}, {600, 96},
                                          "UI_WatchAdDoublePrize", "buttonBlue", 32);
    UiFactory::Picture(watch.gameObject(), "PrizeWatchAdIcon", {-250, 0}, {64, 64}, "iconAd");
    watch.AddListener([&reward] { reward.RequestDoublePrize(); });
    panel.AddComponent<RewardedOfferButton>().watch = &watch;
    return panel;
}

}  // namespace

void DailyRewardScreen::Build(SceneContext& context) {
    GameObject& control = PrizeControl(context);
    auto& reward = control.AddComponent<DailyReward>();
    BuildPanel(context, reward);
    UiFactory::Rebind(&control, [&reward] { reward.ShowPrizePanel(); });
}
