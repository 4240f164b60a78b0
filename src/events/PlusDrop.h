#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Rigidbody2D.h"
#include "platform/Scene.h"

// A falling plus sign, spawned by clicks from rank 1 on. It falls slowly (gravity scale 0.2) while no panel
// is open; once a panel has stopped it (gravity scale 0), it floats on with the velocity it had and never
// falls again. Pressing it, even with a panel open, pays 125 boosted clicks (without the night
// multiplier), shows the plus-drop tip the first time ever, plays its sound and leaves an effect.
class PlusDrop : public platform::Component {
  public:
    std::string pick;                       // sound played when pressed
    platform::Template pickEffect;          // spawned where the drop was pressed
    platform::Rigidbody2D* plus = nullptr;  // the drop's body; the one on the object when unset
    std::string spawn;                      // sound played when the drop appears

    void Start() override;
    void Update() override;
    void OnPress() override;

    static constexpr float kFallingGravity = 0.2f;
    static constexpr double kClicksWorth = 125;

  private:
    bool collected_ = false;  // pressed: removed at the end of the frame, and paid only once
};
