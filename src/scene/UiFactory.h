#pragma once

#include <functional>
#include <initializer_list>
#include <string>

#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/InputField.h"
#include "platform/ScrollRect.h"
#include "platform/Slider.h"
#include "platform/Text.h"
#include "platform/Toggle.h"
#include "shell/FeedbackCue.h"

// Builds the interface pieces of the game's screens with one look: positions and sizes in canvas pixels
// (1920x1080, centre origin, y up), relative to the parent's centre. Texts given as a locale key stay in
// the current language.
class UiFactory {
  public:
    // A picture (or, with an empty picture name, a plain rectangle in colour).
    static platform::Image& Picture(platform::GameObject& parent, const std::string& name,
                                    platform::Vec2 position, platform::Vec2 size, const std::string& picture,
                                    platform::Color color = {1, 1, 1, 1});
    // A label. With a key the text is looked up (and kept in the current language). Best fit shrinks it
    // to half its size at most, and never below kSmallestText (a label made smaller keeps its size).
    static platform::Text& Label(platform::GameObject& parent, const std::string& name,
                                 platform::Vec2 position, platform::Vec2 size, int fontSize,
                                 const std::string& key = "",
                                 platform::TextAnchor alignment = platform::TextAnchor::MiddleCenter,
                                 platform::Color color = {0.12f, 0.12f, 0.18f, 1});
    // A body text (a message, a description, a question): a centred label that best fit shrinks no
    // smaller than kBodyText.
    static platform::Text& BodyText(platform::GameObject& parent, const std::string& name,
                                    platform::Vec2 position, platform::Vec2 size, int fontSize,
                                    const std::string& key = "");
    // Lets best fit shrink a label no smaller than smallest (or its own size): a text whose length
    // changes (an amount, a name) stays readable on a phone.
    static platform::Text& Readable(platform::Text& text, int smallest = kSmallestText);
    // A button with a picture background and a caption from a locale key (empty: no caption). The caption
    // object is named name + "Label".
    static platform::Button& TextButton(platform::GameObject& parent, const std::string& name,
                                        platform::Vec2 position, platform::Vec2 size, const std::string& key,
                                        const std::string& picture = "button", int fontSize = 40);
    // A round button showing an icon.
    static platform::Button& IconButton(platform::GameObject& parent, const std::string& name,
                                        platform::Vec2 position, platform::Vec2 size,
                                        const std::string& icon);
    // A panel: hidden, in the middle of the room under the HUD (a taller one lowered as far as needed to
    // keep it under the HUD, but never off the bottom of the canvas), with a background, a title from
    // titleKey, a close button (name + "Close", which hides it), a GuiHandle (closes on the back key) and
    // an opening animation. Its content goes in the returned object. A panel of at most kPanelMaxSize
    // is whole on the smallest part of the canvas a screen shows (a phone's).
    static platform::GameObject& Panel(platform::GameObject& parent, const std::string& name,
                                       platform::Vec2 size, const std::string& titleKey);
    // A panel that may open by itself (a message, a decision, a prompt) holds each of these buttons back
    // for a moment after it opens, and while the player keeps tapping, so no tap meant for what was there
    // before presses them.
    static void HoldBackOnOpen(platform::GameObject& panel, std::initializer_list<platform::Button*> buttons);
    static constexpr float kHoldBackSeconds = 0.4f, kQuietSeconds = 0.35f;
    // The height of a short notice's plate.
    static constexpr float kNoticeHeight = 112;
    // A vertical scrolling list filling a rectangle, with its indicator (name + "Indicator"); add rows
    // to content() with AddRow.
    static platform::ScrollRect& ScrollList(platform::GameObject& parent, const std::string& name,
                                            platform::Vec2 position, platform::Vec2 size);
    // A new row of rowHeight at the bottom of a scrolling list (the list grows).
    static platform::GameObject& AddRow(platform::ScrollRect& list, const std::string& name, float rowHeight,
                                        float spacing = 16);
    static platform::Toggle& Switch(platform::GameObject& parent, const std::string& name,
                                    platform::Vec2 position);
    static platform::Slider& Bar(platform::GameObject& parent, const std::string& name,
                                 platform::Vec2 position, platform::Vec2 size, float minValue,
                                 float maxValue);
    static platform::InputField& Field(platform::GameObject& parent, const std::string& name,
                                       platform::Vec2 position, platform::Vec2 size,
                                       const std::string& placeholderKey, int characterLimit);

    // A button in the main screen's feature bar: an icon with a caption, placed after the others. The
    // caption is captionWidth wide (0: the slot's width), centred under the icon.
    static platform::Button& FeatureButton(platform::GameObject& bar, const std::string& name,
                                           const std::string& icon, const std::string& key,
                                           float captionWidth = 0);
    // The caption of a control on the main screen, hanging from top (its box's top edge, centred):
    // light bold text with a dark outline, all at kCaptionSize, that breaks into a second line rather
    // than shrinking.
    static platform::Text& Caption(platform::GameObject& parent, const std::string& name, platform::Vec2 top,
                                   float width, const std::string& key);
    static constexpr int kCaptionSize = 28;
    // The room of a caption's two lines.
    static constexpr float kCaptionHeight = 68;

    // A feedback cue under parent: its sound (a clip at the effects volume) and the notice key it posts.
    static FeedbackCue& Cue(platform::GameObject& parent, const std::string& name, const std::string& clip,
                            const std::string& noticeKey);
    // A help button beside a panel's close button, named panel name + "Help", showing the text of
    // helpKey; the title makes room for it.
    static platform::Button& HelpButton(platform::GameObject& panel, const std::string& helpKey);
    // Makes a picture (an icon of the HUD) a help button of its own.
    static platform::Button& MakeHelp(platform::GameObject& object, const std::string& helpKey);

    // Makes the button on an object do onClick alone, in place of what it did (a placeholder's "coming
    // soon", a panel's plain close). The button; nullptr, and nothing changes, when there is no object or
    // it has no button.
    static platform::Button* Rebind(platform::GameObject* object, std::function<void()> onClick);

    // The HUD bar with the counters, across the top of the screen above every panel.
    static constexpr float kHudCentreY = 475, kHudHeight = 110;
    // The highest a panel's top edge goes, so that the HUD never hides its title.
    static constexpr float kPanelTopLimit = kHudCentreY - kHudHeight / 2;
    // The least of the canvas any screen shows around its centre: on a phone a canvas pixel is drawn no
    // smaller than half a CSS pixel, so a 667x375 screen shows 1334x750 of it. The HUD keeps to the top
    // of what is shown.
    static constexpr platform::Vec2 kSmallestView{1334, 750};
    // The largest panel that fits under the HUD in that view, and where every panel is centred: the
    // middle of the room between the HUD and the bottom edge, the same on the full canvas and in the
    // smallest view, since the HUD moves down with the top edge.
    static constexpr platform::Vec2 kPanelMaxSize{1320, 620};
    static constexpr float kPanelCentreY = -60;
    // The least size of a control a finger presses (a CSS point is two canvas pixels on a phone), of
    // any text, and of a body text (descriptions, messages).
    static constexpr float kTargetSize = 88;
    static constexpr int kSmallestText = 24, kBodyText = 28;

    // The palette.
    static platform::Color Ink() { return {0.12f, 0.12f, 0.18f, 1}; }
    static platform::Color Light() { return {1, 1, 1, 1}; }
};
