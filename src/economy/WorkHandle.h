#pragma once

#include <cstdint>
#include <string>

#include "economy/WorkRules.h"
#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/Text.h"
#include "platform/Toggle.h"

// One job of the work screen. Going to work pays the job's cash at once, tells the next part of its story
// and starts a work period; while a period runs no job can start. The period's end is one deadline for
// the whole game, kept in the record in Unix seconds, so it runs on while the game is closed. A job can be
// done maxProgress + 1 times; its last two periods also pay a large attention bonus. Later jobs unlock
// once enough periods have been worked in total. The rules are WorkRules; this component calls them,
// tells the story and shows the countdown.
//
// From WorkRules::kRepeatRank on, one job at a time can be set to repeat: its next shift then starts by
// itself when one ends, in play and (through IdleGain) while the game was closed, until the job has no
// shifts left, the player starts another job or turns the repeat off. The choice is kept in the
// settings beside the running job, as the save's keys are fixed.
class WorkHandle : public platform::Component {
  public:
    int32_t givedCash = 0;               // cash paid for each period
    int32_t maxProgress = 0;             // the job starts while its progress is at most this
    int32_t secondsInWork = 0;           // the period's length before the study reduction
    int32_t totalProgressForUnlock = 0;  // periods of all jobs together needed before this job starts
    platform::Button* work = nullptr;
    // The button label: "Locked", "Work", "Max", the time left on the job whose period runs, and on
    // the others that could start once it ends that a shift is on.
    platform::Text* workButtonInformation = nullptr;
    int32_t workIndex = 0;  // into workProgress, 0..24
    // Optional, for the work screen's row: "<Progress> P/maxProgress+1" and the length of a period.
    platform::Text* progressLabel = nullptr;
    platform::Text* durationLabel = nullptr;
    // Optional: the row's repeat switch, bound to SetRepeat; it follows the choice wherever it moves.
    platform::Toggle* repeat = nullptr;

    // Starts a period (bound to work).
    void GoToWork();
    // Shows the job's name, "periods done / periods in all", the pay of a shift, its length, the bonus of
    // the last two, and what opens the job (or that it has no shifts left) in the gain information panel.
    void ShowWorkProgress();
    void Update() override;

    // Sets this job to repeat (taking the repeat from any other job), or ends its repeat. Set while no
    // shift runs, its shift starts at once. Below WorkRules::kRepeatRank it says when it comes instead.
    void SetRepeat(bool on);
    bool Repeats() const;
    // The job set to repeat, or -1.
    static int32_t RepeatingJob(platform::Engine& engine);
    static constexpr const char* kRepeatJobSetting = "repeatJob";
    // The job of the scene set to repeat, or nullptr.
    static WorkHandle* Repeating(platform::Scene& scene);
    // Works the shifts of this (repeating) job that ended by `until`, while the game was away: the
    // running period's deadline starts the next, each paid as a start in play is. The last story waits
    // its turn behind the offline-gain panel; a job with no shifts left ends its repeat once the game may
    // save again.
    WorkRules::Run RepeatWhileAway(int64_t until);

    // The length of a period: secondsInWork - (400 * level of study item 7 + 400), in 32-bit wrapping
    // arithmetic.
    static int32_t WorkDuration(int32_t secondsInWork, int32_t studyLevel7);
    // A time span as hh:mm:ss, with "d." in front when at least one day remains (3725 -> 01:02:05,
    // 90000 -> 1.01:00:00). Fractions of a second are dropped.
    static std::string FormatTimeSpan(float seconds);
    // The job can start now: not past its limit, unlocked, and no period running.
    bool CanStart() const;
    // The job whose period runs (kept in the settings, since the record says only that one runs), or
    // -1 when that is not known (a period started before it was kept, or settings lost).
    static int32_t RunningJob(platform::Engine& engine);
    static constexpr const char* kRunningJobSetting = "runningJob";

  private:
    int32_t Progress() const;
    // The start itself: pays, counts, tells the story (at once, or in its turn behind open panels for a
    // shift that started by itself) and reports it.
    void StartShift(bool byItself);
    // In play: the repeating job's next shift, when the last one has ended.
    void KeepGoing(int64_t now);
    void ShowRepeat();
    static void ChooseRepeat(platform::Engine& engine, int32_t job);
    // The job's values as the rules take them.
    WorkRules::Job AsJob() const;

    // What the three labels were last built from: they are built again only when this changes, as
    // building them means looking up and formatting texts.
    struct Shown {
        const void* labels[3] = {};   // where they go
        const void* texts = nullptr;  // the text source (GameManagear) and its language revision
        uint64_t language = 0;
        int32_t progress = -1;
        int32_t maxProgress = 0;
        int32_t duration = 0;
        bool unlocked = false;
        bool running = false;
        bool mine = false;     // this job's period is the one running
        int64_t timeLeft = 0;  // now minus the running period's end
        bool operator==(const Shown&) const = default;
    };
    Shown shown_;
    bool shownOnce_ = false;
};
