#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Text.h"

class GuiHandle;

// A short line of feedback (under the counters, or where the panel on top keeps room for it, so it never
// covers a panel's title or buttons) ("Bought!", "Copied!", "Opening in your browser…") that
// goes away by itself after a few seconds of real time. It takes no presses and does not
// count as an open panel, so the game goes on under it. A new notice replaces the one shown.
class ShortNotice : public platform::Component {
  public:
    static ShortNotice* Instance;

    platform::GameObject* plate = nullptr;  // shown while a notice is up
    platform::Text* label = nullptr;
    double showSeconds = 2.5;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Shows the text: over the place the panel on top keeps for notices, else in the notice's own place.
    void Show(const std::string& text);
    // Shows text on the scene's notice, if there is one.
    static void Post(const std::string& text);

  private:
    void Place();

    double hideAt_ = 0;
    GuiHandle* shownOver_ = nullptr;  // the panel on top when it was shown
    platform::Vec3 homePosition_;
    platform::Vec2 homeSize_, homeLabelSize_;
};
