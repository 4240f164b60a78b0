#include "scene/SettingsScreen.h"

#include <functional>
#include <tuple>

#include "shell/GuiHandle.h"
#include "scene/UiFactory.h"
#include "shell/ChoiceMark.h"
#include "shell/GameManagear.h"
#include "shell/PlayerSettings.h"
#include "shell/Vibration.h"
#include "state/TextSaveManagear.h"

using namespace platform;

namespace {

// A label on the left of a settings row.
void RowLabel(GameObject& panel, const std::string& name, float y, const std::string& key) {
    UiFactory::Label(panel, name, {-330, y}, {420, 70}, 40, key, TextAnchor::MiddleLeft);
}

// The centres of the two buttons of a row of choices, on either side of the sliders' centre.
constexpr float kFirstChoiceX = 105, kSecondChoiceX = 445;

// The caption of a settings button, set to keep its size instead of shrinking to fit: the button is
// made wide enough for it in both languages.
Text& FixedCaption(Button& button) {
    Text& caption = *button.gameObject().Find(button.gameObject().name + "Label")->GetComponent<Text>();
    caption.bestFit = false;
    return caption;
}

// A button of a row of choices; the chosen one is marked. Its caption keeps its size in both languages,
// with room on either side ("Naukowy: 1,50e3" is the longest).
Button& ChoiceButton(GameObject& panel, const std::string& name, Vec2 position, const std::string& key,
                     std::function<bool()> isSelected) {
    Button& button = UiFactory::TextButton(panel, name, position, {330, 80}, key, "button", 30);
    auto& mark = button.gameObject().AddComponent<ChoiceMark>();
    mark.isSelected = std::move(isSelected);
    mark.background = button.gameObject().GetComponent<Image>();
    mark.caption = &FixedCaption(button);
    return button;
}

GameObject& TextPanel(SceneContext& context, const std::string& name, const std::string& titleKey,
                      const std::string& hintKey, const std::string& placeholderKey) {
    GameObject& panel = UiFactory::Panel(context.canvas, name, {1300, 720}, titleKey);
    Text& hint = UiFactory::Label(panel, name + "Hint", {0, 150}, {1100, 120}, 34, hintKey);
    panel.GetComponent<GuiHandle>()->noticePlace = &hint.gameObject();
    UiFactory::Field(panel, name + "Field", {0, -10}, {1100, 110}, placeholderKey, 0);
    context.objects[name] = &panel;
    return panel;
}

}  // namespace

