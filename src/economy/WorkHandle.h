#pragma once

#include <cstdint>
#include <string>

#include "economy/WorkRules.h"
#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/Text.h"

// One job of the work screen. Going to work pays the job's cash at once, tells the next part of its story
// and starts a work period; while a period runs no job can start. The period's end is one deadline for
// the whole game, kept in the record in Unix seconds, so it runs on while the game is closed. A job can be
// done maxProgress + 1 times; its last two periods also pay a large attention bonus. Later jobs unlock
// once enough periods have been worked in total. The rules are WorkRules; this component calls them,
// tells the story and shows the countdown.
class WorkHandle : public platform::Component {
  public:
    int32_t givedCash = 0;               // cash paid for each period
    int32_t maxProgress = 0;             // the job starts while its progress is at most this
    int32_t secondsInWork = 0;           // the period's length before the study reduction
    int32_t totalProgressForUnlock = 0;  // periods of all jobs together needed before this job starts
    platform::Button* work = nullptr;
    // The button label: "Locked", "Work", "Max", the time left on the job whose period runs, and on
    // the others that a shift is on.
    platform::Text* workButtonInformation = nullptr;
    int32_t workIndex = 0;  // into workProgress, 0..24
    // Optional, for the work screen's row: "<Progress> P/maxProgress+1" and the length of a period.
    platform::Text* progressLabel = nullptr;
    platform::Text* durationLabel = nullptr;

    // Starts a period (bound to work).
    void GoToWork();
    // Shows "periods done / periods in all" in the gain information panel.
    void ShowWorkProgress();
    void Update() override;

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
