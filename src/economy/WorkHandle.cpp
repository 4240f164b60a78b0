#include "economy/WorkHandle.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "economy/ProgressInformation.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "services/AnalitycsManagear.h"
#include "shell/AmountLine.h"
#include "shell/GameManagear.h"
#include "shell/Messages.h"
#include "shell/PanelQueue.h"
#include "shell/ShortNotice.h"
#include "shell/StringExtensions.h"
#include "state/ItemRoles.h"
#include "state/PlayerStats.h"

namespace {

// The story of a shift and what it paid.
std::string ShiftText(int32_t workIndex, const WorkRules::Shift& shift) {
    std::string text = GameManagear::TranslateText(std::to_string(workIndex) + "WorkStory" +
                                                   std::to_string(shift.progressBefore));
    return text + AmountLine::Below({AmountLine::Of(shift.cash, false, "Cash"),
                                     shift.bonus ? AmountLine::Of(shift.attention, true, "Attention") : ""});
}

// What the last two shifts add, and how much that is now (left out while it is nothing).
std::string BonusLine(double bonus) {
    const std::string line =
        StringExtensions::LocalizeFill("UI_WorkBonus", {std::to_string(WorkRules::kBonusSeconds / 60)});
    const std::string amount = AmountLine::Of(bonus, true, "Attention");
    return amount.empty() || line.empty() ? line : line + ": " + amount;
}

}  // namespace

int32_t WorkHandle::WorkDuration(int32_t secondsInWork, int32_t studyLevel7) {
    return WorkRules::Duration(secondsInWork, studyLevel7);
}

std::string WorkHandle::FormatTimeSpan(float seconds) {
    // The sign is dropped because Update passes now minus the deadline, which is negative during a
    // period: -3725 shows as 01:02:05.
    const double whole = std::floor(std::fabs(static_cast<double>(seconds)));
    // Infinity or not-a-number has no integer value to convert to, so it gives an empty text.
    if (!std::isfinite(whole)) return "";
    const auto total = static_cast<long long>(whole);
    const long long days = total / 86400;
    // Each unit is reduced by the next larger one: 90061 seconds are 1 day, 25 % 24 = 1 hour, 1501
    // % 60 = 1 minute and 1 second, giving 1.01:01:01.
    const int hours = static_cast<int>(total / 3600 % 24);
    const int minutes = static_cast<int>(total / 60 % 60);
    const int secs = static_cast<int>(total % 60);
    char buffer[64];
    if (days > 0) {
        std::snprintf(buffer, sizeof buffer, "%lld.%02d:%02d:%02d", days, hours, minutes, secs);
    } else {
        std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", hours, minutes, secs);
    }
    return buffer;
}

WorkRules::Job WorkHandle::AsJob() const {
    return {workIndex, givedCash, maxProgress, secondsInWork, totalProgressForUnlock};
}

int32_t WorkHandle::Progress() const {
    return PlayerStats::Instance ? WorkRules::Progress(*PlayerStats::Instance, workIndex) : 0;
}

int32_t WorkHandle::RunningJob(platform::Engine& engine) {
    return engine.settings().GetInt(kRunningJobSetting, -1);
}

bool WorkHandle::CanStart() const {
    return PlayerStats::Instance && WorkRules::CanStart(*PlayerStats::Instance, AsJob());
}

void WorkHandle::GoToWork() {
    // The button lets a start through only when it is possible; a second press landing in the same
    // frame must not start (and pay) a second period, so the rule tests again.
    if (!PlayerStats::Instance) return;
    if (!CanStart()) return;
    // Going to another job is a change of jobs: the repeat of the one before ends.
    const int32_t repeating = RepeatingJob(engine());
    if (repeating >= 0 && repeating != workIndex) ChooseRepeat(engine(), -1);
    StartShift(false);
}

