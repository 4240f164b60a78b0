#pragma once

#include <string>

// The shared message panel (Unlocks::informationPanel with its label Unlocks::information): a new
// message replaces the one shown; only the player closes the panel. Does nothing before Unlocks has
// started or when the scene has no such panel.
class InformationPanel {
  public:
    // Replaces the label's text and shows the panel.
    static void Show(const std::string& text);
};
