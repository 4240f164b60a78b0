#pragma once

#include <functional>

#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Text.h"

// Marks the chosen one of a row of choice buttons (the language, the number notation): while isSelected
// says so, the button is green with a light caption and a tick; otherwise it is a plain button.
class ChoiceMark : public platform::Component {
  public:
    std::function<bool()> isSelected;
    platform::Image* background = nullptr;
    platform::Text* caption = nullptr;
    platform::GameObject* tick = nullptr;

    void OnEnable() override { Refresh(); }
    void Update() override { Refresh(); }
    void Refresh();
    bool selected() const { return selected_; }

  private:
    bool selected_ = false;
};