void WorkHandle::StartShift(bool byItself) {
    const WorkRules::Shift shift =
        WorkRules::Start(*PlayerStats::Instance, AsJob(), GameManagear::GetActualTime());
    if (shift.outcome != WorkRules::Outcome::Started) return;
    engine().settings().SetInt(kRunningJobSetting, workIndex);
    const std::string text = ShiftText(workIndex, shift);
    // A shift that started by itself does not cover what the player has open; its story comes next.
    // One the player started is told in a notice that goes by itself: the job list stays ready for the
    // next press.
    if (byItself) {
        PanelQueue::OpenInTurn([text] { Messages::Show(text); });
    } else {
        ShortNotice::Post(text);
    }
    if (AnalitycsManagear::Instance) AnalitycsManagear::Instance->SendWorkAnalitycs(workIndex);
}

int32_t WorkHandle::RepeatingJob(platform::Engine& engine) {
    return engine.settings().GetInt(kRepeatJobSetting, -1);
}

void WorkHandle::ChooseRepeat(platform::Engine& engine, int32_t job) {
    if (RepeatingJob(engine) != job) engine.settings().SetInt(kRepeatJobSetting, job);
}

bool WorkHandle::Repeats() const {
    return RepeatingJob(engine()) == workIndex;
}

void WorkHandle::SetRepeat(bool on) {
    if (on) {
        if (!PlayerStats::Instance) return;
        if (!WorkRules::RepeatUnlocked(*PlayerStats::Instance)) {
            // The switch is there from the start, so the player knows what the rank will bring.
            Messages::ShowKey("UI_RepeatLocked", Messages::Panel::GainInformation);
        } else {
            ChooseRepeat(engine(), workIndex);
            // Set while nothing runs, the switch is a press of Go: the shift starts and tells its story.
            if (CanStart()) StartShift(false);
        }
    } else if (Repeats()) {
        ChooseRepeat(engine(), -1);
    }
    ShowRepeat();
}

WorkHandle* WorkHandle::Repeating(platform::Scene& scene) {
    for (WorkHandle* handle : scene.FindComponents<WorkHandle>())
        if (handle->Repeats()) return handle;
    return nullptr;
}

WorkRules::Run WorkHandle::RepeatWhileAway(int64_t until) {
    WorkRules::Run run;
    if (!PlayerStats::Instance || !Repeats()) return run;
    PlayerStatsInstance& s = *PlayerStats::Instance;
    // A job that ran out keeps its repeat until the game may save again (KeepGoing ends it then): a game
    // left with the welcome panel open has not saved these shifts and works them again at its next start.
    run = WorkRules::RepeatUntil(s, AsJob(), until);
    if (run.shifts == 0) return run;
    engine().settings().SetInt(kRunningJobSetting, workIndex);
    // The panel sums the shifts up; the last one's story follows in full, with its own pay.
    PanelQueue::OpenInTurn([text = ShiftText(workIndex, run.last)] { Messages::Show(text); });
    return run;
}

void WorkHandle::ShowRepeat() {
    if (!repeat || !PlayerStats::Instance) return;
    const PlayerStatsInstance& s = *PlayerStats::Instance;
    // A job can be set to repeat while it is open to start, also while a shift (of any job) runs.
    repeat->interactable = Progress() <= maxProgress && s.totalWorkProgress >= totalProgressForUnlock;
    const bool on = Repeats();
    if (repeat->isOn() != on) repeat->SetIsOnWithoutNotify(on);
}

void WorkHandle::KeepGoing(int64_t now) {
    PlayerStatsInstance& s = *PlayerStats::Instance;
    if (!WorkRules::RepeatUnlocked(s)) {
        ChooseRepeat(engine(), -1);
        return;
    }
    WorkRules::EndIfDue(s, now);
    switch (WorkRules::Check(s, AsJob())) {
        case WorkRules::Outcome::Started:
            StartShift(true);
            break;
        case WorkRules::Outcome::Done:
            if (!PlayerStats::SavingBlocked()) ChooseRepeat(engine(), -1);
            break;
        default:
            break;
    }
}

