/*
 * Assembles interface pieces by hanging child objects on a parent, adding their components and
 * returning the one the caller goes on to adjust. Larger pieces are made from smaller ones: a
 * panel from a picture, a label and an icon button, a feature button from pictures and a caption.
 * The factory keeps no state of its own; a list's height lives in its ScrollRect, and a feature
 * button's place follows from the children already in the bar. So the order of calls sets the
 * order on screen, and HelpButton expects a panel already made by Panel.
 */
#include "scene/UiFactory.h"

#include <algorithm>

#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "shell/ButtonWaitForActivate.h"
#include "shell/GuiHandle.h"
#include "shell/HelpInformations.h"
#include "shell/LocalizedText.h"
#include "shell/ModalShade.h"
#include "shell/SetSFX.h"

using namespace platform;

namespace {

// Half of the 1080 pixel canvas: with the origin in the centre, the bottom edge lies at -540.
constexpr float kCanvasHalfHeight = 540;

GameObject& Child(GameObject& parent, const std::string& name, Vec2 position, Vec2 size) {
    GameObject& o = parent.AddChild(name);
    o.transform.position = {position.x, position.y, 0};
    o.transform.size = size;
    return o;
}

}  // namespace

Image& UiFactory::Picture(GameObject& parent, const std::string& name, Vec2 position, Vec2 size,
                          const std::string& picture, Color color) {
    Image& image = Child(parent, name, position, size).AddComponent<Image>();
    image.picture = picture;
    image.color = color;
    // A picture lets presses through by default; pieces that must catch them, such as a panel's
    // shade or a help icon, switch this back on.
    image.raycastTarget = false;
    return image;
}

Text& UiFactory::Label(GameObject& parent, const std::string& name, Vec2 position, Vec2 size, int fontSize,
                       const std::string& key, TextAnchor alignment, Color color) {
    GameObject& o = Child(parent, name, position, size);
    Text& text = o.AddComponent<Text>();
    text.fontSize = fontSize;
    text.alignment = alignment;
    text.color = color;
    text.bestFit = true;
    // Size 56 may shrink to 28 and size 40 to 24, as half of it would be under kSmallestText. Size
    // 20 stays at 20, because the outer min keeps the limit from exceeding the font size.
    text.minSize = std::min(fontSize, std::max(kSmallestText, fontSize / 2));
    // Without a key no LocalizedText is added, so the label's text is left to the code that fills
    // it.
    if (!key.empty()) {
        auto& localized = o.AddComponent<LocalizedText>();
        localized.key = key;
        localized.label = &text;
    }
    return text;
}

Text& UiFactory::BodyText(GameObject& parent, const std::string& name, Vec2 position, Vec2 size, int fontSize,
                          const std::string& key) {
    return Readable(Label(parent, name, position, size, fontSize, key), kBodyText);
}

Text& UiFactory::Readable(Text& text, int smallest) {
    // The limit never exceeds the label's own size: a label of 20 asked for 24 gets 20. Call this
    // after fontSize is set.
    text.minSize = std::min(text.fontSize, smallest);
    return text;
}

Button& UiFactory::TextButton(GameObject& parent, const std::string& name, Vec2 position, Vec2 size,
                              const std::string& key, const std::string& picture, int fontSize) {
    GameObject& o = Child(parent, name, position, size);
    Image& background = o.AddComponent<Image>();
    background.picture = picture;
    Button& button = o.AddComponent<Button>();
    if (!key.empty()) {
        // The caption keeps 12 pixels free at each side and 6 above and below. Only the plain
        // "button" picture gets dark text; other backgrounds get light text.
        Label(o, name + "Label", {0, 0}, {size.x - 24, size.y - 12}, fontSize, key, TextAnchor::MiddleCenter,
              picture == "button" ? Ink() : Light());
    }
    return button;
}

Button& UiFactory::IconButton(GameObject& parent, const std::string& name, Vec2 position, Vec2 size,
                              const std::string& icon) {
    // The image is added directly rather than through Picture, which would switch off its
    // raycastTarget.
    GameObject& o = Child(parent, name, position, size);
    o.AddComponent<Image>().picture = icon;
    return o.AddComponent<Button>();
}

