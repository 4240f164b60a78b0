#include "platform/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace platform {

float ScrollRect::maxScroll() const {
    return std::max(0.0f, contentHeight - gameObject().transform.size.y);
}

void ScrollRect::ScrollBy(float pixels) {
    float next = std::clamp(scroll_ + pixels, 0.0f, maxScroll());
    float moved = next - scroll_;
    if (moved == 0) return;
    scroll_ = next;
    if (content) content->transform.position.y += moved;
    Moved();
}

void ScrollRect::Moved() {
    lastMoved_ = engine().time().unscaledTime;
    PlaceIndicator();
}

void ScrollRect::BeginDrag() {
    Stop();
    dragging_ = true;
    letGo_ = false;
    dragged_ = 0;
    samples_[0] = {engine().time().unscaledTime, 0};
    sampleCount_ = nextSample_ = 1;
}

void ScrollRect::DragBy(float pixels) {
    if (!dragging_) return;
    dragged_ += pixels;
    ScrollBy(pixels);
}

void ScrollRect::EndDrag() {
    if (!dragging_) return;
    dragging_ = false;
    letGo_ = true;
}

void ScrollRect::ScrollRows(float rows) {
    Stop();
    ScrollBy(rows * rowHeight);
}

void ScrollRect::Stop() {
    speed_ = 0;
    letGo_ = false;
}

void ScrollRect::Update() {
    const Time& time = engine().time();
    if (dragging_ || letGo_) {
        // One sample a frame of where the finger has taken the list, so the speed is measured over
        // real frame times even when several moves arrive between two frames.
        samples_[nextSample_] = {time.unscaledTime, dragged_};
        nextSample_ = (nextSample_ + 1) % 16;
        sampleCount_ = std::min(sampleCount_ + 1, 16);
    }
    if (letGo_) {
        letGo_ = false;
        speed_ = FingerSpeed();
    } else if (speed_ != 0) {
        const float before = scroll_;
        ScrollBy(speed_ * static_cast<float>(time.unscaledDeltaTime));
        // The ends stop it firmly; friction slows it down.
        if (scroll_ == before && time.unscaledDeltaTime > 0) speed_ = 0;
        speed_ *= static_cast<float>(std::exp(-deceleration * time.unscaledDeltaTime));
        if (std::abs(speed_) < kMinCoastSpeed) speed_ = 0;
    }
    if (indicator) {
        const bool show = maxScroll() > 0 && lastMoved_ >= 0 &&
                          (dragging_ || speed_ != 0 || time.unscaledTime - lastMoved_ < kIndicatorLingerSeconds);
        if (indicator->activeSelf() != show) indicator->SetActive(show);
    }
}

float ScrollRect::FingerSpeed() const {
    auto sample = [this](int back) -> const Sample& { return samples_[(nextSample_ + 15 - back) % 16]; };
    if (sampleCount_ < 2) return 0;
    const Sample& last = sample(0);
    // A finger that held still for a moment before it lifted leaves the list where it is.
    int still = 0;
    while (still + 1 < sampleCount_ && sample(still + 1).dragged == last.dragged) ++still;
    if (last.time - sample(still).time > kStillSeconds) return 0;
    // Its speed over its last moments: from the oldest sample in the window (at least the one before
    // the last) to the last.
    int from = 1;
    while (from + 1 < sampleCount_ && last.time - sample(from + 1).time <= kFlickWindowSeconds) ++from;
    const double seconds = last.time - sample(from).time;
    if (seconds <= 0) return 0;
    const float speed = static_cast<float>((last.dragged - sample(from).dragged) / seconds);
    return std::abs(speed) >= kMinCoastSpeed ? std::clamp(speed, -kMaxCoastSpeed, kMaxCoastSpeed) : 0;
}

void ScrollRect::PlaceIndicator() {
    if (!indicator || maxScroll() <= 0) return;
    const Vec2 size = gameObject().transform.size;
    const float track = size.y - 2 * kIndicatorInset;
    const float height = std::clamp(track * size.y / contentHeight, kIndicatorMinHeight, track);
    const float top = size.y / 2 - kIndicatorInset - (track - height) * scroll_ / maxScroll();
    indicator->transform.size = {kIndicatorWidth, height};
    indicator->transform.position = {size.x / 2 - kIndicatorInset - kIndicatorWidth / 2, top - height / 2, 0};
}

}  // namespace platform
