#pragma once

#include <cstdint>

#include "state/PlayerStatsInstance.h"

// Work as plain functions of the record and a job's scene values. WorkHandle calls them, tells the job's
// story and shows the countdown. One work period runs at a time for the whole game; its end is a
// deadline in Unix seconds kept in the record.
namespace WorkRules {

// One job as the scene gives it.
struct Job {
    int32_t index = 0;                   // into workProgress, 0..24
    int32_t cash = 0;                    // paid for each period
    int32_t maxProgress = 0;             // the job starts while its progress is at most this
    int32_t secondsInWork = 0;           // the period's length before the study reduction
    int32_t totalProgressForUnlock = 0;  // periods of all jobs together needed first
};

// The attention bonus of a job's last two periods is this many seconds of idle attention.
inline constexpr int32_t kBonusSeconds = 12000;
// That bonus as the record's gains stand now: idle gain × idle booster × kBonusSeconds.
double Bonus(const PlayerStatsInstance& s);

// The length of a period: secondsInWork − (400 × level of study item 7 + 400), in 32-bit wrapping
// arithmetic.
int32_t Duration(int32_t secondsInWork, int32_t studyLevel7);
// The job's progress; 0 for an index outside the record.
int32_t Progress(const PlayerStatsInstance& s, int32_t index);

enum class Outcome {
    Started,    // paid, counted, the deadline set
    Running,    // a period (of any job) is running
    Locked,     // fewer periods worked in total than the job needs
    Done,       // the job's progress is past its limit
    NoSuchJob,  // the index is outside the record
};
// Whether the job can start now, and if not why.
Outcome Check(const PlayerStatsInstance& s, const Job& job);
inline bool CanStart(const PlayerStatsInstance& s, const Job& job) {
    return Check(s, job) == Outcome::Started;
}

struct Shift {
    Outcome outcome = Outcome::NoSuchJob;
    int32_t progressBefore = 0;  // the story told is the one of this progress
    int32_t cash = 0;
    bool bonus = false;    // the job's last two periods pay attention too
    double attention = 0;  // idle gain × idle booster × 12000
};
// Starts a period when the job can start: sets the shared deadline (now + Duration), counts the period
// and pays. Otherwise changes nothing.
Shift Start(PlayerStatsInstance& s, const Job& job, int64_t now);
// Ends the running period once its deadline has come; true when it ended now.
bool EndIfDue(PlayerStatsInstance& s, int64_t now);

// Shifts that keep going: from this rank on a job can be set to repeat, and while it is set its next
// shift starts by itself when one ends. Below it the choice has no effect.
inline constexpr int32_t kRepeatRank = 1;
bool RepeatUnlocked(const PlayerStatsInstance& s);

// What the shifts a repeating job worked by itself paid.
struct Run {
    int32_t shifts = 0;
    int32_t bonuses = 0;  // of those, the shifts that paid the attention bonus
    Shift last;           // the last shift started, whose story is told
    double cash = 0;
    double attention = 0;
    bool finished = false;  // the job has no shifts left: the repeat is over
};
// The shifts a repeating job works by itself up to `until` (while the game was closed): the running
// period ends at its deadline and the next starts at that very moment, each with every rule of a start
// (its pay, its bonus, its story), for as long as a shift ends by `until` and the job has shifts left.
// The last one started may still be running at `until`. Nothing happens below kRepeatRank, while no
// period runs or before the deadline.
Run RepeatUntil(PlayerStatsInstance& s, const Job& job, int64_t until);

}  // namespace WorkRules
