#include "economy/ShiftEndWatch.h"

#include "shell/GameManagear.h"
#include "state/PlayerStats.h"

// A period counts as running until its deadline, whether or not a job has cleared the flag yet.
bool ShiftEndWatch::Working() const {
    if (!PlayerStats::Instance) return false;
    const PlayerStatsInstance& s = *PlayerStats::Instance;
    return s.workInProgress && GameManagear::GetActualTime() < s.secondsInWorkLeft;
}

void ShiftEndWatch::Start() {
    // The loaded record still says "working" for a period that ended while the game was closed.
    wasWorking_ = PlayerStats::Instance && PlayerStats::Instance->workInProgress;
}

void ShiftEndWatch::Update() {
    const bool working = Working();
    if (wasWorking_ && !working && cue) cue->Play();
    wasWorking_ = working;
}
