/*
 * Decides whether a face tile is collected and paints it to match. Enabling the tile runs
 * Evaluate, which reads the shared player record and ends in ShowLenny, in LockLenny or with the
 * tile untouched. ShowLenny also writes the collected mark into that record, so the face stays
 * collected when the counters behind it fall later.
 */
#include "progression/LennyFace.h"

#include "platform/Engine.h"
#include "shell/GameManagear.h"
#include "shell/Messages.h"
#include "shell/StringExtensions.h"
#include "state/PlayerStats.h"

using namespace platform;

namespace {

// Accepts 0 to size - 1; an empty container rejects every index.
bool InRange(int32_t index, size_t size) {
    return index >= 0 && static_cast<size_t>(index) < size;
}

}  // namespace

void LennyFace::OnEnable() {
    Evaluate();
}

bool LennyFace::IsCollected() const {
    const PlayerStatsInstance* s = PlayerStats::Instance.get();
    return s && InRange(lennyIndex, s->lennyUnlock.size()) && s->lennyUnlock[lennyIndex] == 1;
}

// Without a record the tile keeps its look. The null and index checks here are what let
// SpecialConditionHolds and ShowLenny use the record and lennyIndex unchecked.
void LennyFace::Evaluate() {
    const PlayerStatsInstance* record = PlayerStats::Instance.get();
    if (!record) return;
    const PlayerStatsInstance& s = *record;
    // A tile without a slot in the record can never be collected.
    if (!InRange(lennyIndex, s.lennyUnlock.size())) return LockLenny();
    if (s.lennyUnlock[lennyIndex] == 1) return ShowLenny();
    if (cashIdleGainUnlock && s.actualCashIdleGain >= cashIdle) return ShowLenny();
    if (clickAttentionGainUnlock && s.actualAttentionClickGain >= clickAttention) return ShowLenny();
    if (idleAttentionGainUnlock && s.actualAttenionIdleGain >= idleAttention) return ShowLenny();
    if (idleBoostUnlock && static_cast<double>(s.idleAttentionBooster) >= idleBoost) return ShowLenny();
    // The index is tested before the read, so a tile with a workIndex outside the list falls
    // through to the next condition.
    if (workDoneUnlock && InRange(workIndex, s.workProgress.size()) && s.workProgress[workIndex] >= workDone)
        return ShowLenny();
    if (otherUnlock) {
        // An unknown special condition leaves the tile as it is.
        if (!IsKnownSpecialCondition(otherIdUnlock)) return;
        return SpecialConditionHolds() ? ShowLenny() : LockLenny();
    }
    LockLenny();
}

bool LennyFace::SpecialConditionHolds() const {
    const PlayerStatsInstance& s = *PlayerStats::Instance;
    // A new case also needs a wider range in IsKnownSpecialCondition, or Evaluate returns before
    // getting here.
    switch (otherIdUnlock) {
        case 0:
            return s.actualQuestion > 9 || engine().localization().CurrentCode() == "en";
        case 1:
            return s.actualDecision >= 14;
        case 2:
            return s.totalDoneRisikActions >= 3;
        case 3:
            return s.deletedAccounts >= 1;
        case 4:
            return s.actualRank >= 3;
        case 5:
            return s.actualClicks >= 1000;
        default:
            return false;
    }
}

void LennyFace::ShowLenny() {
    if (actualImage) {
        actualImage->picture = imageColor;
        // Restores full opacity, which LockLenny may have lowered.
        actualImage->color = Color::Bytes(255, 255, 255, 255);
    }
    if (lenny) {
        // With no manager or too short a list the emoticon is blank, yet the face is still marked
        // collected below.
        const GameManagear* manager = GameManagear::Instance;
        lenny->text = manager && InRange(lennyIndex, manager->lennyFaces.size())
                          ? manager->lennyFaces[lennyIndex]
                          : std::string();
    }
    PlayerStats::Instance->lennyUnlock[lennyIndex] = 1;
}

void LennyFace::LockLenny() {
    if (actualImage) {
        // Builds a new name and leaves imageColor alone, so locking twice does not add the suffix
        // twice.
        actualImage->picture = imageColor + "Locked";
        actualImage->color = Color::Bytes(255, 255, 255, kLockedAlpha);
    }
    if (lenny) lenny->text.clear();
}

void LennyFace::ShowUnlockInformation() {
    std::string text = GameManagear::TranslateText(informationKey);
    // A collected face with lennyIndex 7 reads the key "LennyUnlockedRequiments7".
    if (otherUnlock && IsCollected())
        text = GameManagear::TranslateText("LennyUnlockedRequiments" + std::to_string(lennyIndex));
    // The attention conditions count the gain before the boosters, a figure the counters do not show, so
    // a face still to collect tells where it stands.
    const PlayerStatsInstance* s = PlayerStats::Instance.get();
    if (s && !IsCollected() && (clickAttentionGainUnlock || idleAttentionGainUnlock)) {
        // With both attention switches on, the figure shown is the gain per click.
        const double base =
            clickAttentionGainUnlock ? s->actualAttentionClickGain : s->actualAttenionIdleGain;
        text =
            StringExtensions::Lines({text, StringExtensions::LocalizeFill(
                                               "UI_FaceBaseNow", {GameManagear::FormatNumber(base, true)})});
    }
    Messages::Show(text);
}
