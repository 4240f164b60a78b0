#pragma once

#include "platform/Component.h"
#include "platform/ScrollRect.h"

// On an indicator that shows now and then above a scrolling list: while it is shown the list's top
// edge sits `room` canvas pixels lower, below it; while it is hidden the list reaches up into its
// place, so no empty band stays above the first row. The list's bottom edge stays put, its rows keep
// hanging from its top edge, and its scroll stays within its new reach. Build the list at its hidden
// size: the indicator starts hidden, and its first showing moves the list down.
class PushesListDown : public platform::Component {
  public:
    platform::ScrollRect* list = nullptr;
    float room = 0;

    void OnEnable() override;
    void OnDisable() override;

  private:
    void MoveTop(float down);
};
