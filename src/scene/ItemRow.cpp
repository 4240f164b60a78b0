#include "scene/ItemRow.h"

#include <algorithm>

#include "scene/UiFactory.h"

using namespace platform;

namespace {

// The columns, in canvas pixels from the row's edges.
constexpr float kPictureCentre = 64, kPictureSize = 112;
constexpr float kTextLeft = 135;  // the name and the detail line begin here
constexpr float kDetailsCentre = 60, kDetailsSize = 80;
constexpr float kActionRight = 115;  // the action button ends here, left of the details button
constexpr float kActionHeight = 100;
constexpr float kLowerLineY = -32;
constexpr float kLowerLineTop = -6;  // no detail line reaches higher, whatever its height
// The name has the room from just under the row's top edge down to the detail line, two lines at
// kTitleSize: a long name breaks into a second line instead of shrinking, so every row reads alike.
constexpr int kTitleSize = 32;
constexpr float kTitleTopMargin = 3;
constexpr float kIconSize = 44, kMiddleIconSize = 52, kMiddleHeight = 56;
constexpr float kGap = 8;         // between the pieces of a line or of the middle column
constexpr float kColumnGap = 20;  // between the name, the middle column and the action button

}  // namespace

ItemRow::ItemRow(GameObject& row, std::string prefix, std::string suffix)
    : row(row),
      prefix(std::move(prefix)),
      suffix(std::move(suffix)),
      left(-row.transform.size.x / 2),
      right(row.transform.size.x / 2),
      detailX(left + kTextLeft),
      middleX(right - kActionRight) {}

Image& ItemRow::Picture(const std::string& part, const std::string& art) {
    return UiFactory::Picture(row, Name(part), {left + kPictureCentre, 0}, {kPictureSize, kPictureSize}, art);
}

Text& ItemRow::Title(const std::string& part, const std::string& key) {
    const float top = row.transform.size.y / 2 - kTitleTopMargin;
    title = &UiFactory::Label(row, Name(part), {0, (top + kLowerLineTop) / 2}, {0, top - kLowerLineTop},
                              kTitleSize, key, TextAnchor::MiddleLeft);
    title->bold = true;
    title->bestFit = false;
    FitTitle();
    return *title;
}

void ItemRow::FitTitle() {
    if (!title) return;
    const float titleLeft = left + kTextLeft, titleRight = middleX - kColumnGap;
    Transform& t = title->gameObject().transform;
    t.size.x = titleRight - titleLeft;
    t.position.x = (titleLeft + titleRight) / 2;
}

Text& ItemRow::DetailText(const std::string& part, float width, int fontSize, const std::string& key,
                          float lineHeight) {
    // A taller detail (two lines of small text) grows downwards, leaving the name its room.
    const float y = std::min(kLowerLineY, kLowerLineTop - lineHeight / 2);
    Text& text = UiFactory::Label(row, Name(part), {detailX + width / 2, y}, {width, lineHeight}, fontSize,
                                  key, TextAnchor::MiddleLeft);
    detailX += width + kGap;
    return text;
}

Image& ItemRow::DetailIcon(const std::string& part, const std::string& art) {
    Image& icon = UiFactory::Picture(row, Name(part), {detailX + kIconSize / 2, kLowerLineY},
                                     {kIconSize, kIconSize}, art);
    detailX += kIconSize + kGap;
    return icon;
}

Text& ItemRow::MiddleText(const std::string& part, float width, int fontSize, TextAnchor alignment) {
    middleX -= (middleStarted ? kGap : kColumnGap) + width;
    middleStarted = true;
    Text& text = UiFactory::Label(row, Name(part), {middleX + width / 2, 0}, {width, kMiddleHeight}, fontSize,
                                  "", alignment);
    FitTitle();
    return text;
}

Image& ItemRow::MiddleIcon(const std::string& part, const std::string& art) {
    middleX -= (middleStarted ? kGap : kColumnGap) + kMiddleIconSize;
    middleStarted = true;
    Image& icon = UiFactory::Picture(row, Name(part), {middleX + kMiddleIconSize / 2, 0},
                                     {kMiddleIconSize, kMiddleIconSize}, art);
    FitTitle();
    return icon;
}

ItemRow::Action ItemRow::ActionButton(const std::string& part, float width, const std::string& key,
                                      const std::string& picture) {
    const float end = right - kActionRight;
    Button& button =
        UiFactory::TextButton(row, Name(part), {end - width / 2, 0}, {width, kActionHeight}, "", picture);
    Text& caption = UiFactory::Label(button.gameObject(), Name(part) + "Label", {0, 0},
                                     {width - 24, kActionHeight - 12}, 36, key, TextAnchor::MiddleCenter,
                                     picture == "button" ? UiFactory::Ink() : UiFactory::Light());
    caption.bold = true;
    middleX = end - width;
    FitTitle();
    return {button, caption};
}

Button& ItemRow::Details(const std::string& part, std::function<void()> onPress) {
    Button& button = UiFactory::IconButton(row, Name(part), {right - kDetailsCentre, 0},
                                           {kDetailsSize, kDetailsSize}, "iconInfo");
    button.AddListener(std::move(onPress));
    return button;
}
