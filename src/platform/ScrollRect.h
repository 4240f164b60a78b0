#pragma once

#include "platform/Component.h"

namespace platform {

class GameObject;

// A vertical scrolling area: its rectangle clips its content, a child whose height is contentHeight
// (canvas pixels). Scrolling moves the content up; presses outside the rectangle never reach it.
//
// It moves as a phone's list does: a finger drags it (BeginDrag, DragBy, EndDrag); let go while moving,
// it coasts on at the finger's speed and slows down by itself, and it stops firmly at either end. While
// it moves, its indicator (a thin bar at its right edge, a plain picture the painters draw like any
// other) shows how far down the list is, and goes a moment after it stops. A wheel notch is one row.
class ScrollRect : public Component {
  public:
    static constexpr ComponentKind kKind = ComponentKind::ScrollRect;
    GameObject* content = nullptr;
    float contentHeight = 0;
    // Canvas pixels one wheel notch moves: a row of the list with its gap.
    float rowHeight = 90;
    // A child of the area's object, hidden while the list is still; nullptr: none.
    GameObject* indicator = nullptr;
    // How fast coasting slows: the speed falls by e every 1/deceleration seconds.
    float deceleration = 2.5f;

    // Slower than this (canvas pixels a second) a flick does not coast and coasting stops.
    static constexpr float kMinCoastSpeed = 60;
    static constexpr float kMaxCoastSpeed = 9000;
    // Only the finger's last moments count for its speed: a finger that held still before lifting
    // lets the list stop where it is.
    static constexpr double kFlickWindowSeconds = 0.1;
    static constexpr double kStillSeconds = 0.05;
    // The indicator stays this long after the list stopped.
    static constexpr double kIndicatorLingerSeconds = 0.6;
    static constexpr float kIndicatorWidth = 8, kIndicatorMinHeight = 48, kIndicatorInset = 6;

    // Pixels scrolled from the top, 0..max(0, contentHeight - own height).
    float scroll() const { return scroll_; }
    // Moves the list at once, within its ends (coasting goes on).
    void ScrollBy(float pixels);
    void ScrollToTop() {
        Stop();
        ScrollBy(-scroll_);
    }
    float maxScroll() const;

    // A finger takes the list (stopping it if it coasts), moves it by pixels (canvas y up: positive
    // scrolls down the list), and lets go.
    void BeginDrag();
    void DragBy(float pixels);
    void EndDrag();
    // Wheel notches, as rows (positive scrolls down the list).
    void ScrollRows(float rows);
    // Stops coasting at once.
    void Stop();

    bool dragging() const { return dragging_; }
    bool coasting() const { return speed_ != 0; }
    // Canvas pixels a second of the coasting (positive: down the list).
    float speed() const { return speed_; }

    void Update() override;

  private:
    void Moved();
    void PlaceIndicator();
    float FingerSpeed() const;

    float scroll_ = 0;
    bool dragging_ = false;
    bool letGo_ = false;  // the finger lifted since the last frame: the next frame starts the coast
    float dragged_ = 0;   // where the finger has taken the list since BeginDrag, unclamped
    struct Sample {
        double time;
        float dragged;
    };
    Sample samples_[16] = {};
    int sampleCount_ = 0, nextSample_ = 0;
    float speed_ = 0;
    double lastMoved_ = -1;  // unscaled time the list last moved, for the indicator
};

}  // namespace platform
