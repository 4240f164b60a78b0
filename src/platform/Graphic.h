#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

namespace platform {

// Something drawn on the canvas with a colour. Its shown opacity is color.a times the renderer alpha,
// which CrossFadeAlpha moves over time.
class Graphic : public Component {
  public:
    Color color;
    // Presses on a raycast target stop here (and do not reach what is behind).
    bool raycastTarget = true;

    float canvasAlpha() const { return canvasAlpha_; }
    // Sets the renderer alpha at once (stops a cross-fade).
    void SetAlpha(float alpha);
    // Fades the renderer alpha to alpha over duration seconds, of real time if ignoreTimeScale.
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    bool isFading() const { return fading_; }

    void Update() override;

  private:
    float canvasAlpha_ = 1;
    bool fading_ = false;
    float from_ = 1, to_ = 1;
    double startTime_ = 0, duration_ = 0;
    bool realTime_ = false;
};

}  // namespace platform
