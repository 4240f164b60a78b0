/*
 * Builds the achievements panel from the table of medals, making one list row for each entry. The
 * scene objects are laid out here, while pointers to the icon and status label go to
 * AchievementsPanel, the component that holds the rows. The finished panel is registered in the
 * context by name.
 */
#include "scene/AchievementsScreen.h"

#include "progression/AchievementNotice.h"
#include "progression/AchievementsPanel.h"
#include "scene/ListScreen.h"
#include "scene/UiFactory.h"

using namespace platform;

void AchievementsScreen::Build(SceneContext& context) {
    GameObject& panel =
        UiFactory::Panel(context.canvas, "AchievementsPanel", ListScreen::kPanelSize, "UI_AchievementsTitle");
    auto& achievements = panel.AddComponent<AchievementsPanel>();
    achievements.summary =
        &UiFactory::Readable(UiFactory::Label(panel, "AchievementsSummary", {0, 170}, {900, 44}, 30));
    ScrollRect& list = ListScreen::List(panel, "AchievementsList", 144);
    // A row: the medal, its name and status on the upper line, the condition across the lower one.
    constexpr float kRowHeight = 112, kLeft = -ListScreen::kListWidth / 2,
                    kRight = ListScreen::kListWidth / 2;
    // Positions are centres measured from the middle of the row. Were the list 1000 wide, the text
    // would start at -386 and the name end at 500 - 12 - 400 - 20 = 68, giving a label 454 wide
    // centred on -159.
    constexpr float kTextLeft = kLeft + 114, kStatusWidth = 400, kUpperY = 26, kLowerY = -28;
    for (const MedalRow& medal : Achievements::Rows()) {
        // The statistic's name serves as the key for the object names and both text entries, so a
        // new medal needs matching "UI_AchievementName" and "UI_AchievementDesc" entries.
        const std::string name = std::string("Achievement") + medal.statistic;
        GameObject& row = UiFactory::AddRow(list, name, kRowHeight, 10);
        AchievementsPanel::Row built;
        // Keeps the address of the table's own entry, so the table must outlive the panel.
        built.medal = &medal;
        built.icon = &UiFactory::Picture(row, name + "Icon", {kLeft + 56, 0}, {88, 88}, "iconLock");
        constexpr float nameRight = kRight - 12 - kStatusWidth - 20;
        UiFactory::Readable(
            UiFactory::Label(row, name + "Name", {(kTextLeft + nameRight) / 2, kUpperY},
                             {nameRight - kTextLeft, 48}, 32,
                             std::string("UI_AchievementName") + medal.statistic, TextAnchor::MiddleLeft),
            UiFactory::kBodyText)
            .bold = true;
        // The condition keeps its size: its line reaches across the row, room enough for the longest in
        // either language.
        UiFactory::Label(row, name + "Condition", {(kTextLeft + kRight - 12) / 2, kLowerY},
                         {kRight - 12 - kTextLeft, 44}, 28,
                         std::string("UI_AchievementDesc") + medal.statistic, TextAnchor::MiddleLeft)
            .minSize = UiFactory::kSmallestText;
        built.status = &UiFactory::Readable(
            UiFactory::Label(row, name + "Status", {kRight - 12 - kStatusWidth / 2, kUpperY},
                             {kStatusWidth, 48}, 30, "", TextAnchor::MiddleRight));
        achievements.rows.push_back(built);
    }
    context.objects["AchievementsPanel"] = &panel;
    // Sits on the game object and not on the panel, so it does not depend on the panel being open.
    context.game.AddComponent<AchievementNotice>();
}
