#pragma once

#include <string>

#include "platform/Component.h"

// Fades an interface element in each time its object is enabled, when panel animations are on: the
// element starts at opacity 0.1 and reaches full opacity in 0.8 seconds of real time. nameFade names the
// element: "image" or "text"; any other value leaves it at 0.1.
class Fade : public platform::Component {
  public:
    std::string nameFade;

    void OnEnable() override;
};
