#include "progression/HiddenTreasure.h"

#include "platform/Scene.h"
#include "shell/AmountLine.h"
#include "shell/GameManagear.h"
#include "shell/Messages.h"
#include "state/PlayerStats.h"

std::string HiddenTreasure::StoryKey(int32_t secretId, int32_t progress) {
    return std::to_string(secretId) + "HiddenTreasure" + std::to_string(progress);
}

void HiddenTreasure::TreasureCheck() {
    // The story is told in the information panel: without one (or without a record) the press is ignored,
    // so that no line is skipped unseen.
    if (!Messages::Ready() || !PlayerStats::Instance) return;
    if (Messages::IsOpen()) return;
    if (secretId < 0 || secretId >= kTreasureSlots) return;

    if (touched < kPressesToWake) ++touched;  // counts up to the waking press, then stays
    if (touched < kPressesToWake) return;
    int32_t& progress = PlayerStats::Instance->secretUnlock[secretId];
    if (progress > maxProgress) return;

    Messages::Show(GameManagear::TranslateText(StoryKey(secretId, progress)));
    ++progress;
    if (progress < maxProgress) return;

    Messages::Append(AmountLine::Below({AmountLine::Of(givedCash, false, "Cash")}));
    PlayerStats::Instance->actualCash += givedCash;
    if (destroyedWhenFound) scene().Destroy(gameObject());
}
