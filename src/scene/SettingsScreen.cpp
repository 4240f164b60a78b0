/*
 * Builds the settings panel as a scrolling list of rows, plus the two panels for exporting and
 * importing the save as text. Small helpers make one kind of row each (choices, slider, switch,
 * buttons) on top of Row, and Build fills them in display order. The controls hold no rules of
 * their own: they call PlayerSettings or TextSaveManagear, which get pointers to the widgets they
 * need. Handlers capture those components by reference, so the components have to outlive the
 * controls.
 */
#include "scene/SettingsScreen.h"

#include <functional>
#include <vector>

#include "scene/UiFactory.h"
#include "shell/ChoiceMark.h"
#include "shell/GameManagear.h"
#include "shell/GuiHandle.h"
#include "shell/PlayerSettings.h"
#include "shell/TextSize.h"
#include "shell/Vibration.h"
#include "state/TextSaveManagear.h"

using namespace platform;

namespace {

// The settings are rows of a scrolling list: a label on the left, the row's controls on the right.
constexpr float kRowHeight = 100, kLabelWidth = 460;
// Where the controls of a row begin and how wide they are, from the row's centre.
constexpr float kControlsLeft = -130, kControlsWidth = 740;
// Two choices and the gap fill the controls' width exactly: 740 - 2 * 360 leaves 20.
constexpr float kChoiceWidth = 360, kChoiceGap = kControlsWidth - 2 * kChoiceWidth;

// A new row of the list with its label on the left (labelName: none when empty).
GameObject& Row(ScrollRect& list, const std::string& name, const std::string& labelName,
                const std::string& key) {
    GameObject& row = UiFactory::AddRow(list, name, kRowHeight, 10);
    // A plain plate: the item lists' row art keeps a place for a picture the settings do not have.
    Image& plate = *row.GetComponent<Image>();
    plate.picture = "";
    plate.color = {1, 1, 1, 0.7f};
    plate.cornerRadius = 24;
    // Positions count from the row's centre, so the left edge is minus half the width, here with
    // an inset of 24. In a row 1200 wide left is -576, and the label, placed by its centre, sits
    // at -576 + 230 = -346.
    const float left = -row.transform.size.x / 2 + 24;
    if (!labelName.empty()) {
        UiFactory::Label(row, labelName, {left + kLabelWidth / 2, 0}, {kLabelWidth, 80}, 36, key,
                         TextAnchor::MiddleLeft);
    }
    return row;
}

// The caption of a settings button, set to keep its size instead of shrinking to fit: the button is
// made wide enough for it in both languages.
Text& FixedCaption(Button& button) {
    // The label is found by the button's name plus "Label" and is used without a check, so only
    // buttons made with such a label may be passed.
    Text& caption = *button.gameObject().Find(button.gameObject().name + "Label")->GetComponent<Text>();
    caption.bestFit = false;
    return caption;
}

// One option of a ChoiceRow. isSelected is a question rather than a stored flag, so the mark can
// follow the setting itself, also when it changes somewhere else.
struct Choice {
    const char* name;
    const char* key;
    std::function<bool()> isSelected;
    std::function<void()> choose;
};

// A row of two choices; the chosen one is marked. Their captions keep their size in both languages,
// with room on either side ("Naukowy: 1,50e3" is the longest).
void ChoiceRow(ScrollRect& list, const std::string& name, const std::string& labelName,
               const std::string& key, const Choice (&choices)[2]) {
    // The choices array is a temporary in Build and is gone after this call, so nothing made here
    // may keep a reference to one of its entries.
    GameObject& row = Row(list, name, labelName, key);
    for (size_t i = 0; i < 2; ++i) {
        // x is the button's centre: -130 + 180 = 50 for the first and 50 + 380 = 430 for the
        // second, so the pair reaches from -130 to 610.
        const float x =
            kControlsLeft + kChoiceWidth / 2 + static_cast<float>(i) * (kChoiceWidth + kChoiceGap);
        Button& button =
            UiFactory::TextButton(row, choices[i].name, {x, 0}, {kChoiceWidth, UiFactory::kTargetSize},
                                  choices[i].key, "button", 30);
        auto& mark = button.gameObject().AddComponent<ChoiceMark>();
        mark.isSelected = choices[i].isSelected;
        mark.background = button.gameObject().GetComponent<Image>();
        mark.caption = &FixedCaption(button);
        button.AddListener(choices[i].choose);
    }
}

Slider& SliderRow(ScrollRect& list, const std::string& name, const std::string& labelName,
                  const std::string& key, float minValue, float maxValue) {
    // The row gets the suffix "Row" so that the plain name stays with the slider itself. The bar's
    // centre is -130 + 370 = 240, which gives it the same edges as a pair of choices.
    GameObject& row = Row(list, name + "Row", labelName, key);
    return UiFactory::Bar(row, name, {kControlsLeft + kControlsWidth / 2, 0},
                          {kControlsWidth, UiFactory::kTargetSize}, minValue, maxValue);
}

Toggle& SwitchRow(ScrollRect& list, const std::string& name, const std::string& labelName,
                  const std::string& key) {
    GameObject& row = Row(list, name + "Row", labelName, key);
    Toggle& toggle = UiFactory::Switch(row, name, {0, 0});
    // The switch brings its own width, so it is made at the centre first and then moved until its
    // left edge meets kControlsLeft. A switch 140 wide would end up centred at -60.
    toggle.transform().position.x = kControlsLeft + toggle.transform().size.x / 2;
    return toggle;
}

// A row of buttons side by side across the whole row, each with a fixed caption.
struct RowButton {
    const char* name;
    const char* key;
    std::function<void()> action;
};

// perRow sets the width of a button, not how many there are. LinksRow1 passes 3 for two buttons,
// which leaves the third place empty and keeps them in line with LinksRow0. There is no wrapping,
// so perRow has to be at least 1 and no smaller than the number of buttons.
void ButtonRow(ScrollRect& list, const std::string& name, const std::vector<RowButton>& buttons,
               const std::string& picture, size_t perRow) {
    GameObject& row = Row(list, name, "", "");
    constexpr float kGap = 20;
    // 48 is the inset of 24 on both sides. In a row 1200 wide with two buttons the width is (1200
    // - 48 - 20) / 2 = 566, and the centres fall at -293 and 293.
    const float width =
        (row.transform.size.x - 48 - kGap * static_cast<float>(perRow - 1)) / static_cast<float>(perRow);
    for (size_t i = 0; i < buttons.size(); ++i) {
        const float x = -row.transform.size.x / 2 + 24 + width / 2 + static_cast<float>(i) * (width + kGap);
        Button& button = UiFactory::TextButton(row, buttons[i].name, {x, 0}, {width, UiFactory::kTargetSize},
                                               buttons[i].key, picture, 30);
        button.AddListener(buttons[i].action);
        FixedCaption(button);
    }
}

// The common shape of the export and import panels: hint above, field in the middle, room below
// for the buttons that Build adds. Build fetches the field by its type, so a second InputField in
// here would make that lookup ambiguous.
GameObject& TextPanel(SceneContext& context, const std::string& name, const std::string& titleKey,
                      const std::string& hintKey, const std::string& placeholderKey) {
    GameObject& panel = UiFactory::Panel(context.canvas, name, UiFactory::kPanelMaxSize, titleKey);
    Text& hint = UiFactory::Label(panel, name + "Hint", {0, 110}, {1160, 120}, 32, hintKey);
    panel.GetComponent<GuiHandle>()->noticePlace = &hint.gameObject();
    UiFactory::Field(panel, name + "Field", {0, -40}, {1160, 110}, placeholderKey, 0);
    context.objects[name] = &panel;
    return panel;
}

}  // namespace

