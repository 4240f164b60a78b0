/*
 * Carries the player's choices between the panel's controls and the places that keep them.
 * OnEnable fills the controls from the record, which must exist by then, and from Vibration; the
 * change methods store the new value first, and for language, notation, music and quality then
 * have GameManagear apply it. Controls left null are skipped. The mail, store and page buttons
 * share OpenOutside, which falls back to the clipboard and a message.
 */
#include "shell/PlayerSettings.h"

#include "platform/Engine.h"
#include "shell/GameManagear.h"
#include "shell/Messages.h"
#include "shell/ShortNotice.h"
#include "shell/TextSize.h"
#include "shell/Vibration.h"
#include "state/PlayerStats.h"

using namespace platform;

PlayerSettings* PlayerSettings::Instance = nullptr;

void PlayerSettings::Awake() {
    Instance = this;
}

void PlayerSettings::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void PlayerSettings::OnEnable() {
    // Show the current values without treating them as the player's changes.
    const PlayerStatsInstance& s = *PlayerStats::Instance;
    if (sfx) sfx->SetValueWithoutNotify(s.sfxVolume);
    if (music) music->SetValueWithoutNotify(s.musicVolume);
    if (GuiAnimations) GuiAnimations->SetIsOnWithoutNotify(s.menuFade);
    if (lowerSettings) lowerSettings->SetIsOnWithoutNotify(s.lowerSettings);
    if (vibration) vibration->SetIsOnWithoutNotify(Vibration::On(engine()));
    // This class decides the button's visibility only here, so a sign-in made while the panel is
    // open does not change it until the panel is enabled again.
    if (leaderboardsButton) leaderboardsButton->SetActive(engine().application().gameServices.IsSignedIn());
}

void PlayerSettings::ChangeLanguage(const std::string& language) {
    PlayerStats::Instance->gameLanguage = language;
    // Must be stored before SetGameLangauge, which prefers the stored "language" to the device's
    // and would otherwise choose the old one again.
    engine().settings().SetString("language", language);
    if (GameManagear::Instance) GameManagear::Instance->SetGameLangauge();
}

void PlayerSettings::ChangeNumberNotation(const std::string& notation) {
    const NumberNotation chosen = NotationFromName(notation);
    // Stores the name of the notation that was recognized, not the caller's text, so the setting
    // holds a name that NotationName produces. GameManagear::Awake reads it back at the next
    // start.
    engine().settings().SetString("numberNotation", std::string(NotationName(chosen)));
    if (GameManagear::Instance) GameManagear::Instance->SetNumberNotation(chosen);
}

void PlayerSettings::ChangeTextSize(bool large) {
    TextSize::SetLarge(engine(), large);
}

void PlayerSettings::ChangeMusic() {
    if (music) PlayerStats::Instance->musicVolume = music->value();
    // SetMusic reads the level from the record, so the slider's value has to be written there
    // first.
    if (GameManagear::Instance) GameManagear::Instance->SetMusic();
}

void PlayerSettings::ChangeSfx() {
    if (sfx) PlayerStats::Instance->sfxVolume = sfx->value();
}

void PlayerSettings::GuiAnimationsToggle() {
    // Fade and GuiHandle read menuFade when they are enabled, so a change shows from the next
    // panel opened.
    if (GuiAnimations) PlayerStats::Instance->menuFade = GuiAnimations->isOn();
}

void PlayerSettings::LowerSettingsToggle() {
    if (lowerSettings) PlayerStats::Instance->lowerSettings = lowerSettings->isOn();
    if (GameManagear::Instance) GameManagear::Instance->QuatilitySet();
}

void PlayerSettings::VibrationToggle() {
    if (vibration) Vibration::SetOn(engine(), vibration->isOn());
}

std::string PlayerSettings::MyEscapeURL(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string escaped;
    // Taken as unsigned because bytes of 128 and above would be negative in a signed char and give
    // a bad index into hex. UTF-8 text is escaped byte by byte.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            escaped += static_cast<char>(c);
        } else if (c == ' ') {
            escaped += '+';
        } else {
            escaped += '%';
            // The high four bits come first, then the low four: "?" is 0x3F and becomes "%3F".
            escaped += hex[c >> 4];
            escaped += hex[c & 15];
        }
    }
    // Mail programs read "+" literally, so spaces go as %20.
    std::string result;
    // A plus sign in the original text is "%2B" by now, so each "+" left stands for a space: "a
    // b+c" became "a+b%2Bc" and ends as "a%20b%2Bc".
    for (char c : escaped) result += c == '+' ? std::string("%20") : std::string(1, c);
    return result;
}

std::string PlayerSettings::MailLink() const {
    const std::string subject = MyEscapeURL("My Subject");
    const std::string body = MyEscapeURL(
        "\r Found any bug? Got idea what I can add/change in-game, got any business  question? Write it "
        "here.");
    // Subject and body are escaped so that their own "?", "&" or line breaks cannot be read as
    // parts of the link; contactEmail goes in as it is.
    return "mailto:" + contactEmail + "?subject=" + subject + "&body=" + body;
}

void PlayerSettings::OpenOutside(const std::string& url, const std::string& shown) {
    Application& application = engine().application();
    if (application.OpenURL(url)) {
        ShortNotice::Post(GameManagear::TranslateText("UI_NoticeOpeningBrowser"));
        return;
    }
    application.SetClipboardText(shown);
    Messages::Show(GameManagear::TranslateText("UI_NoticeNoBrowser") + "\n<b>" + shown + "</b>");
}

void PlayerSettings::EmailOwner() {
    OpenOutside(MailLink(), contactEmail);
}

void PlayerSettings::GoToMobileStore() {
    // Without a manager the Android store page is used.
    bool amazon = GameManagear::Instance && GameManagear::Instance->amazonCompile;
    const std::string& url = amazon ? amazonStoreUrl : androidStoreUrl;
    OpenOutside(url, url);
}

void PlayerSettings::OpenPrivacyPolicy() {
    OpenOutside(privacyPolicyUrl, privacyPolicyUrl);
}

void PlayerSettings::OpenFacebook() {
    OpenOutside(facebookUrl, facebookUrl);
}

void PlayerSettings::OpenTwitter() {
    OpenOutside(twitterUrl, twitterUrl);
}

void PlayerSettings::ShowAchivments() {
    GameServices& services = engine().application().gameServices;
    services.SignIn();
    // The state is read after SignIn, so the game's own list opens only if that call left nobody
    // signed in. With no list set, the service is asked in either case.
    if (services.IsSignedIn() || !achievementsPanel) {
        services.ShowAchievements();
    } else {
        achievementsPanel->SetActive(true);
    }
}

void PlayerSettings::ShowScore() {
    GameServices& services = engine().application().gameServices;
    services.SignIn();
    services.ShowLeaderboards();
}

void PlayerSettings::SaveLoadPanelInformation(const std::string& textKey) {
    Messages::ShowKey(textKey, Messages::Panel::GainInformation);
}
