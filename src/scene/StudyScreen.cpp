/*
 * Builds a list row for each course in content and wires its purchase. For each row the callback
 * given to ListScreen::Build adds a StudyItem, fills and checks it from content, then hangs the
 * labels and buttons on it. The rows share one record of used indices and one feedback cue.
 * Pressing buy leads to StudyItem::Study, for the click bot's first level by way of a question.
 */
#include "scene/StudyScreen.h"

#include <algorithm>

#include "economy/StudyItem.h"
#include "scene/ContentChecks.h"
#include "scene/ItemRow.h"
#include "scene/ListScreen.h"
#include "scene/UiFactory.h"
#include "shell/ConfirmationPanel.h"
#include "shell/GameManagear.h"
#include "shell/Vibration.h"
#include "state/ItemRoles.h"
#include "state/PlayerStats.h"

using namespace platform;

namespace {

// A course's row: the name and the buttons over two lines of description.
constexpr float kDescHeight = 72, kRowHeight = 194;

void ReadStudyItem(ContentReader& content, const std::string& name, StudyItem& item,
                   std::vector<bool>& used) {
    auto fields = content.Component(name, "StudyItem");
    fields.ReadIndex("itemIndex", item.itemIndex).Read("maxLevel", item.maxLevel);
    const std::string where = name + ".StudyItem.";
    ContentChecks::AtLeast(content, where + "maxLevel", item.maxLevel, 0);
    // Levels count from 0 to maxLevel, so maxLevel 4 needs 5 prices. A negative maxLevel counts as
    // 0 here, which keeps the cast from wrapping to a huge size.
    const size_t levels = static_cast<size_t>(std::max(0, item.maxLevel)) + 1;
    fields.ReadAtLeast("BuyPrice", item.BuyPrice, levels);
    fields.Optional("givedClickAttentionBoost", item.givedClickAttentionBoost);
    fields.Optional("givedIdleAttentionBoost", item.givedIdleAttentionBoost);
    for (auto* boost : {&item.givedClickAttentionBoost, &item.givedIdleAttentionBoost}) {
        // An empty boost list is accepted; one with entries must be as long as BuyPrice has to be.
        if (!boost->empty() && boost->size() < levels) {
            content.AddProblem(where + (boost == &item.givedClickAttentionBoost ? "givedClickAttentionBoost"
                                                                                : "givedIdleAttentionBoost"),
                               "needs at least " + std::to_string(levels) + " entries, or none");
        }
    }
    ContentChecks::Unique(content, where + "itemIndex", item.itemIndex, used);
}

}  // namespace

void StudyScreen::BuildRow(StudyItem& item, FeedbackCue& studied) {
    // The index, not the object's name, picks the picture and texts: 3 gives studyItem3 and
    // UI_StudyName3. So itemIndex must be read before the row is built.
    const std::string i = std::to_string(item.itemIndex);
    ItemRow row(item.gameObject(), "Study", i);
    row.Picture("Icon", "studyItem" + i);
    row.Title("Name", "UI_StudyName" + i);
    // The description has two lines across the row, under the price and the buttons; the level stands
    // over the price.
    row.DetailText("Desc", row.DetailRoom(), 28, "UI_StudyDesc" + i, kDescHeight);
    item.buy = &row.ActionButton("Buy", 170, "UI_Buy").button;
    item.price = &row.MiddleText("Price", 190, 34);
    item.price->bold = true;
    row.MiddleIcon("CashIcon", "iconCash");
    item.levelLabel = &row.MiddleCaption("Level", 28);
    row.Details("Details", [&item] { item.ShowProgress(); });
    auto study = [&item, &studied] {
        // Comparing the cash before and after shows whether the press paid for anything; if not,
        // the cue stays unplayed.
        const double before = PlayerStats::Instance->actualCash;
        item.Study();
        if (PlayerStats::Instance->actualCash < before) studied.Play();
    };
    // The listener keeps its own copy of study, since the local one is gone once BuildRow returns.
    item.buy->AddListener([&item, study] {
        // The click bot stops taps from earning for good: the player is asked first.
        constexpr size_t kClickBot = ItemRoles::kClickBotCourse;
        // Once studyProgress is above 0, later levels are bought without the question.
        if (static_cast<size_t>(item.itemIndex) == kClickBot &&
            PlayerStats::Instance->studyProgress[kClickBot] == 0) {
            ConfirmationPanel::AskOrRun(GameManagear::TranslateText("UI_ClickBotConfirm"), study);
        } else {
            study();
        }
    });
}

void StudyScreen::Build(SceneContext& context) {
    std::vector<bool> used;
    // The course tells its own story in the notice; the cue is its sound and its vibration.
    FeedbackCue& studied = UiFactory::Cue(context.game, "StudiedCue", "levelup", "");
    studied.vibrateMilliseconds = Vibration::kPurchaseMilliseconds;
    ListScreen::Build(
        context,
        {"StudyPanel", "UI_StudyTitle", "UI_StudyHint", "StudyButton", "iconStudy", "UI_Study", kRowHeight},
        "StudyItem", [&](const std::string& name, GameObject& row) {
            auto& item = row.AddComponent<StudyItem>();
            ReadStudyItem(context.content, name, item, used);
            BuildRow(item, studied);
        });
}
