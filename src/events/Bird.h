#pragma once

#include <string>

#include "events/ScreenVisitor.h"
#include "platform/Scene.h"

// The morning bird: flies to its left at 7 units per second while no panel is open. A press (with no
// panel open) leaves feathers, tells the next bird joke in the information panel, plays its sound,
// counts the joke and stamps today's day, so the next bird comes on another day; then it is gone.
// It gives no attention or cash.
class Bird : public ScreenVisitor {
  public:
    std::string click;            // sound played when pressed
    platform::Template particle;  // spawned where the bird was pressed

    void FixedUpdate() override;
    void OnPress() override;

    static constexpr float kSpeed = 7;  // units per second, to its left
};
