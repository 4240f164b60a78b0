#include "scene/ItemRow.h"

#include <algorithm>

#include "scene/UiFactory.h"

using namespace platform;

namespace {

// The columns, in canvas pixels from the row's edges.
constexpr float kMargin = 8;  // from the row's top and bottom edges
constexpr float kPictureCentre = 72, kPictureSize = 120;
constexpr float kTextLeft = 146;  // the name and the detail line begin here
constexpr float kEndMargin = 12;  // the details button and a detail line reaching the right end stop here
constexpr float kDetailsSize = 88;
constexpr float kActionRight = kEndMargin + kDetailsSize + 12;  // the action button ends here
constexpr float kActionHeight = 100;
// The detail line runs along the row's bottom edge; a taller piece grows upwards from there.
constexpr float kLineHeight = 48;
// The name has the room from the row's top margin down to the detail line: a long name breaks into a
// second line instead of shrinking, so every row reads alike.
constexpr int kTitleSize = 32;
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
      bottom(-row.transform.size.y / 2 + kMargin),
      upperY(row.transform.size.y / 2 - kMargin - kActionHeight / 2),
      detailX(left + kTextLeft),
      detailTop(bottom + kLineHeight),
      middleX(right - kActionRight) {}

float ItemRow::DetailRoom() const {
    return right - kEndMargin - detailX;
}

Image& ItemRow::Picture(const std::string& part, const std::string& art) {
    return UiFactory::Picture(row, Name(part), {left + kPictureCentre, 0}, {kPictureSize, kPictureSize}, art);
}

Text& ItemRow::Title(const std::string& part, const std::string& key) {
    title = &UiFactory::Label(row, Name(part), {0, 0}, {0, 0}, kTitleSize, key, TextAnchor::MiddleLeft);
    title->bold = true;
    title->bestFit = false;
    FitTitle();
    return *title;
}

void ItemRow::FitTitle() {
    if (!title) return;
    const float titleLeft = left + kTextLeft, titleRight = middleX - kColumnGap;
    const float top = row.transform.size.y / 2 - kMargin, titleBottom = detailTop + kGap / 2;
    Transform& t = title->gameObject().transform;
    t.size = {titleRight - titleLeft, top - titleBottom};
    t.position.x = (titleLeft + titleRight) / 2;
    t.position.y = (top + titleBottom) / 2;
}

Text& ItemRow::DetailText(const std::string& part, float width, int fontSize, const std::string& key,
                          float lineHeight) {
    // A detail of more lines is a description: it keeps the size of a body text.
    Text& text =
        UiFactory::Readable(UiFactory::Label(row, Name(part), {detailX + width / 2, bottom + lineHeight / 2},
                                             {width, lineHeight}, fontSize, key, TextAnchor::MiddleLeft),
                            lineHeight > kLineHeight ? UiFactory::kBodyText : UiFactory::kSmallestText);
    detailX += width + kGap;
    detailTop = std::max(detailTop, bottom + lineHeight);
    FitTitle();
    return text;
}

Image& ItemRow::DetailIcon(const std::string& part, const std::string& art) {
    Image& icon = UiFactory::Picture(row, Name(part), {detailX + kIconSize / 2, bottom + kLineHeight / 2},
                                     {kIconSize, kIconSize}, art);
    detailX += kIconSize + kGap;
    return icon;
}

Vec2 ItemRow::MiddlePlace(float width) {
    middleX -= (middleStarted ? kGap : kColumnGap) + width;
    middleStarted = true;
    FitTitle();
    return {middleX + width / 2, upperY};
}

Text& ItemRow::MiddleText(const std::string& part, float width, int fontSize, TextAnchor alignment) {
    Text& text = UiFactory::Readable(UiFactory::Label(row, Name(part), MiddlePlace(width),
                                                      {width, kMiddleHeight}, fontSize, "", alignment));
    middle.push_back(&text.gameObject());
    return text;
}

Image& ItemRow::MiddleIcon(const std::string& part, const std::string& art) {
    Image& icon = UiFactory::Picture(row, Name(part), MiddlePlace(kMiddleIconSize),
                                     {kMiddleIconSize, kMiddleIconSize}, art);
    middle.push_back(&icon.gameObject());
    return icon;
}

Text& ItemRow::MiddleCaption(const std::string& part, int fontSize, TextAnchor alignment) {
    // The pieces keep to the lower part of the button's height, the caption to the upper.
    constexpr float kCaptionHeight = 40, kPieceDrop = kActionHeight / 2 - kMiddleHeight / 2;
    float pieceLeft = right, pieceRight = left;
    for (GameObject* piece : middle) {
        Transform& t = piece->transform;
        t.position.y = upperY - kPieceDrop;
        pieceLeft = std::min(pieceLeft, t.position.x - t.size.x / 2);
        pieceRight = std::max(pieceRight, t.position.x + t.size.x / 2);
    }
    return UiFactory::Readable(UiFactory::Label(
        row, Name(part), {(pieceLeft + pieceRight) / 2, upperY + kActionHeight / 2 - kCaptionHeight / 2},
        {pieceRight - pieceLeft, kCaptionHeight}, fontSize, "", alignment));
}

ItemRow::Action ItemRow::ActionButton(const std::string& part, float width, const std::string& key,
                                      const std::string& picture) {
    const float end = right - kActionRight;
    Button& button = UiFactory::TextButton(row, Name(part), {end - width / 2, upperY}, {width, kActionHeight},
                                           "", picture);
    Text& caption = UiFactory::Readable(UiFactory::Label(
        button.gameObject(), Name(part) + "Label", {0, 0}, {width - 24, kActionHeight - 12}, 36, key,
        TextAnchor::MiddleCenter, picture == "button" ? UiFactory::Ink() : UiFactory::Light()));
    caption.bold = true;
    middleX = end - width;
    FitTitle();
    return {button, caption};
}

Button& ItemRow::Details(const std::string& part, std::function<void()> onPress) {
    Button& button = UiFactory::IconButton(row, Name(part), {right - kEndMargin - kDetailsSize / 2, upperY},
                                           {kDetailsSize, kDetailsSize}, "iconInfo");
    button.AddListener(std::move(onPress));
    return button;
}
