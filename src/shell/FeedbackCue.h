#pragma once

#include <string>

#include "platform/Component.h"

// The answer to something the player did (a purchase, a claimed prize, a copied save, a finished shift):
// a short sound from the sound source on its object, at the effects volume, and a short notice with the
// text of noticeKey; with vibrateMilliseconds, also a short vibration (see Vibration).
class FeedbackCue : public platform::Component {
  public:
    std::string noticeKey;
    int vibrateMilliseconds = 0;

    void Play();
};
