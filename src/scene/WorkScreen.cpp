/*
 * Gives each job in content two halves: a WorkHandle under "Jobs", and a list row whose labels,
 * button and switch the job holds by pointer. For each row ReadJob fills and checks the job before
 * BuildRow runs, because the row takes its index and cash from it. From then on the row's controls
 * only call into the job. The shift indicator comes after the list, since its press opens the
 * panel the list returned.
 */
#include "scene/WorkScreen.h"

#include "economy/ShiftEndWatch.h"
#include "economy/ShiftIndicator.h"
#include "economy/WorkHandle.h"
#include "scene/ContentChecks.h"
#include "scene/ItemRow.h"
#include "scene/ListScreen.h"
#include "scene/UiFactory.h"
#include "shell/LocalizedText.h"

using namespace platform;

namespace {

// The caller passes the same used list for each job, so a workIndex repeated in a later row can be
// noticed.
void ReadJob(ContentReader& content, const std::string& name, WorkHandle& job, std::vector<bool>& used) {
    content.Component(name, "WorkHandle")
        .ReadIndex("workIndex", job.workIndex)
        .Read("givedCash", job.givedCash)
        .Read("maxProgress", job.maxProgress)
        .Read("secondsInWork", job.secondsInWork)
        .Read("totalProgressForUnlock", job.totalProgressForUnlock);
    const std::string where = name + ".WorkHandle.";
    ContentChecks::AtLeast(content, where + "givedCash", job.givedCash, 0);
    ContentChecks::AtLeast(content, where + "maxProgress", job.maxProgress, 0);
    ContentChecks::AtLeast(content, where + "secondsInWork", job.secondsInWork, 1);
    ContentChecks::AtLeast(content, where + "totalProgressForUnlock", job.totalProgressForUnlock, 0);
    ContentChecks::Unique(content, where + "workIndex", job.workIndex, used);
}

}  // namespace

// Pictures and titles follow workIndex, not the row's name: index 3 takes "work3" and
// "UI_JobName3".
void WorkScreen::BuildRow(GameObject& rowObject, WorkHandle& job) {
    const std::string w = std::to_string(job.workIndex);
    ItemRow row(rowObject, "Work", w);
    row.Picture("Icon", "work" + w);
    row.Title("Name", "UI_JobName" + w);
    row.DetailIcon("CashIcon", "iconCash");
    auto& cash = row.DetailText("Cash", 200, 30).gameObject().AddComponent<LocalizedText>();
    cash.prefix = "+";
    // Copied once while the row is built, so a later change to givedCash would not reach this
    // label.
    cash.amount = job.givedCash;
    cash.amountIsCash = true;
    row.DetailIcon("TimeIcon", "iconTimer");
    job.durationLabel = &row.DetailText("Time", 180, 30);
    job.progressLabel = &row.DetailText("Progress", 260, 30);
    ItemRow::Action go = row.ActionButton("Go", 250, "");
    job.work = &go.button;
    job.workButtonInformation = &go.caption;
    // The repeat switch beside the button, a finger's size, with its word to the right of its art.
    constexpr float kSwitchWidth = 330, kSwitchHeight = 88, kArtWidth = 2 * kSwitchHeight + 8;
    Toggle& repeat = UiFactory::Switch(rowObject, row.Name("Repeat"), row.MiddlePlace(kSwitchWidth));
    repeat.gameObject().transform.size = {kSwitchWidth, kSwitchHeight};
    // The art takes 2 * 88 + 8 = 184 of the 330 width, leaving 146 for the word. Moved 92 right of
    // the centre, the label spans 19 to 165 and ends at the switch's right edge.
    UiFactory::Readable(UiFactory::Label(repeat.gameObject(), row.Name("RepeatLabel"), {kArtWidth / 2, 0},
                                         {kSwitchWidth - kArtWidth, kSwitchHeight}, 26, "UI_RepeatShifts",
                                         TextAnchor::MiddleLeft));
    // The listeners hold the job by reference, so it must live as long as the row's controls can
    // be pressed.
    repeat.onValueChanged.push_back([&job](bool on) { job.SetRepeat(on); });
    job.repeat = &repeat;
    job.work->AddListener([&job] { job.GoToWork(); });
    row.Details("Details", [&job] { job.ShowWorkProgress(); });
}

void WorkScreen::Build(SceneContext& context) {
    std::vector<bool> used;
    // The jobs live beside the singletons, not in their rows: the shared deadline must end in the first
    // frame after it has passed, also while the job list is closed.
    GameObject& jobs = context.game.AddChild("Jobs");
    jobs.AddComponent<ShiftEndWatch>().cue =
        &UiFactory::Cue(context.game, "ShiftOverCue", "levelup", "UI_NoticeShiftOver");
    // The callback borrows this function's locals, used among them, so it may run only until Build
    // returns.
    GameObject& panel = ListScreen::Build(
        context, {"WorkPanel", "UI_WorkTitle", "UI_WorkHint", "WorkButton", "iconWork", "UI_Work"}, "Work",
        [&](const std::string& name, GameObject& row) {
            // Drops the four letters of "Work", so "Work12" gives "Job12"; a name shorter than
            // four characters would make substr throw.
            auto& job = jobs.AddChild("Job" + name.substr(4)).AddComponent<WorkHandle>();
            ReadJob(context.content, name, job, used);
            BuildRow(row, job);
        });

    // The shift indicator under the night list, at the foot of the left column: the time left of the
    // running shift; a tap opens the jobs.
    Button& indicator =
        UiFactory::TextButton(context.canvas, "ShiftIndicator", {-840, 27}, {220, 72}, "", "buttonBlue", 30);
    UiFactory::Picture(indicator.gameObject(), "ShiftIndicatorIcon", {-72, 0}, {52, 52}, "iconTimer");
    Text& left = UiFactory::Label(indicator.gameObject(), "ShiftIndicatorTime", {30, 0}, {150, 60}, 30, "",
                                  TextAnchor::MiddleCenter, UiFactory::Light());
    left.bold = true;
    left.minSize = UiFactory::kSmallestText;
    indicator.AddListener([&panel] { panel.SetActive(true); });
    indicator.gameObject().SetActive(false);
    // The component sits on "Jobs" and not on the indicator, which starts out inactive, so it does
    // not depend on the object it is given.
    auto& watch = jobs.AddComponent<ShiftIndicator>();
    watch.indicator = &indicator.gameObject();
    watch.timeLeft = &left;
    context.objects["ShiftIndicator"] = &indicator.gameObject();
}