void SettingsScreen::Build(SceneContext& context) {
    GameObject& panel = UiFactory::Panel(context.canvas, "SettingsPanel", {1500, 960}, "UI_SettingsTitle");
    auto& settings = panel.AddComponent<PlayerSettings>();
    context.content.Component("PlayerSettings", "PlayerSettings")
        .Read("contactEmail", settings.contactEmail)
        .Read("androidStoreUrl", settings.androidStoreUrl)
        .Read("amazonStoreUrl", settings.amazonStoreUrl)
        .Read("privacyPolicyUrl", settings.privacyPolicyUrl)
        .Read("facebookUrl", settings.facebookUrl)
        .Read("twitterUrl", settings.twitterUrl);
    context.objects["SettingsPanel"] = &panel;

    Engine& engine = context.engine;
    float y = 310;
    RowLabel(panel, "LanguageLabel", y, "UI_Language");
    for (auto [name, key, code] : {std::tuple{"LanguageEnglish", "UI_LanguageEnglish", "en"},
                                   std::tuple{"LanguagePolish", "UI_LanguagePolish", "pl"}}) {
        const std::string language = code;
        ChoiceButton(panel, name, {std::string(code) == "en" ? kFirstChoiceX : kSecondChoiceX, y}, key,
                     [&engine, language] { return engine.localization().CurrentCode() == language; })
            .AddListener([&settings, language] { settings.ChangeLanguage(language); });
    }

    y -= 88;
    RowLabel(panel, "NotationLabel", y, "UI_NumberNotation");
    for (auto [name, key, notation] :
         {std::tuple{"NotationSuffixes", "UI_NotationSuffixes", NumberNotation::Suffixes},
          std::tuple{"NotationScientific", "UI_NotationScientific", NumberNotation::Scientific}}) {
        const NumberNotation chosen = notation;
        ChoiceButton(
            panel, name, {chosen == NumberNotation::Suffixes ? kFirstChoiceX : kSecondChoiceX, y}, key,
            [chosen] { return GameManagear::Instance && GameManagear::Instance->numberNotation == chosen; })
            .AddListener(
                [&settings, chosen] { settings.ChangeNumberNotation(std::string(NotationName(chosen))); });
    }

    y -= 88;
    RowLabel(panel, "MusicLabel", y, "UI_Music");
    settings.music = &UiFactory::Bar(panel, "MusicSlider", {275, y}, {560, 60}, -80, 0);
    settings.music->onValueChanged.push_back([&settings](float) { settings.ChangeMusic(); });

    y -= 80;
    RowLabel(panel, "SfxLabel", y, "UI_Sfx");
    settings.sfx = &UiFactory::Bar(panel, "SfxSlider", {275, y}, {560, 60}, 0, 1);
    settings.sfx->onValueChanged.push_back([&settings](float) { settings.ChangeSfx(); });

    y -= 80;
    RowLabel(panel, "AnimationsLabel", y, "UI_Animations");
    settings.GuiAnimations = &UiFactory::Switch(panel, "AnimationsToggle", {65, y});
    settings.GuiAnimations->onValueChanged.push_back([&settings](bool) { settings.GuiAnimationsToggle(); });
    RowLabel(panel, "LowerSettingsLabel", y - 80, "UI_LowerSettings");
    settings.lowerSettings = &UiFactory::Switch(panel, "LowerSettingsToggle", {65, y - 80});
    settings.lowerSettings->onValueChanged.push_back([&settings](bool) { settings.LowerSettingsToggle(); });
    // Vibration, on the right of the animations' row, only where the device can vibrate.
    if (Vibration::Available(engine)) {
        UiFactory::Label(panel, "VibrationLabel", {350, y}, {330, 70}, 40, "UI_Vibration",
                         TextAnchor::MiddleLeft);
        settings.vibration = &UiFactory::Switch(panel, "VibrationToggle", {610, y});
        settings.vibration->onValueChanged.push_back([&settings](bool) { settings.VibrationToggle(); });
    }

    // Outside pages and services in two rows of buttons.
    struct Link {
        const char* name;
        const char* key;
        void (PlayerSettings::*action)();
    };
    const Link links[] = {
        {"RateGameButton", "UI_RateGameButton", &PlayerSettings::GoToMobileStore},
        {"PrivacyButton", "UI_PrivacyPolicy", &PlayerSettings::OpenPrivacyPolicy},
        {"SocialAButton", "UI_SocialA", &PlayerSettings::OpenFacebook},
        {"SocialBButton", "UI_SocialB", &PlayerSettings::OpenTwitter},
        {"ContactButton", "UI_ContactDeveloper", &PlayerSettings::EmailOwner},
        {"AchievementsButton", "UI_Achievements", &PlayerSettings::ShowAchivments},
        {"LeaderboardsButton", "UI_Leaderboards", &PlayerSettings::ShowScore},
    };
    for (size_t i = 0; i < std::size(links); ++i) {
        float x = -540 + static_cast<float>(i % 4) * 360;
        float rowY = -200 - static_cast<float>(i / 4) * 92;
        auto action = links[i].action;
        Button& link =
            UiFactory::TextButton(panel, links[i].name, {x, rowY}, {340, 84}, links[i].key, "button", 28);
        link.AddListener([&settings, action] { (settings.*action)(); });
        FixedCaption(link);
    }
    settings.leaderboardsButton = panel.Find("LeaderboardsButton");
    settings.achievementsPanel = context.Find("AchievementsPanel");

    // The text save: export shows the record as text to copy, import takes a pasted one.
    auto& textSave = context.game.AddComponent<TextSaveManagear>();
    GameObject& exportPanel = TextPanel(context, "TextSavePanel", "UI_ExportSave", "UI_ExportHint", "");
    GameObject& importPanel =
        TextPanel(context, "TextLoadPanel", "UI_ImportSave", "UI_ImportHint", "UI_ImportPlaceholder");
    textSave.textSavePanel = &exportPanel;
    textSave.textLoadPanel = &importPanel;
    InputField& exported = *exportPanel.GetComponentInChildren<InputField>();
    FeedbackCue& copied = UiFactory::Cue(context.game, "CopiedCue", "coin", "UI_NoticeCopied");
    UiFactory::TextButton(exportPanel, "TextSaveCopy", {0, -200}, {360, 96}, "UI_Copy", "buttonGreen")
        .AddListener([&engine, &exported, &copied] {
            engine.application().SetClipboardText(exported.text());
            copied.Play();
        });
    InputField& pasted = *importPanel.GetComponentInChildren<InputField>();
    UiFactory::TextButton(importPanel, "TextLoadPaste", {-200, -200}, {340, 96}, "UI_Paste", "button")
        .AddListener([&engine, &pasted] { pasted.SetText(engine.application().GetClipboardText()); });
    UiFactory::TextButton(importPanel, "TextLoadConfirm", {200, -200}, {340, 96}, "UI_Import", "buttonGreen")
        .AddListener([&textSave] { textSave.LoadText(); });

    UiFactory::TextButton(panel, "ExportSaveButton", {-180, -385}, {340, 84}, "UI_ExportSave", "buttonBlue",
                          30)
        .AddListener([&textSave] { textSave.SaveText(); });
    UiFactory::TextButton(panel, "ImportSaveButton", {180, -385}, {340, 84}, "UI_ImportSave", "buttonBlue",
                          30)
        .AddListener([&textSave] { textSave.ShowTextLoadPanel(); });

    Button& open =
        UiFactory::IconButton(context.canvas, "SettingsButton", {750, 470}, {110, 110}, "iconSettings");
    open.AddListener([&panel] { panel.SetActive(true); });
}
