#pragma once

#include <functional>
#include <string>

#include "platform/GameObject.h"
#include "scene/SceneContext.h"

// A feature screen that lists a numbered family of content items: a panel with a title, a hint line and
// a scrolling list with one row per item, opened by a button of the main screen's feature bar.
class ListScreen {
  public:
    struct Look {
        std::string panelName;  // registered in the context under this name
        std::string titleKey, hintKey;
        std::string buttonName, buttonIcon, buttonKey;
    };
    // Adds one row for every content object named itemPrefix followed by a number, in file order, and
    // hands each row to fillRow with the object's name.
    static platform::GameObject& Build(
        SceneContext& context, const Look& look, const std::string& itemPrefix,
        const std::function<void(const std::string&, platform::GameObject&)>& fillRow);
};
