#pragma once

#include "platform/Component.h"

// What the bird and the cosmonaut share: they fly at fixed steps along their own axes while no panel is
// open and stand still while one is; a press counts only while no panel is open.
class ScreenVisitor : public platform::Component {
  public:
    // Set on the first moving step, when the one-shot five-second wait starts.
    bool destroyRuning = false;

    // True while any panel is open (the panel guard is above 0).
    static bool PanelOpen();

  protected:
    // True once a press has been taken: the object is removed at the end of the frame, and a second press
    // in the same frame does nothing.
    bool Pressed() const { return pressed_; }
    // Takes the press and removes the object.
    void Leave();
    // One fixed step: moves rightSpeed units per second along the object's own right axis, then upSpeed
    // along its own up axis; nothing while a panel is open.
    void Fly(float rightSpeed, float upSpeed);

  private:
    platform::Routine WaitBeforeLeaving();
    bool pressed_ = false;
};
