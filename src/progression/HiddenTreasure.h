#pragma once

#include <cstdint>
#include <string>

#include "platform/Component.h"

// An inconspicuous object that tells a little story. It wakes up only after five presses in the current
// launch; from then on each press (while the information panel is closed) shows the next line of its
// story, keys "<secretId>HiddenTreasure<progress>", and advances its saved progress in
// secretUnlock[secretId]. Lines 0 to maxProgress are told: the advances that bring the progress to
// maxProgress and to maxProgress + 1 each pay givedCash (and remove the object when destroyedWhenFound
// is set; the scene brings it back at the next launch). After that its presses do nothing.
//
// A world object gets its presses through OnPress; an interface spot binds TreasureCheck to its button.
class HiddenTreasure : public platform::Component {
  public:
    bool destroyedWhenFound = false;
    int32_t givedCash = 0;
    int32_t maxProgress = 0;
    int32_t secretId = 0;  // into secretUnlock, 0..34

    void OnPress() override { TreasureCheck(); }
    void TreasureCheck();

    // Presses counted since the scene loaded.
    int32_t touchedForTests() const { return touched; }

    static constexpr int32_t kPressesToWake = 5;
    static constexpr int32_t kTreasureSlots = 35;  // length of secretUnlock
    // The story line of treasure secretId at a progress: "2HiddenTreasure0".
    static std::string StoryKey(int32_t secretId, int32_t progress);

  private:
    int32_t touched = 0;
};
