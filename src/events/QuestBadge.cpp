/*
 * Shows or hides the mark by the same goal test that the quest panel applies when it opens.
 */
#include "events/QuestBadge.h"

#include "events/Quests.h"
#include "state/PlayerStats.h"

void QuestBadge::Update() {
    if (!badge || !PlayerStats::Instance) return;
    badge->SetActive(Quests::IsPassed(PlayerStats::Instance->actualQuest, *PlayerStats::Instance));
}
