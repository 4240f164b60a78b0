/*
 * Sets up the services the features share and takes them down again. Awake publishes Instance,
 * reads the stored notation and gives PlayerStats its message, notice and formatting hooks. Start
 * then applies the values of PlayerStats::Instance, which must exist by then, and begins the
 * repeating clock check. GetActualTime, FormatNumber and TranslateText reach the engine through
 * Instance and have a fallback while there is none.
 */
#include "shell/GameManagear.h"

#include "platform/Base64.h"
#include "platform/Engine.h"
#include "platform/Strings.h"
#include "shell/ClockCheck.h"
#include "shell/LanguageChoice.h"
#include "shell/Messages.h"
#include "shell/PanelQueue.h"
#include "shell/ShortNotice.h"
#include "shell/TextSize.h"
#include "state/PlayerStats.h"

using namespace platform;

GameManagear* GameManagear::Instance = nullptr;

void GameManagear::Awake() {
    Instance = this;
    numberNotation = NotationFromName(engine().settings().GetString("numberNotation"));
    TextSize::Apply(engine());
    // Save and load messages go to the gain information panel; the HUD writes amounts as the game does.
    PlayerStats::tellPlayer = [](const std::string& text) {
        Messages::Show(text, Messages::Panel::GainInformation);
    };
    PlayerStats::noticePlayer = [](const std::string& text) { ShortNotice::Post(text); };
    PlayerStats::formatAmount = &GameManagear::FormatNumber;
    userNames = Split(TranslateText("UsersNames"), ',');
    lennyFaces = Split(TranslateText("LennyFaces"), ',');
}

void GameManagear::Start() {
    SetMusic();
    QuatilitySet();
    SetGender();
    SetGameLangauge();
    InvokeRepeating([this] { SendDataToScoreboards(); }, 0, 60);
}

void GameManagear::OnDestroy() {
    // When another manager has woken since, Instance and the hooks are already its own, so this
    // one must leave them in place.
    if (Instance != this) return;
    Instance = nullptr;
    PlayerStats::tellPlayer = nullptr;
    PlayerStats::noticePlayer = nullptr;
    PlayerStats::formatAmount = nullptr;
}

void GameManagear::Update() {
    double now = engine().time().time;
    backKey.Forget(now);
    // Press comes last so that it runs only for a key press with no panel open. A panel that
    // closes on the key clears it in GuiHandle::Update, so the same press does not count here too.
    if (engine().input().GetBackKeyDown() && guiActivated <= 0 && backKey.Press(now))
        engine().application().Quit();
    if (exitNotice) exitNotice->SetActive(backKey.NoticeShown());
}

int64_t GameManagear::GetActualTime() {
    if (Instance) return Instance->engine().clock().UnixSeconds();
    return SystemClock().UnixSeconds();
}

void GameManagear::CheckCheat() {
    // The text is looked up when the panel's turn comes, not when the check finds the clock
    // behind, so it appears in the language current at that moment.
    if (ClockCheck::Check(*PlayerStats::Instance, engine().settings(), GetActualTime()))
        PanelQueue::OpenInTurn([] { Messages::ShowKey("ClockBehind", Messages::Panel::GainInformation); });
}

std::string GameManagear::FormatNumber(double number, bool nonCash) {
    // Without a manager the defaults of FormatShortNumber apply, among them the decimal point.
    if (!Instance) return FormatShortNumber(number, nonCash);
    return FormatShortNumber(number, nonCash, Instance->engine().localization().DecimalSeparator(),
                             Instance->numberNotation);
}

void GameManagear::SetNumberNotation(NumberNotation notation) {
    if (notation == numberNotation) return;
    // Set before TextsChanged, so labels written again because of that call already read the new
    // notation.
    numberNotation = notation;
    engine().localization().TextsChanged();
}

std::string GameManagear::TranslateText(const std::string& textKey) {
    if (!Instance) return "";
    return Instance->engine().localization().Get(textKey);
}

void GameManagear::SetGameLangauge() {
    LanguageChoice::Apply(engine().localization(), engine().settings(), *PlayerStats::Instance);
}

void GameManagear::SetMusic() {
    if (music) music->SetFloat("Volume", PlayerStats::Instance->musicVolume);
}

void GameManagear::QuatilitySet() {
    engine().application().qualityLevel = PlayerStats::Instance->lowerSettings ? 0 : 1;
}

void GameManagear::SetGender() {
    PlayerStats::Instance->gender = PlayerStats::Instance->characterId >= 2 ? "Male" : "Female";
}

std::string GameManagear::GenerateRandomName() {
    // An empty list has no valid index to draw, so it gives an empty name.
    if (userNames.empty()) return "";
    return userNames[static_cast<size_t>(engine().random().Range(0, static_cast<int>(userNames.size())))];
}

std::string GameManagear::Base64Encode(const std::string& plainText) {
    return platform::Base64::Encode(plainText);
}

std::string GameManagear::Base64Decode(const std::string& base64EncodedData) {
    return platform::Base64::DecodeOrKeep(base64EncodedData);
}
