#pragma once

#include <cstdint>
#include <string>

#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Text.h"

// One tile of the face collection. Each time the tile is enabled (whenever the collection panel opens)
// it tests its unlock condition, first hit wins:
//   1. already collected (lennyUnlock[lennyIndex] is 1);
//   2. cash per second >= cashIdle;             3. attention per click >= clickAttention;
//   4. attention per second >= idleAttention;   5. idle booster (widened) >= idleBoost;
//   6. workProgress[workIndex] >= workDone;
//   7. a special condition (otherIdUnlock, see SpecialConditionHolds); an unknown number leaves the tile
//      as it looks;
// each only when its ...Unlock switch is on. A face whose condition holds is collected for good and
// shows its picture in full colour with its emoticon; any other face shows the dimmed "Locked" picture
// and no emoticon. Conditions met while the panel is closed count the next time it opens.
class LennyFace : public platform::Component {
  public:
    platform::Image* actualImage = nullptr;
    double cashIdle = 0;  // threshold on actualCashIdleGain
    bool cashIdleGainUnlock = false;
    double clickAttention = 0;  // threshold on actualAttentionClickGain
    bool clickAttentionGainUnlock = false;
    double idleAttention = 0;  // threshold on actualAttenionIdleGain
    bool idleAttentionGainUnlock = false;
    double idleBoost = 0;  // threshold on idleAttentionBooster
    bool idleBoostUnlock = false;
    // The collected picture; the locked one is this name followed by "Locked".
    std::string imageColor;
    // The text that tells what the face needs.
    std::string informationKey;
    platform::Button* informationShow = nullptr;
    platform::Text* lenny = nullptr;  // shows the emoticon
    int32_t lennyIndex = 0;           // into lennyUnlock (0..99) and GameManagear::lennyFaces
    int32_t otherIdUnlock = 0;
    bool otherUnlock = false;
    int32_t workDone = 0;  // threshold on workProgress[workIndex]
    bool workDoneUnlock = false;
    int32_t workIndex = 0;  // into workProgress, 0..24

    void OnEnable() override;

    // For the tile's button: what the face needs (or, for a collected face with a special condition,
    // its LennyUnlockedRequiments text) in the information panel; a face still to collect whose condition
    // counts attention per click or per second adds that gain before the boosters as it stands now.
    void ShowUnlockInformation();

    // Collected in the saved record.
    bool IsCollected() const;
    // The special conditions the tiles know (otherIdUnlock):
    //   0 more than 9 quiz answers, or the English table is loaded (the quiz is offered only in Polish);
    //   1 at least 14 decisions; 2 at least 3 risky actions; 3 at least one prestige; 4 rank 3 or more;
    //   5 at least 1000 counted clicks.
    static bool IsKnownSpecialCondition(int32_t id) { return id >= 0 && id <= 5; }
    static constexpr int32_t kFaceSlots = 100;    // length of lennyUnlock
    static constexpr uint8_t kLockedAlpha = 168;  // of 255

  private:
    void Evaluate();
    bool SpecialConditionHolds() const;
    void ShowLenny();
    void LockLenny();
};
