#include "scene/ProgressionScreen.h"

#include "platform/SpriteRenderer.h"
#include "progression/NightScenery.h"
#include "progression/RankBadge.h"
#include "progression/Unlocks.h"
#include "scene/ContentChecks.h"
#include "scene/UiFactory.h"
#include "shell/GameManagear.h"

using namespace platform;

namespace {

void ReadValues(ContentReader& content, Unlocks& unlocks) {
    content.Component("Unlocks", "Unlocks")
        .Read("maxBird", unlocks.maxBird)
        .Read("maxQuest", unlocks.maxQuest)
        .Read("maxQuestion", unlocks.maxQuestion);
    ContentChecks::AtLeast(content, "Unlocks.Unlocks.maxBird", unlocks.maxBird, 0);
    ContentChecks::AtLeast(content, "Unlocks.Unlocks.maxQuest", unlocks.maxQuest, 0);
    ContentChecks::AtLeast(content, "Unlocks.Unlocks.maxQuestion", unlocks.maxQuestion, 0);
}

void BuildRankBadge(SceneContext& context) {
    // The top of the left column: the badge in the corner, its name and the way to the next rank under it.
    GameObject& holder = context.canvas.AddChild("RankDisplay");
    holder.transform.position = {-820, 413, 0};
    holder.transform.size = {270, 250};
    Button& button = UiFactory::IconButton(holder, "RankBadge", {-80, 70}, {110, 110}, "rank0");
    auto& rank = holder.AddComponent<RankBadge>();
    rank.badge = button.gameObject().GetComponent<Image>();
    UiFactory::Picture(holder, "RankNamePlate", {0, -22}, {270, 74}, "hudPlate").preserveAspect = false;
    rank.rankName = &UiFactory::Label(holder, "RankNameText", {0, -22}, {250, 62}, 28, "",
                                      TextAnchor::MiddleCenter, UiFactory::Ink());
    rank.rankName->bold = true;
    // The long names take two lines rather than shrinking out of reach.
    rank.rankName->minSize = UiFactory::kSmallestText;
    // The way to the next rank, under the name.
    constexpr float kBarWidth = 240;
    UiFactory::Picture(holder, "RankProgressPlate", {0, -92}, {270, 64}, "hudPlate").preserveAspect = false;
    Image& bar = UiFactory::Picture(holder, "RankProgressBar", {0, -76}, {kBarWidth, 14}, "",
                                    {0.1f, 0.1f, 0.16f, 0.7f});
    bar.cornerRadius = 7;
    Image& fill = UiFactory::Picture(bar.gameObject(), "RankProgressFill", {0, 0}, {kBarWidth, 14}, "",
                                     {0.45f, 0.85f, 0.35f, 1});
    fill.cornerRadius = 7;
    rank.progressFill = &fill.gameObject();
    rank.progressWidth = kBarWidth;
    // High enough in the plate that a descender ("J", "g") clears its outline, and no wider than the
    // bar: past the bar's ends the plate's round ends curve in. At the smallest size a phone reads, a
    // long amount ("Jeszcze 1000,00M") still fits.
    rank.progressText = &UiFactory::Label(holder, "RankProgressText", {0, -98}, {kBarWidth, 30}, UiFactory::kSmallestText, "",
                                          TextAnchor::MiddleCenter, UiFactory::Ink());
    rank.progressText->bold = true;
    rank.progressText->minSize = UiFactory::kSmallestText;
    button.AddListener([&rank] { rank.ShowRankGoal(); });
    context.objects["RankBadge"] = &button.gameObject();
}

// A hidden control in the right-hand column; until its feature's panel exists it says it is coming.
GameObject& FeatureControl(SceneContext& context, GameObject& column, Unlocks& unlocks,
                           const std::string& name, const std::string& icon, const std::string& key) {
    // The captions may take the room up to the screen's edge, and two lines under the icon; the four rows
    // reach down to the bottom of the smallest view.
    Button& button = UiFactory::FeatureButton(column, name, icon, key, 190);
    float slot = column.transform.size.y;
    float row = static_cast<float>(column.children().size() - 1);
    button.transform().position = {0, -row * (slot + 36), 0};
    button.AddListener([&unlocks] { unlocks.ShowInformation(GameManagear::TranslateText("UI_ComingSoon")); });
    GameObject& object = button.gameObject();
    object.SetActive(false);
    context.objects[name] = &object;
    return object;
}

void BuildFeatureControls(SceneContext& context, Unlocks& unlocks) {
    GameObject& column = context.canvas.AddChild("EventColumn");
    column.transform.position = {865, 367, 0};
    column.transform.size = {120, 120};
    unlocks.quest = &FeatureControl(context, column, unlocks, "QuestButton", "iconQuest", "UI_Quests");
    unlocks.dailyRewardButton =
        &FeatureControl(context, column, unlocks, "DailyRewardButton", "iconGift", "UI_DailyReward");
    unlocks.questionButton =
        &FeatureControl(context, column, unlocks, "QuestionButton", "iconQuiz", "UI_Quiz");
    unlocks.risikActions =
        &FeatureControl(context, column, unlocks, "RisikActionsButton", "iconRisky", "UI_RiskyActions");
}

void BuildNight(SceneContext& context, Unlocks& unlocks) {
    GameObject& background = context.Get("Background");
    auto& scenery = background.AddComponent<NightScenery>();
    scenery.background = background.GetComponent<SpriteRenderer>();
    // In the left column, beside the night list: both show only at night.
    GameObject& moon =
        UiFactory::Picture(context.canvas, "NightIcon", {-758, 149}, {76, 76}, "iconMoon").gameObject();
    moon.SetActive(false);
    scenery.moonIcon = &moon;
    context.objects["NightIcon"] = &moon;

    Button& list = UiFactory::IconButton(context.canvas, "NightList", {-865, 149}, {96, 96}, "nightList");
    UiFactory::Caption(list.gameObject(), "NightListLabel", {0, -50}, 200, "UI_NightList");
    list.AddListener([&unlocks] { unlocks.NightList(); });
    list.gameObject().SetActive(false);
    unlocks.nightList = &list.gameObject();
    context.objects["NightList"] = &list.gameObject();
}

}  // namespace

void ProgressionScreen::Build(SceneContext& context) {
    Unlocks& unlocks = *context.game.GetComponent<Unlocks>();
    ReadValues(context.content, unlocks);
    BuildRankBadge(context);
    BuildFeatureControls(context, unlocks);
    BuildNight(context, unlocks);
}
