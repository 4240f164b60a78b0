#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

namespace platform {

// Keeps an object to the edges of the screen when the screen is not 16:9 or shows only the middle of the
// canvas (a phone): a wider one moves it out
// to the side it stands on, a taller one up or down, and the safe-area insets of a notched phone move
// it in again (Scene::screenSafe). It is placed as built on a 16:9 screen without insets. For a child
// of a canvas (its position is in canvas pixels from the centre) or a world object at the centre,
// whose position nothing else sets after it is built (the short notice, which places itself, has none).
class ScreenEdge : public Component {
  public:
    // Which edges it keeps to: x -1 the left, 1 the right; y -1 the bottom, 1 the top; 0 none.
    Vec2 edge{0, 0};
    // Stretches with the screen (a background of the world drawn 1920x1080 on a 16:9 one): wider on a
    // wider screen, taller on a taller one, so no shape shows bars.
    bool fillScreen = false;
    // Keeps a panel whole instead (edge is then unused): where the screen shows less of the canvas than
    // the panel needs (a phone shows only the middle 1334x750 or so), it moves in from the edge it would
    // cross, and one larger than the room is drawn smaller to fit it (its Animator grows it to that
    // scale instead of 1). The room is the safe area under topLimit, the highest its top edge goes in
    // canvas pixels on the 16:9 canvas, which keeps to the top of the screen as the HUD does. A panel
    // that fits where it was built stays there.
    bool keepWhole = false;
    float topLimit = kCanvasHeight / 2;

    // How far an object keeping to those edges moves from where it was built, on the scene's screen.
    static Vec2 Offset(const Scene& scene, Vec2 edge);

    void Awake() override;
    void OnEnable() override { Apply(); }
    void Update() override { Apply(); }

  private:
    void Apply();
    void FitInside();
    Vec3 builtPosition_{};
    Vec3 builtScale_{1, 1, 1};
};

}  // namespace platform
