#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/Component.h"
#include "platform/InputField.h"
#include "platform/Text.h"
#include "state/NumberFormat.h"

// Keeps a label (or a text field's placeholder) in the current language: shows the text of key (between
// prefix and suffix) and looks it up again when the language changes. An amount, when set, follows the
// suffix in the short number form and is written anew when the language or the number notation changes.
class LocalizedText : public platform::Component {
  public:
    std::string key;
    std::string prefix, suffix;
    std::optional<double> amount;
    bool amountIsCash = false;              // "$" in front of the amount
    platform::Text* label = nullptr;        // the Text on the same object when not set
    platform::InputField* field = nullptr;  // or the placeholder of a text field

    void OnEnable() override { Refresh(); }
    void Update() override;
    void Refresh();

  private:
    uint64_t shownTexts_ = 0;  // the revision of the texts last shown
    NumberNotation shownNotation_ = NumberNotation::Suffixes;
};
