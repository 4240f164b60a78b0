#include "scene/StatisticsScreen.h"

#include <array>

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

}  // namespace

void StatisticsScreen::Build(SceneContext& context) {
    GameObject& panel =
        UiFactory::Panel(context.canvas, "StatisticsPanel", {1240, 960}, "UI_StatisticsTitle");
    UiFactory::Picture(panel, "StatisticsIcon", {-520, 410}, {96, 96}, "iconStats");
    // The component lives on the panel: it wakes when the panel is first shown and fills it at every opening.
    auto& statistics = panel.AddComponent<Statistics>();

    constexpr float kTop = 280, kRowStep = 88;
    for (size_t i = 0; i < kCaptions.size(); ++i) {
        const float y = kTop - kRowStep * static_cast<float>(i);
        const std::string row = "StatisticsRow" + std::to_string(i);
        UiFactory::Picture(panel, row, {0, y}, {1080, 76}, "", Color::Bytes(255, 255, 255, i % 2 ? 0 : 110));
        UiFactory::Label(panel, row + "Caption", {-260, y}, {500, 64}, 40, kCaptions[i],
                         TextAnchor::MiddleLeft);
        Text& value =
            UiFactory::Label(panel, row + "Value", {260, y}, {500, 64}, 40, "", TextAnchor::MiddleRight);
        value.bold = true;
        statistics.statstic[i] = &value;
    }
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

    context.objects["StatisticsPanel"] = &panel;
    context.objects["StatisticsButton"] = &open.gameObject();
}
