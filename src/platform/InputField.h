#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/Component.h"

namespace platform {

// A one-line text entry (UTF-8). The front end focuses it on a press and feeds typed text.
class InputField : public Component {
  public:
    static constexpr ComponentKind kKind = ComponentKind::InputField;
    bool interactable = true;
    // Most characters (code points) kept; 0 = no limit.
    int characterLimit = 0;
    std::string placeholder;
    const std::string& text() const { return text_; }
    // Replaces the text (cut to the limit) and tells the value listeners.
    void SetText(const std::string& text);
    // Adds typed text at the end; Backspace removes the last character.
    void Type(const std::string& typed);
    void Backspace();
    // The player finished editing (Enter or focus lost).
    void EndEdit();
    bool focused = false;
    std::vector<std::function<void(const std::string&)>> onValueChanged;
    std::vector<std::function<void(const std::string&)>> onEndEdit;

  private:
    std::string text_;
};

}  // namespace platform
