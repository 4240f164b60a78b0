#include "scene/StatisticsScreen.h"

#include <array>

#include "progression/LifetimeStatistics.h"
#include "progression/Statistics.h"
#include "scene/UiFactory.h"
#include "shell/GameManagear.h"
#include "shell/Messages.h"

using namespace platform;

namespace {

// The captions, in the order of Statistics::statstic.
constexpr std::array<const char*, 7> kCaptions = {
    "UI_StatRank",         "UI_StatCashIdle",    "UI_StatAttentionIdle", "UI_StatAttentionClick",
    "UI_StatClickBooster", "UI_StatIdleBooster", "UI_StatNick"};
// The lifetime figures' captions, in the order of LifetimeStatistics::labels.
constexpr std::array<const char*, 4> kLifetimeCaptions = {"UI_StatLifetimeTaps", "UI_StatLifetimeTime",
                                                          "UI_StatLifetimeAttention", "UI_StatLifetimeResets"};
constexpr float kTop = 250, kRowStep = 84;

// A row of a column centred at x: its band, caption and value label (returned).
Text& StatRow(GameObject& panel, const std::string& row, float x, float width, float y, bool shaded,
              const char* caption) {
    UiFactory::Picture(panel, row, {x, y}, {width, 74}, "", Color::Bytes(255, 255, 255, shaded ? 110 : 0));
    const float half = width / 2 - 20;
    UiFactory::Label(panel, row + "Caption", {x - half / 2 - 20, y}, {half + 20, 62}, 36, caption,
                     TextAnchor::MiddleLeft);
    Text& value = UiFactory::Label(panel, row + "Value", {x + half / 2, y}, {half, 62}, 36, "",
                                   TextAnchor::MiddleRight);
    value.bold = true;
    return value;
}

}  // namespace

void StatisticsScreen::Build(SceneContext& context) {
    GameObject& panel =
        UiFactory::Panel(context.canvas, "StatisticsPanel", {1760, 960}, "UI_StatisticsTitle");
    UiFactory::Picture(panel, "StatisticsIcon", {-780, 410}, {96, 96}, "iconStats");
    // The component lives on the panel: it wakes when the panel is first shown and fills it at every opening.
    auto& statistics = panel.AddComponent<Statistics>();

    // This game's figures on the left; on the right what was done over the game's whole life, which
    // no reset takes back (counted on the game's root, shown while the panel is open).
    constexpr float kLeft = -430, kRight = 450;
    UiFactory::Label(panel, "StatisticsNowTitle", {kLeft, kTop + 86}, {800, 56}, 38, "UI_StatNowTitle").bold = true;
    for (size_t i = 0; i < kCaptions.size(); ++i) {
        const float y = kTop - kRowStep * static_cast<float>(i);
        statistics.statstic[i] =
            &StatRow(panel, "StatisticsRow" + std::to_string(i), kLeft, 820, y, i % 2 == 0, kCaptions[i]);
    }
    auto& lifetime = context.game.AddComponent<LifetimeStatistics>();
    UiFactory::Label(panel, "StatisticsLifetimeTitle", {kRight, kTop + 86}, {760, 56}, 38, "UI_StatLifetimeTitle")
        .bold = true;
    for (size_t i = 0; i < kLifetimeCaptions.size(); ++i) {
        const float y = kTop - kRowStep * static_cast<float>(i);
        lifetime.labels[i] = &StatRow(panel, "StatisticsLifetime" + std::to_string(i), kRight, 760, y, i % 2 == 0,
                                      kLifetimeCaptions[i]);
    }
    UiFactory::Label(panel, "StatisticsLifetimeJoke", {kRight, kTop - kRowStep * 4 - 70}, {700, 130}, 30,
                     "UI_StatLifetimeJoke");
    // The last row is the nick: the player's own text, shown as typed, never read as markup.
    statistics.statstic.back()->richText = false;

    Button& faces = UiFactory::TextButton(panel, "StatisticsShowFaces", {0, -380}, {520, 110}, "UI_ShowFaces",
                                          "buttonBlue", 40);
    faces.AddListener([&statistics] {
        if (statistics.lennyPanel) {
            statistics.ShowLennyPanel();
        } else {
            Messages::Show(GameManagear::TranslateText("UI_FacesComingSoon"));
        }
    });

    Button& open =
        UiFactory::FeatureButton(context.featureBar, "StatisticsButton", "iconStats", "UI_Statistics");
    open.AddListener([&panel] { panel.SetActive(true); });
    // The player's card on the main screen opens the statistics too.
    UiFactory::Rebind(context.Find("PlayerCard"), [&panel] { panel.SetActive(true); });
    // The achievements, beside the statistics, reached from the main screen and not only the settings.
    if (GameObject* achievements = context.Find("AchievementsPanel")) {
        Button& trophies = UiFactory::FeatureButton(context.featureBar, "AchievementsMainButton", "iconMedal",
                                                    "UI_AchievementsBar");
        trophies.AddListener([achievements] { achievements->SetActive(true); });
        context.objects["AchievementsMainButton"] = &trophies.gameObject();
    }

    context.objects["StatisticsPanel"] = &panel;
    context.objects["StatisticsButton"] = &open.gameObject();
}
