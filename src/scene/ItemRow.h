#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Text.h"

// One row of an item list (the shop, the courses, the jobs, the risky actions), in the columns every
// list shares, measured from the row's own edges so that wider and taller rows keep the same margins:
//
//   [picture] [bold name ..................] [middle values] [action button] (i)
//             [detail line: icons and values, as far as the row's right end if it needs]
//
// The name, the middle column and the buttons hang from the row's top edge, the detail line stands on
// its bottom edge; a row tall enough for both (the button's 100 and a line's 48, with the margins) lets
// a long detail run under the buttons. The name takes the room the middle column, the action and the
// detail line leave it. The middle column fills from the action button leftwards, the detail line from
// the text column's left edge rightwards. Each part is
// named prefix + part + suffix ("Study" "Buy" "3" gives "StudyBuy3", "ShopItem3" "Open" "" gives
// "ShopItem3Open"): the names scripts and tests know.
class ItemRow {
  public:
    ItemRow(platform::GameObject& row, std::string prefix, std::string suffix);

    std::string Name(const std::string& part) const { return prefix + part + suffix; }

    // The item's picture at the left end.
    platform::Image& Picture(const std::string& part, const std::string& art);
    // The item's bold name above the detail line, looked up by key; a long one takes two lines.
    platform::Text& Title(const std::string& part, const std::string& key);
    // The next value on the line under the name, width wide; a lineHeight above 48 makes room for more
    // lines, growing upwards (the name gives up the room).
    platform::Text& DetailText(const std::string& part, float width, int fontSize,
                               const std::string& key = "", float lineHeight = 48);
    // The next small icon on the line under the name.
    platform::Image& DetailIcon(const std::string& part, const std::string& art);
    // The next value of the middle column, left of what is already there.
    platform::Text& MiddleText(const std::string& part, float width, int fontSize,
                               platform::TextAnchor alignment = platform::TextAnchor::MiddleLeft);
    // The next icon of the middle column, left of what is already there.
    platform::Image& MiddleIcon(const std::string& part, const std::string& art);
    // A line over the middle column's pieces, as wide as they are together; they move down under it.
    // Build it after them.
    platform::Text& MiddleCaption(const std::string& part, int fontSize,
                                  platform::TextAnchor alignment = platform::TextAnchor::MiddleCenter);
    // Room of width for a piece of the middle column of the screen's own (a switch), left of what is
    // already there: its centre.
    platform::Vec2 MiddlePlace(float width);
    // How wide the detail line can still grow, up to the row's right end.
    float DetailRoom() const;

    // The action button, left of the details button, with a bold caption (named after the button +
    // "Label") showing key, or, for an empty key, what the item writes into it. Build it before the
    // middle column.
    struct Action {
        platform::Button& button;
        platform::Text& caption;
    };
    Action ActionButton(const std::string& part, float width, const std::string& key,
                        const std::string& picture = "button");
    // The round details button at the right end.
    platform::Button& Details(const std::string& part, std::function<void()> onPress);

  private:
    void FitTitle();

    platform::GameObject& row;
    std::string prefix, suffix;
    float left, right;  // the row's edges, from its centre
    float bottom;       // where the detail line stands
    float upperY;       // the middle of the buttons and the middle column
    float detailX;      // where the next piece of the detail line begins
    float detailTop;    // how high the detail line reaches
    float middleX;      // where the middle column (or the action button) begins, from the left
    bool middleStarted = false;
    std::vector<platform::GameObject*> middle;  // the middle column's pieces
    platform::Text* title = nullptr;
};
