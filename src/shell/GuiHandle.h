#pragma once

#include "platform/Component.h"

// On every panel: keeps the panel guard in step with the open panels, plays the opening animation when
// panel animations are on, and closes the panel on the back key when backButtonDisable is set. One press
// of the back key closes one panel: the one opened last, as a phone closes the screen on top.
class GuiHandle : public platform::Component {
  public:
    bool backButtonDisable = false;
    // Where a short notice shows while this panel is on top (over its hint, say): a place that hides
    // none of its title and buttons. nullptr: the notice's own place.
    platform::GameObject* noticePlace = nullptr;

    // The panel opened last that is still open in this scene, or nullptr.
    static GuiHandle* Topmost(const platform::Scene& scene);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    // For buttons: the panel is open exactly when no panel is open.
    void DisbaleOrEnable();

  private:
    bool IsTopmostClosable() const;
};