GameObject& UiFactory::Panel(GameObject& parent, const std::string& name, Vec2 size,
                             const std::string& titleKey) {
    // The dim layer is the panel's sibling, just behind it, shown while the panel is open.
    Image& shade = Picture(parent, name + "Shade", {0, 0}, {4000, 3000}, "", {0, 0, 0, 0.45f});
    // Catches presses beside the panel, so that they don't reach what lies behind it.
    shade.raycastTarget = true;
    shade.gameObject().SetActive(false);
    // Between the top limit of 420 and the bottom edge at -540 there are 960 pixels, centred on
    // -60, so panels up to that height sit at -60. Beyond it the bottom edge decides: a height of
    // 1000 gives -40.
    const float y =
        std::max(-kCanvasHalfHeight + size.y / 2, std::min(kPanelCentreY, kPanelTopLimit - size.y / 2));
    GameObject& panel = Child(parent, name, {0, y}, size);
    panel.tag = "panel";
    Image& background = panel.AddComponent<Image>();
    background.picture = "panel";
    panel.AddComponent<Animator>();
    GuiHandle& handle = panel.AddComponent<GuiHandle>();
    handle.backButtonDisable = true;
    // A short notice shows under the panel where every screen has room for it, clear of its title and
    // buttons; a taller panel keeps a place of its own for it (its hint), or the notice keeps to its own.
    const float roomBelow = y - size.y / 2 + kSmallestView.y / 2;
    // With the panel at -60, a height of 360 leaves -60 - 180 + 375 = 135 pixels, enough for the
    // 128 needed; a height of 620 leaves 5 and gets no place.
    if (roomBelow >= kNoticeHeight + 16) {
        GameObject& below = Child(panel, name + "NoticePlace",
                                  {0, -size.y / 2 - roomBelow / 2}, {std::min(size.x, 1100.0f), kNoticeHeight});
        handle.noticePlace = &below;
    }
    panel.AddComponent<ModalShade>().shade = &shade.gameObject();
    // A soft pop as it opens, at the effects volume.
    panel.AddComponent<AudioSource>().clip = "pop";
    panel.AddComponent<SetSFX>().PlayOnStart = true;
    if (!titleKey.empty()) {
        // The title stays 130 pixels away from each side, just clear of the close button, which
        // reaches 118 pixels in from the right edge.
        Label(panel, name + "Title", {0, size.y / 2 - 70}, {size.x - 260, 90}, 56, titleKey);
    }
    Button& close =
        IconButton(panel, name + "Close", {size.x / 2 - 70, size.y / 2 - 70}, {96, 96}, "iconClose");
    close.AddListener([&panel] { panel.SetActive(false); });
    // Hidden only after its own parts are in place; callers add their content to the hidden panel.
    panel.SetActive(false);
    return panel;
}

void UiFactory::HoldBackOnOpen(GameObject& panel, std::initializer_list<Button*> buttons) {
    for (Button* button : buttons) {
        // Null entries are skipped, so a caller can pass a button that may not exist. Each button
        // gets its own wait component on the panel.
        if (!button) continue;
        auto& wait = panel.AddComponent<ButtonWaitForActivate>();
        wait.click = button;
        wait.waitTime = kHoldBackSeconds;
        wait.quietTime = kQuietSeconds;
    }
}

ScrollRect& UiFactory::ScrollList(GameObject& parent, const std::string& name, Vec2 position, Vec2 size) {
    GameObject& area = Child(parent, name, position, size);
    ScrollRect& list = area.AddComponent<ScrollRect>();
    // Content hangs from the top edge of the area and grows downwards.
    GameObject& content = Child(area, name + "Content", {0, size.y / 2}, {size.x, 0});
    list.content = &content;
    // The thin bar that shows while the list moves; the list places it.
    Image& indicator = Picture(area, name + "Indicator", {0, 0}, {0, 0}, "", {0.12f, 0.12f, 0.18f, 0.45f});
    indicator.cornerRadius = ScrollRect::kIndicatorWidth / 2;
    indicator.gameObject().SetActive(false);
    list.indicator = &indicator.gameObject();
    return list;
}

GameObject& UiFactory::AddRow(ScrollRect& list, const std::string& name, float rowHeight, float spacing) {
    GameObject& content = *list.content;
    // Spacing goes between rows, not before the first or after the last. With rows of 194 and
    // spacing 16, the first is centred at -97 and the second starts at 210, is centred at -307 and
    // brings the height to 404.
    float top = list.contentHeight + (list.contentHeight > 0 ? spacing : 0);
    GameObject& row =
        Child(content, name, {0, -(top + rowHeight / 2)}, {content.transform.size.x, rowHeight});
    row.AddComponent<Image>().picture = "itemRow";
    row.GetComponent<Image>()->raycastTarget = false;
    list.contentHeight = top + rowHeight;
    list.rowHeight = rowHeight + spacing;  // a wheel notch moves by one row
    content.transform.size.y = list.contentHeight;
    return row;
}

Toggle& UiFactory::Switch(GameObject& parent, const std::string& name, Vec2 position) {
    // Twice as wide as high, 176 by 88, so it meets the least size for a finger.
    GameObject& o = Child(parent, name, position, {2 * kTargetSize, kTargetSize});
    o.AddComponent<Image>().picture = "toggleOff";
    return o.AddComponent<Toggle>();
}

