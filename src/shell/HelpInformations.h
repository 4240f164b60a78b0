#pragma once

#include <string>

#include "platform/Component.h"

// A help button: shows the help text of its element on the information panel, and one time in 25 a joke
// instead. While a message is on the panel the press leaves it there.
class HelpInformations : public platform::Component {
  public:
    std::string helpKey;

    void ShowHelpPanel();
};
