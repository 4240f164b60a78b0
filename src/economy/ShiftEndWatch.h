#pragma once

#include "platform/Component.h"
#include "shell/FeedbackCue.h"

// Tells the player when a work period is over, wherever they are in the game: once, in the first frame
// after its deadline, also for a period that ended while the game was closed.
class ShiftEndWatch : public platform::Component {
  public:
    FeedbackCue* cue = nullptr;

    void Start() override;
    void Update() override;

  private:
    bool Working() const;
    bool wasWorking_ = false;
};
