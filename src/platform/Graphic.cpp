/*
 * Fades a graphic's alpha in a straight line, one step per Update, measured in game or real time
 * as the fade asked.
 */
#include "platform/Graphic.h"

#include <algorithm>

#include "platform/Engine.h"

namespace platform {

void Graphic::SetAlpha(float alpha) {
    canvasAlpha_ = alpha;
    fading_ = false;
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    if (duration <= 0) {
        SetAlpha(alpha);
        return;
    }
    fading_ = true;
    // Starts from the alpha of the moment, so a fade begun during another does not jump.
    from_ = canvasAlpha_;
    to_ = alpha;
    realTime_ = ignoreTimeScale;
    startTime_ = realTime_ ? engine().time().unscaledTime : engine().time().time;
    duration_ = duration;
}

void Graphic::Update() {
    if (!fading_) return;
    double now = realTime_ ? engine().time().unscaledTime : engine().time().time;
    double t = std::clamp((now - startTime_) / duration_, 0.0, 1.0);
    // From 1 to 0 over 0.5 s, 0.2 s in gives t 0.4 and alpha 0.6.
    canvasAlpha_ = static_cast<float>(from_ + (to_ - from_) * t);
    if (t >= 1.0) fading_ = false;
}

}  // namespace platform