void SettingsScreen::Build(SceneContext& context) {
    GameObject& panel =
        UiFactory::Panel(context.canvas, "SettingsPanel", UiFactory::kPanelMaxSize, "UI_SettingsTitle");
    auto& settings = panel.AddComponent<PlayerSettings>();
    // The content object is called "PlayerSettings" although the component sits on
    // "SettingsPanel". A missing store address is reported by these reads; the rating prompt reads
    // the same two as optional.
    context.content.Component("PlayerSettings", "PlayerSettings")
        .Read("contactEmail", settings.contactEmail)
        .Read("androidStoreUrl", settings.androidStoreUrl)
        .Read("amazonStoreUrl", settings.amazonStoreUrl)
        .Read("privacyPolicyUrl", settings.privacyPolicyUrl)
        .Read("facebookUrl", settings.facebookUrl)
        .Read("twitterUrl", settings.twitterUrl);
    context.objects["SettingsPanel"] = &panel;
    // Under the title, to the panel's bottom edge.
    ScrollRect& list = UiFactory::ScrollList(panel, "SettingsList", {0, -50}, {1260, 480});

    Engine& engine = context.engine;
    // Makes the choice for one language. The code is copied into a string that both closures hold
    // by value, because they are called long after this lambda has returned.
    auto language = [&engine, &settings](const char* name, const char* key, const char* code) {
        const std::string chosen = code;
        return Choice{name, key, [&engine, chosen] { return engine.localization().CurrentCode() == chosen; },
                      [&settings, chosen] { settings.ChangeLanguage(chosen); }};
    };
    ChoiceRow(list, "LanguageRow", "LanguageLabel", "UI_Language",
              {language("LanguageEnglish", "UI_LanguageEnglish", "en"),
               language("LanguagePolish", "UI_LanguagePolish", "pl")});
    auto textSize = [&engine, &settings](const char* name, const char* key, bool large) {
        // Each choice compares the current setting with its own value, so with false and true as
        // the two values exactly one of them is marked.
        return Choice{name, key, [&engine, large] { return TextSize::Large(engine) == large; },
                      [&settings, large] { settings.ChangeTextSize(large); }};
    };
    ChoiceRow(list, "TextSizeRow", "TextSizeLabel", "UI_TextSize",
              {textSize("TextSizeNormal", "UI_TextSizeNormal", false),
               textSize("TextSizeLarge", "UI_TextSizeLarge", true)});
    auto notation = [&settings](const char* name, const char* key, NumberNotation chosen) {
        // The instance is tested before it is used, so without a GameManagear neither notation is
        // marked. The choice is passed on by the notation's name, not by its enum value.
        return Choice{
            name, key,
            [chosen] { return GameManagear::Instance && GameManagear::Instance->numberNotation == chosen; },
            [&settings, chosen] { settings.ChangeNumberNotation(std::string(NotationName(chosen))); }};
    };
    ChoiceRow(list, "NotationRow", "NotationLabel", "UI_NumberNotation",
              {notation("NotationSuffixes", "UI_NotationSuffixes", NumberNotation::Suffixes),
               notation("NotationScientific", "UI_NotationScientific", NumberNotation::Scientific)});

    settings.music = &SliderRow(list, "MusicSlider", "MusicLabel", "UI_Music", -80, 0);
    // The new value is dropped and ChangeMusic is called without it. The slider's pointer is
    // therefore stored before the listener is added; the other sliders and switches keep the same
    // order.
    settings.music->onValueChanged.push_back([&settings](float) { settings.ChangeMusic(); });
    settings.sfx = &SliderRow(list, "SfxSlider", "SfxLabel", "UI_Sfx", 0, 1);
    settings.sfx->onValueChanged.push_back([&settings](float) { settings.ChangeSfx(); });

    settings.GuiAnimations = &SwitchRow(list, "AnimationsToggle", "AnimationsLabel", "UI_Animations");
    settings.GuiAnimations->onValueChanged.push_back([&settings](bool) { settings.GuiAnimationsToggle(); });
    settings.lowerSettings =
        &SwitchRow(list, "LowerSettingsToggle", "LowerSettingsLabel", "UI_LowerSettings");
    settings.lowerSettings->onValueChanged.push_back([&settings](bool) { settings.LowerSettingsToggle(); });
    // Vibration only where the device can vibrate.
    if (Vibration::Available(engine)) {
        // On other devices settings.vibration is not assigned here, so code that uses it cannot
        // count on a switch being there.
        settings.vibration = &SwitchRow(list, "VibrationToggle", "VibrationLabel", "UI_Vibration");
        settings.vibration->onValueChanged.push_back([&settings](bool) { settings.VibrationToggle(); });
    }

    // The text save: export shows the record as text to copy, import takes a pasted one.
    auto& textSave = context.game.AddComponent<TextSaveManagear>();
    ButtonRow(list, "TextSaveRow",
              {{"ExportSaveButton", "UI_ExportSave", [&textSave] { textSave.SaveText(); }},
               {"ImportSaveButton", "UI_ImportSave", [&textSave] { textSave.ShowTextLoadPanel(); }}},
              "buttonBlue", 2);

    // The game services (the leaderboards only while signed in), then the outside pages, three a row.
    auto link = [&settings](const char* name, const char* key, void (PlayerSettings::*action)()) {
        // action is a pointer to a member function, called on the settings component when the
        // button is pressed. A new link therefore needs a PlayerSettings method that takes nothing
        // and returns void.
        return RowButton{name, key, [&settings, action] { (settings.*action)(); }};
    };
    ButtonRow(list, "GameServicesRow",
              {link("AchievementsButton", "UI_Achievements", &PlayerSettings::ShowAchivments),
               link("LeaderboardsButton", "UI_Leaderboards", &PlayerSettings::ShowScore)},
              "button", 2);
    ButtonRow(list, "LinksRow0",
              {link("RateGameButton", "UI_RateGameButton", &PlayerSettings::GoToMobileStore),
               link("PrivacyButton", "UI_PrivacyPolicy", &PlayerSettings::OpenPrivacyPolicy),
               link("ContactButton", "UI_ContactDeveloper", &PlayerSettings::EmailOwner)},
              "button", 3);
    ButtonRow(list, "LinksRow1",
              {link("SocialAButton", "UI_SocialA", &PlayerSettings::OpenFacebook),
               link("SocialBButton", "UI_SocialB", &PlayerSettings::OpenTwitter)},
              "button", 3);
    // Can be looked up only after its row exists. The button sits inside a row of the list and not
    // directly under the panel, hence the deep search.
    settings.leaderboardsButton = panel.FindDeep("LeaderboardsButton");
    // Stays nullptr unless the achievements panel was registered before this builder runs.
    settings.achievementsPanel = context.Find("AchievementsPanel");

    GameObject& exportPanel = TextPanel(context, "TextSavePanel", "UI_ExportSave", "UI_ExportHint", "");
    GameObject& importPanel =
        TextPanel(context, "TextLoadPanel", "UI_ImportSave", "UI_ImportHint", "UI_ImportPlaceholder");
    // The export and import buttons were bound above, before these panels existed. That works
    // because their handlers use textSave only when pressed, so both pointers have to be set
    // before Build returns.
    textSave.textSavePanel = &exportPanel;
    textSave.textLoadPanel = &importPanel;
    InputField& exported = *exportPanel.GetComponentInChildren<InputField>();
    FeedbackCue& copied = UiFactory::Cue(context.game, "CopiedCue", "coin", "UI_NoticeCopied");
    // The text is read from the field at the moment of the press, so the clipboard gets what the
    // field holds then and not what it held when the panel was built.
    UiFactory::TextButton(exportPanel, "TextSaveCopy", {0, -200}, {360, 96}, "UI_Copy", "buttonGreen")
        .AddListener([&engine, &exported, &copied] {
            engine.application().SetClipboardText(exported.text());
            copied.Play();
        });
    InputField& pasted = *importPanel.GetComponentInChildren<InputField>();
    // Pasting only replaces the field's text. Nothing is loaded until the confirm button calls
    // LoadText, so the player can still look at the text or change it.
    UiFactory::TextButton(importPanel, "TextLoadPaste", {-200, -200}, {340, 96}, "UI_Paste", "button")
        .AddListener([&engine, &pasted] { pasted.SetText(engine.application().GetClipboardText()); });
    UiFactory::TextButton(importPanel, "TextLoadConfirm", {200, -200}, {340, 96}, "UI_Import", "buttonGreen")
        .AddListener([&textSave] { textSave.LoadText(); });

    Button& open =
        UiFactory::IconButton(context.canvas, "SettingsButton", {793, 475}, {96, 96}, "iconSettings");
    open.AddListener([&panel] { panel.SetActive(true); });
}
