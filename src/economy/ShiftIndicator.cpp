/*
 * Compares the record's deadline with the current time every frame and touches the indicator and
 * its label only when something differs.
 */
#include "economy/ShiftIndicator.h"

#include "economy/WorkHandle.h"
#include "shell/GameManagear.h"
#include "state/PlayerStats.h"

void ShiftIndicator::Update() {
    if (!PlayerStats::Instance) return;
    const PlayerStatsInstance& s = *PlayerStats::Instance;
    const int64_t left = s.workInProgress ? s.secondsInWorkLeft - GameManagear::GetActualTime() : 0;
    const bool running = left > 0;
    if (indicator && indicator->activeSelf() != running) indicator->SetActive(running);
    // shownLeft_ starts at -1, which no running period equals, so the first one writes the label.
    if (!running || !timeLeft || left == shownLeft_) return;
    shownLeft_ = left;
    timeLeft->text = WorkHandle::FormatTimeSpan(static_cast<float>(left));
}
