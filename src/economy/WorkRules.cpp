/*
 * Applies the rules of work directly to the record passed in, with the time as an argument, so
 * nothing here reads a clock. Start asks Check first and writes only on Started; EndIfDue clears
 * the deadline and the flag that Start set. RepeatUntil chains the two, using each shift's
 * deadline as the start time of the next. One flag and one deadline serve all jobs, so a running
 * period must be ended before Start can succeed again.
 */
#include "economy/WorkRules.h"

#include "state/ItemRoles.h"
#include "state/RecordRanges.h"

namespace WorkRules {

namespace {
bool InRecord(int32_t index) {
    return index >= 0 && index < 25;
}
}  // namespace

// Each study level takes off 400 more: 3600 at level 2 gives 3600 - 1200 = 2400. The result can be
// zero or negative, which puts the deadline at or before the start.
int32_t Duration(int32_t secondsInWork, int32_t studyLevel7) {
    // Wrapping, as 32-bit integer arithmetic does; signed overflow itself would be undefined.
    const uint32_t reduction = static_cast<uint32_t>(studyLevel7) * 400u + 400u;
    return static_cast<int32_t>(static_cast<uint32_t>(secondsInWork) - reduction);
}

int32_t Progress(const PlayerStatsInstance& s, int32_t index) {
    return InRecord(index) ? s.workProgress[static_cast<size_t>(index)] : 0;
}

// The order matters: Done is tested before Running, so RepeatUntil sees the job as finished even
// while its last shift still runs.
Outcome Check(const PlayerStatsInstance& s, const Job& job) {
    if (!InRecord(job.index)) return Outcome::NoSuchJob;
    if (Progress(s, job.index) > job.maxProgress) return Outcome::Done;
    if (s.workInProgress) return Outcome::Running;
    if (s.totalWorkProgress < job.totalProgressForUnlock) return Outcome::Locked;
    return Outcome::Started;
}

Shift Start(PlayerStatsInstance& s, const Job& job, int64_t now) {
    Shift result;
    result.outcome = Check(s, job);
    if (result.outcome != Outcome::Started) return result;
    const size_t at = static_cast<size_t>(job.index);
    result.progressBefore = s.workProgress[at];
    s.secondsInWorkLeft = now + static_cast<int64_t>(Duration(
                                    job.secondsInWork, s.studyProgress[ItemRoles::kShorterShiftsCourse]));
    s.workInProgress = true;
    s.workProgress[at] = RecordRanges::AddToCounter(s.workProgress[at], 1);
    s.totalWorkProgress = RecordRanges::AddToCounter(s.totalWorkProgress, 1);
    result.cash = job.cash;
    s.actualCash += job.cash;
    // Tested after the count: with maxProgress 5, the starts that bring progress to 5 and to 6 pay
    // the bonus, and at 6 Check answers Done.
    if (s.workProgress[at] >= job.maxProgress) {
        result.bonus = true;
        result.attention = Bonus(s);
        s.actualAttention += result.attention;
    }
    return result;
}

double Bonus(const PlayerStatsInstance& s) {
    return s.actualAttenionIdleGain * s.idleAttentionBooster * kBonusSeconds;
}

bool EndIfDue(PlayerStatsInstance& s, int64_t now) {
    if (!s.workInProgress || now < s.secondsInWorkLeft) return false;
    s.secondsInWorkLeft = 0;
    s.workInProgress = false;
    return true;
}

bool RepeatUnlocked(const PlayerStatsInstance& s) {
    return s.actualRank >= kRepeatRank;
}

Run RepeatUntil(PlayerStatsInstance& s, const Job& job, int64_t until) {
    Run run;
    if (!RepeatUnlocked(s)) return run;
    // A shift of no length ends as it starts: the job's limit ends the loop, as it ends the repeat.
    while (s.workInProgress && s.secondsInWorkLeft <= until) {
        // Copied first, because EndIfDue sets the deadline to 0.
        const int64_t ended = s.secondsInWorkLeft;
        EndIfDue(s, ended);
        const Shift shift = Start(s, job, ended);
        if (shift.outcome != Outcome::Started) break;
        ++run.shifts;
        run.last = shift;
        run.cash += shift.cash;
        if (shift.bonus) ++run.bonuses;
        run.attention += shift.attention;
    }
    run.finished = Check(s, job) == Outcome::Done;
    return run;
}

}  // namespace WorkRules