Slider& UiFactory::Bar(GameObject& parent, const std::string& name, Vec2 position, Vec2 size, float minValue,
                       float maxValue) {
    GameObject& o = Child(parent, name, position, size);
    o.AddComponent<Image>().picture = "sliderTrack";
    Slider& slider = o.AddComponent<Slider>();
    slider.minValue = minValue;
    slider.maxValue = maxValue;
    return slider;
}

InputField& UiFactory::Field(GameObject& parent, const std::string& name, Vec2 position, Vec2 size,
                             const std::string& placeholderKey, int characterLimit) {
    GameObject& o = Child(parent, name, position, size);
    o.AddComponent<Image>().picture = "inputField";
    InputField& field = o.AddComponent<InputField>();
    field.characterLimit = characterLimit;
    if (!placeholderKey.empty()) {
        // The translation is tied to the field rather than to a label, as here the key names the
        // placeholder.
        auto& localized = o.AddComponent<LocalizedText>();
        localized.key = placeholderKey;
        localized.field = &field;
    }
    return field;
}

FeedbackCue& UiFactory::Cue(GameObject& parent, const std::string& name, const std::string& clip,
                            const std::string& noticeKey) {
    // Made without position or size, since a cue has nothing to draw. PlayOnStart is left as it
    // is, unlike in Panel, because the cue decides when to sound.
    GameObject& o = parent.AddChild(name);
    o.AddComponent<AudioSource>().clip = clip;
    o.AddComponent<SetSFX>();
    auto& cue = o.AddComponent<FeedbackCue>();
    cue.noticeKey = noticeKey;
    return cue;
}

Button& UiFactory::HelpButton(GameObject& panel, const std::string& helpKey) {
    const Vec2 size = panel.transform.size;
    GameObject& button =
        IconButton(panel, panel.name + "Help", {size.x / 2 - 180, size.y / 2 - 70}, {88, 88}, "iconHelp")
            .gameObject();
    // The title stays centred, so it gives up 240 pixels on both sides; the help button reaches
    // 224 in from the right. A panel without a title skips this.
    if (GameObject* title = panel.Find(panel.name + "Title")) title->transform.size.x = size.x - 480;
    return MakeHelp(button, helpKey);
}

Button& UiFactory::MakeHelp(GameObject& object, const std::string& helpKey) {
    // Pictures made by Picture ignore presses, so a HUD icon would never react without this.
    if (auto* image = object.GetComponent<Image>()) image->raycastTarget = true;
    Button* button = object.GetComponent<Button>();
    // A button already there is reused and keeps its other listeners; help is added to them.
    if (!button) button = &object.AddComponent<Button>();
    auto& help = object.AddComponent<HelpInformations>();
    help.helpKey = helpKey;
    button->AddListener([&help] { help.ShowHelpPanel(); });
    return *button;
}

Button* UiFactory::Rebind(GameObject* object, std::function<void()> onClick) {
    Button* button = object ? object->GetComponent<Button>() : nullptr;
    if (!button) return nullptr;
    // The old listeners must go first, or a press would run both the old action and the new one.
    button->RemoveAllListeners();
    button->AddListener(std::move(onClick));
    return button;
}

Text& UiFactory::Caption(GameObject& parent, const std::string& name, Vec2 top, float width,
                         const std::string& key) {
    // Child positions are centres, so the box is moved down by half its height to hang from top.
    Text& caption = Label(parent, name, {top.x, top.y - kCaptionHeight / 2}, {width, kCaptionHeight},
                          kCaptionSize, key, TextAnchor::UpperCenter, Light());
    caption.bold = true;
    caption.bestFit = false;
    // The outline keeps it readable over the sky as well as over the grass.
    caption.outlineWidth = 3;
    return caption;
}

Button& UiFactory::FeatureButton(GameObject& bar, const std::string& name, const std::string& icon,
                                 const std::string& key, float captionWidth) {
    // Round buttons line up from the left, each with its caption underneath.
    float slot = bar.transform.size.y;
    float circle = slot * 0.75f;
    // Every child of the bar counts as one slot, so anything else put there would shift the
    // buttons after it. In a bar 1720 by 160 the first button is centred at -780 and the next 172
    // further right, at -608.
    float x = -bar.transform.size.x / 2 + slot / 2 + static_cast<float>(bar.children().size()) * (slot + 12);
    GameObject& o = Child(bar, name, {x, 0}, {slot, slot});
    Picture(o, name + "Circle", {0, slot / 2 - circle / 2}, {circle, circle}, "buttonRound");
    Picture(o, name + "Icon", {0, slot / 2 - circle / 2}, {circle * 0.6f, circle * 0.6f}, icon);
    Caption(o, name + "Label", {0, slot / 2 - circle - 2}, captionWidth > 0 ? captionWidth : slot + 8, key);
    Image& hit = o.AddComponent<Image>();  // an invisible area over circle and caption takes the press
    hit.picture = "";
    hit.color = {1, 1, 1, 0};
    return o.AddComponent<Button>();
}
