#pragma once

#include <optional>
#include <string>

#include "frontend/Layout.h"

namespace platform {
class GameObject;
class Scene;
}  // namespace platform

namespace app {

// Where a named object of the game is on the screen, so that tools and tests press it where a player
// would without knowing the layout: the page's AS.locate and the scripts' `locate` both ask here.
struct ControlPlace {
    struct Box {
        float x = 0, y = 0, w = 0, h = 0;  // output pixels, from the top left
    };
    Box box;                   // where it is drawn
    bool on = true;            // it takes presses now (a button, switch or field that is interactable)
    std::optional<Box> press;  // a control: where a finger reaches it, which on a touch screen may be more

    // Where an object is drawn: a world object by its collider, through the main camera; a control by
    // its rectangle on the canvas.
    static Box OutputBox(const platform::Scene& scene, const Layout& layout,
                         const platform::GameObject& object);
    // The first active object of that name (as scripts find them), or nothing.
    static std::optional<ControlPlace> Find(const platform::Scene& scene, const Layout& layout,
                                            const std::string& name);
};

}  // namespace app
