#include "scene/StatisticsScreen.h"

#include <array>

#include "progression/LifetimeStatistics.h"
#include "progression/Statistics.h"
#include "scene/UiFactory.h"
#include "shell/GameManagear.h"
#include "shell/Messages.h"

using namespace platform;

namespace {

// The captions, in the order of Statistics::statstic, with the width they take of their row (a short
// caption leaves the long values, the rank's name and the nick, the room they need).
struct Caption {
    const char* key;
    float width;
};
constexpr float kWide = 340, kShort = 170;
constexpr std::array<Caption, 7> kCaptions = {{{"UI_StatRank", kShort},
                                               {"UI_StatCashIdle", kWide},
                                               {"UI_StatAttentionIdle", kWide},
                                               {"UI_StatAttentionClick", kWide},
                                               {"UI_StatClickBooster", kWide},
                                               {"UI_StatIdleBooster", kWide},
                                               {"UI_StatNick", kShort}}};
// The lifetime figures' captions, in the order of LifetimeStatistics::labels.
constexpr std::array<const char*, 4> kLifetimeCaptions = {
    "UI_StatLifetimeTaps", "UI_StatLifetimeTime", "UI_StatLifetimeAttention", "UI_StatLifetimeResets"};
// Two columns side by side, each a heading over rows of a caption and a value, all of them in sight
// on a phone's screen.
constexpr float kColumnWidth = 620, kLeft = -320, kRight = 320;
constexpr float kHeadingY = 172, kTop = 120, kRowStep = 52, kRowHeight = 48;

// A row of a column centred at x: its band, caption and value label (returned).
Text& StatRow(GameObject& panel, const std::string& row, float x, float y, bool shaded, Caption caption) {
    constexpr float kInset = 14;
    const float left = x - kColumnWidth / 2 + kInset, right = x + kColumnWidth / 2 - kInset;
    UiFactory::Picture(panel, row, {x, y}, {kColumnWidth, kRowHeight}, "",
                       Color::Bytes(255, 255, 255, shaded ? 110 : 0));
    UiFactory::Readable(UiFactory::Label(panel, row + "Caption", {left + caption.width / 2, y},
                                         {caption.width, kRowHeight}, 30, caption.key,
                                         TextAnchor::MiddleLeft));
    const float valueLeft = left + caption.width + kInset;
    Text& value = UiFactory::Readable(UiFactory::Label(panel, row + "Value", {(valueLeft + right) / 2, y},
                                                       {right - valueLeft, kRowHeight}, 40, "",
                                                       TextAnchor::MiddleRight));
    value.bold = true;
    return value;
}

float RowY(size_t i) {
    return kTop - kRowStep * static_cast<float>(i);
}

}  // namespace

void StatisticsScreen::Build(SceneContext& context) {
    GameObject& panel =
        UiFactory::Panel(context.canvas, "StatisticsPanel", {1320, 620}, "UI_StatisticsTitle");
    UiFactory::Picture(panel, "StatisticsIcon", {-580, 240}, {88, 88}, "iconStats");
    // The component lives on the panel: it wakes when the panel is first shown and fills it at every opening.
    auto& statistics = panel.AddComponent<Statistics>();

    // This game's figures on the left; on the right what was done over the game's whole life, which
    // no reset takes back (counted on the game's root, shown while the panel is open).
    UiFactory::Readable(UiFactory::Label(panel, "StatisticsNowTitle", {kLeft, kHeadingY}, {kColumnWidth, 44},
                                         32, "UI_StatNowTitle"))
        .bold = true;
    for (size_t i = 0; i < kCaptions.size(); ++i) {
        statistics.statstic[i] =
            &StatRow(panel, "StatisticsRow" + std::to_string(i), kLeft, RowY(i), i % 2 == 0, kCaptions[i]);
    }
    auto& lifetime = context.game.AddComponent<LifetimeStatistics>();
    UiFactory::Readable(UiFactory::Label(panel, "StatisticsLifetimeTitle", {kRight, kHeadingY},
                                         {kColumnWidth, 44}, 32, "UI_StatLifetimeTitle"))
        .bold = true;
    for (size_t i = 0; i < kLifetimeCaptions.size(); ++i) {
        lifetime.labels[i] = &StatRow(panel, "StatisticsLifetime" + std::to_string(i), kRight, RowY(i),
                                      i % 2 == 0, {kLifetimeCaptions[i], kWide});
    }
    UiFactory::BodyText(panel, "StatisticsLifetimeJoke", {kRight, RowY(4) - 18}, {kColumnWidth - 20, 72}, 28,
                        "UI_StatLifetimeJoke");
    // The last row is the nick: the player's own text, shown as typed, never read as markup.
    statistics.statstic.back()->richText = false;

    // The faces control under the all-time figures.
    Button& faces = UiFactory::TextButton(panel, "StatisticsShowFaces", {kRight, -236}, {480, 104},
                                          "UI_ShowFaces", "buttonBlue", 40);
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
