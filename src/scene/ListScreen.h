#pragma once

#include <functional>
#include <string>

#include "platform/GameObject.h"
#include "platform/ScrollRect.h"
#include "scene/SceneContext.h"

// A feature screen that lists a numbered family of content items: a panel with a title, a hint line and
// a scrolling list with one row per item (a few at a time on a phone), opened by a button of the main
// screen's feature bar.
class ListScreen {
  public:
    struct Look {
        std::string panelName;  // registered in the context under this name
        std::string titleKey, hintKey;
        std::string buttonName, buttonIcon, buttonKey;
        float rowHeight = kRowHeight;
    };
    // Every list panel's size, which a phone's screen shows whole under the HUD, and the width of its
    // list; the rows are tall enough for a name, a detail line and a finger's button.
    static constexpr platform::Vec2 kPanelSize{1320, 620};
    static constexpr float kListWidth = 1260, kRowHeight = 170, kRowSpacing = 14;
    // Where the list of a panel without a hint line begins, under the title.
    static constexpr float kListTop = 190;
    // A list panel's scrolling list, from top down to the panel's bottom margin, kListWidth wide.
    static platform::ScrollRect& List(platform::GameObject& panel, const std::string& name, float top);
    // Adds one row for every content object named itemPrefix followed by a number, in file order, and
    // hands each row to fillRow with the object's name.
    static platform::GameObject& Build(
        SceneContext& context, const Look& look, const std::string& itemPrefix,
        const std::function<void(const std::string&, platform::GameObject&)>& fillRow);
};
