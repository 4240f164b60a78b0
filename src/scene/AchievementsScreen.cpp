#include "scene/AchievementsScreen.h"

#include "progression/AchievementNotice.h"
#include "progression/AchievementsPanel.h"
#include "scene/UiFactory.h"

using namespace platform;

void AchievementsScreen::Build(SceneContext& context) {
    GameObject& panel =
        UiFactory::Panel(context.canvas, "AchievementsPanel", {1500, 960}, "UI_AchievementsTitle");
    auto& achievements = panel.AddComponent<AchievementsPanel>();
    achievements.summary = &UiFactory::Label(panel, "AchievementsSummary", {0, 325}, {900, 50}, 34);
    ScrollRect& list = UiFactory::ScrollList(panel, "AchievementsList", {0, -85}, {1400, 740});
    for (const MedalRow& medal : Achievements::Rows()) {
        const std::string name = std::string("Achievement") + medal.statistic;
        GameObject& row = UiFactory::AddRow(list, name, 120, 12);
        AchievementsPanel::Row built;
        built.medal = &medal;
        built.icon = &UiFactory::Picture(row, name + "Icon", {-630, 0}, {88, 88}, "iconLock");
        UiFactory::Label(row, name + "Name", {-300, 24}, {560, 50}, 36,
                         std::string("UI_AchievementName") + medal.statistic, TextAnchor::MiddleLeft)
            .bold = true;
        // The condition keeps its size: the line reaches as far as the status column leaves free, room
        // enough for the longest in either language. In a small window hinted letters take a little
        // more room; there the line gives up a few points of size instead of wrapping onto the row's
        // edge, and never more, so it stays easy to read.
        UiFactory::Label(row, name + "Condition", {-220, -26}, {720, 46}, 26,
                         std::string("UI_AchievementDesc") + medal.statistic, TextAnchor::MiddleLeft)
            .minSize = 22;
        built.status =
            &UiFactory::Label(row, name + "Status", {410, 0}, {520, 80}, 32, "", TextAnchor::MiddleRight);
        achievements.rows.push_back(built);
    }
    context.objects["AchievementsPanel"] = &panel;
    context.game.AddComponent<AchievementNotice>();
}