void WorkHandle::ShowWorkProgress() {
    if (!PlayerStats::Instance) return;
    const PlayerStatsInstance& s = *PlayerStats::Instance;
    // What a shift pays and takes, then what opens the job, or that it has no shifts left.
    const int32_t duration = WorkDuration(secondsInWork, s.studyProgress[ItemRoles::kShorterShiftsCourse]);
    std::string opens;
    if (Progress() > maxProgress) {
        opens = GameManagear::TranslateText("UI_WorkAllDone");
    } else if (s.totalWorkProgress < totalProgressForUnlock) {
        opens = "<b>" +
                StringExtensions::LocalizeFill("UI_WorkOpensAfter", {GameManagear::TranslateText("Locked"),
                                                                     std::to_string(totalProgressForUnlock),
                                                                     std::to_string(s.totalWorkProgress)}) +
                "</b>";
    } else if (totalProgressForUnlock > 0) {
        opens =
            StringExtensions::LocalizeFill("UI_WorkOpenedAfter", {std::to_string(totalProgressForUnlock)});
    }
    const std::string details = StringExtensions::Lines(
        {AmountLine::Join(
             {GameManagear::TranslateText("UI_WorkPay"), AmountLine::Of(givedCash, false, "Cash")}),
         StringExtensions::LocalizeFill("UI_WorkLength",
                                        {FormatTimeSpan(static_cast<float>(std::max(0, duration)))}),
         BonusLine(WorkRules::Bonus(s)), opens});
    ProgressInformation::Show("WorkProgress", Progress(), maxProgress + 1,
                              "UI_JobName" + std::to_string(workIndex), details);
}

void WorkHandle::Update() {
    if (!PlayerStats::Instance) return;
    PlayerStatsInstance& s = *PlayerStats::Instance;
    if (work) work->interactable = CanStart();

    const int64_t now = GameManagear::GetActualTime();
    if (Repeats()) {
        KeepGoing(now);
    } else {
        WorkRules::EndIfDue(s, now);
    }
    ShowRepeat();
    Shown wanted;
    wanted.labels[0] = progressLabel;
    wanted.labels[1] = durationLabel;
    wanted.labels[2] = workButtonInformation;
    wanted.texts = GameManagear::Instance;
    wanted.language = GameManagear::Instance ? GameManagear::Instance->engine().localization().revision() : 0;
    wanted.progress = Progress();
    wanted.maxProgress = maxProgress;
    wanted.duration = WorkDuration(secondsInWork, s.studyProgress[ItemRoles::kShorterShiftsCourse]);
    wanted.unlocked = s.totalWorkProgress >= totalProgressForUnlock;
    wanted.running = s.secondsInWorkLeft >= 1;
    wanted.timeLeft = wanted.running ? now - s.secondsInWorkLeft : 0;
    const int32_t runningJob = wanted.running ? RunningJob(engine()) : -1;
    // When the game does not know which job works the shift, every open job shows its time left; a locked
    // job cannot have started it.
    wanted.mine = runningJob == workIndex || (runningJob < 0 && wanted.unlocked);
    if (shownOnce_ && wanted == shown_) return;
    shown_ = wanted;
    shownOnce_ = true;

    if (progressLabel) {
        progressLabel->text = GameManagear::TranslateText("UI_Progress") + " " +
                              std::to_string(wanted.progress) + "/" + std::to_string(maxProgress + 1);
    }
    if (durationLabel) durationLabel->text = FormatTimeSpan(static_cast<float>(std::max(0, wanted.duration)));
    // While a shift runs, the job working it counts down and a job that could start once it ends says a
    // shift is on; a locked or finished job keeps saying so, as the shift is not what holds it back.
    std::string label;
    const bool waitsForTheShift = wanted.unlocked && wanted.progress <= maxProgress;
    if (wanted.running && (wanted.mine || waitsForTheShift)) {
        label = wanted.mine ? FormatTimeSpan(static_cast<float>(wanted.timeLeft))
                            : GameManagear::TranslateText("UI_ShiftOn");
    } else if (wanted.progress < maxProgress) {
        label = GameManagear::TranslateText(wanted.unlocked ? "Work" : "Locked");
    } else {
        label = GameManagear::TranslateText("Max");
    }
    if (workButtonInformation) workButtonInformation->text = label;
}
