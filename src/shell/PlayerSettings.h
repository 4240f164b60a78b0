#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Slider.h"
#include "platform/Toggle.h"

// The settings panel: language, text size, music level, effects volume, panel animations, reduced
// quality, outside pages and the game-services screens. Everything but the language and the text size
// lives in the record; the language is also stored in the setting "language", the text size only in
// its own (TextSize).
class PlayerSettings : public platform::Component {
  public:
    static PlayerSettings* Instance;

    platform::Toggle* GuiAnimations = nullptr;
    platform::Toggle* lowerSettings = nullptr;
    // Vibration on purchases and rank-ups; only where the device can vibrate.
    platform::Toggle* vibration = nullptr;
    platform::Slider* music = nullptr;  // decibels, -80 (silent) .. 0 (full)
    platform::Slider* sfx = nullptr;    // 0 .. 1
    // The game's own achievements list, opened while no game-services client is signed in; the
    // leaderboards button, shown only while one is.
    platform::GameObject* achievementsPanel = nullptr;
    platform::GameObject* leaderboardsButton = nullptr;

    // The outside addresses, settings of the game (content/scene.json).
    std::string contactEmail;
    std::string androidStoreUrl;  // the store page, by the app's package identifier
    std::string amazonStoreUrl;
    std::string privacyPolicyUrl;
    std::string facebookUrl;
    std::string twitterUrl;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    void ChangeLanguage(const std::string& language);
    // "suffixes" or "scientific": how amounts from 1000 up are written, kept in the setting
    // "numberNotation" (not in the save, like the language: it is the player's, not the game's).
    void ChangeNumberNotation(const std::string& notation);
    // Normal or large texts (TextSize), at once.
    void ChangeTextSize(bool large);
    void ChangeMusic();
    void ChangeSfx();
    void GuiAnimationsToggle();
    void LowerSettingsToggle();
    void VibrationToggle();
    void EmailOwner();
    void GoToMobileStore();
    void OpenPrivacyPolicy();
    void OpenFacebook();
    void OpenTwitter();
    void ShowAchivments();
    void ShowScore();
    // Opens the gain information panel with the text of a key.
    void SaveLoadPanelInformation(const std::string& textKey);

    // Opens an outside address and says so in a short notice; when nothing can open it, copies shown
    // (the address, or for mail the contact address) to the clipboard and shows it on the information
    // panel instead.
    void OpenOutside(const std::string& url, const std::string& shown);

    // URL escaping for the mail link: spaces reach the mail program as "%20".
    static std::string MyEscapeURL(const std::string& text);
    // The mail link to the developer.
    std::string MailLink() const;
};
