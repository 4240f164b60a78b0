#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/AudioMixer.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "shell/BackKeyQuit.h"
#include "state/NumberFormat.h"

// The game's shell: the panel guard and the scene objects the features share, the start-up sequence
// (music, quality, gender, language, then the clock check every 60 seconds) and the back key on the main
// screen. Its static operations are what every feature calls; each hands the work to the unit that does
// it: the clock check (ClockCheck), the language choice (LanguageChoice), the short number form
// (state/NumberFormat), Base64 (platform/Base64); text lookup is the engine's localization.
class GameManagear : public platform::Component {
  public:
    static GameManagear* Instance;

    // The panel guard: the number of open panels. World objects ignore presses while it is above 0.
    int guiActivated = 0;
    platform::GameObject* idleGainPanel = nullptr;
    platform::GameObject* adLoadingIcon = nullptr;
    platform::GameObject* adErrorPanel = nullptr;
    bool adColdDown = false;
    bool disableAnalitycs = false;
    // The main canvas; floating effects are attached to it.
    platform::GameObject* main = nullptr;
    platform::AudioMixer* music = nullptr;
    // A short notice ("press again to quit") shown from the first back-key press until its five seconds
    // end; nullptr for none.
    platform::GameObject* exitNotice = nullptr;
    bool amazonCompile = false;
    // How amounts from 1000 up are written; the player's choice, kept in the setting "numberNotation".
    // Change it through SetNumberNotation, so labels showing amounts are written again.
    NumberNotation numberNotation = NumberNotation::Suffixes;
    // The localized lists "UsersNames" and "LennyFaces", split at every comma when the manager wakes.
    std::vector<std::string> userNames;
    std::vector<std::string> lennyFaces;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Unix seconds now (UTC, fraction dropped).
    static int64_t GetActualTime();
    // The clock-rollback check: follows the latest clock value seen, marks playerAbuse while the clock
    // is behind it (for a day of steady clock at most), and tells the player once when it finds it so.
    void CheckCheat();
    // The short number form: "$" for cash, K..DEC suffixes (or scientific form, as the player chose),
    // two decimals with the decimal separator of the game's language.
    static std::string FormatNumber(double number, bool nonCash);
    // Switches the notation; every label that keeps an amount it wrote (the HUD's counters) writes it
    // again in the next frame.
    void SetNumberNotation(NumberNotation notation);
    // The text of a key in the current language; empty text for a missing key.
    static std::string TranslateText(const std::string& textKey);
    // Chooses the language: the stored "language", else the device's if there is a table for it.
    void SetGameLangauge();
    // Applies musicVolume to the music bus's "Volume".
    void SetMusic();
    // Quality level 0 with lower settings, 1 otherwise.
    void QuatilitySet();
    // "Male" for portraits 2 and above, "Female" otherwise.
    void SetGender();
    // A nick proposal: an entry of userNames drawn uniformly from the shared generator.
    std::string GenerateRandomName();
    // The achievement reporting hook; the desktop has no service, so it does nothing.
    void ReportMedal(const std::string& /*serviceId*/, const std::string& /*statistic*/,
                     const std::string& /*secondServiceId*/) {}
    // UTF-8 text to standard Base64; the text itself if that fails.
    static std::string Base64Encode(const std::string& plainText);
    // Standard Base64 back to text; the text itself if it is not valid Base64.
    static std::string Base64Decode(const std::string& base64EncodedData);

  private:
    void SendDataToScoreboards() { CheckCheat(); }
    // The back-key presses counted toward quitting, with no panel open.
    BackKeyQuit backKey;
};
