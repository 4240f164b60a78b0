#include "shell/GameManagear.h"

#include "platform/Base64.h"
#include "platform/Engine.h"
#include "shell/Messages.h"
#include "state/PlayerStats.h"

using namespace platform;

GameManagear* GameManagear::Instance = nullptr;

void GameManagear::Awake() {
    Instance = this;
    numberNotation = NotationFromName(engine().settings().GetString("numberNotation"));
    // Save and load messages go to the gain information panel; the HUD writes amounts as the game does.
    PlayerStats::tellPlayer = [](const std::string& text) {
        Messages::Show(text, Messages::Panel::GainInformation);
    };
    PlayerStats::formatAmount = &GameManagear::FormatNumber;
    userNames = SplitList(TranslateText("UsersNames"));
    lennyFaces = SplitList(TranslateText("LennyFaces"));
}

void GameManagear::Start() {
    SetMusic();
    QuatilitySet();
    SetGender();
    SetGameLangauge();
    InvokeRepeating([this] { SendDataToScoreboards(); }, 0, 60);
}

void GameManagear::OnDestroy() {
    if (Instance != this) return;
    Instance = nullptr;
    PlayerStats::tellPlayer = nullptr;
    PlayerStats::formatAmount = nullptr;
}

void GameManagear::Update() {
    if (!engine().input().GetBackKeyDown() || guiActivated > 0) return;
    ++exitPush;
    if (exitPush >= 2) engine().application().Quit();
    if (exitNotice) exitNotice->SetActive(exitPush == 1);
    StartCoroutine(ResetExitPush());
}

Routine GameManagear::ResetExitPush() {
    co_await WaitForSeconds{5};
    exitPush = 0;
    if (exitNotice) exitNotice->SetActive(false);
}

int64_t GameManagear::GetActualTime() {
    if (Instance) return Instance->engine().clock().UnixSeconds();
    return SystemClock().UnixSeconds();
}

void GameManagear::CheckCheat() {
    PlayerStatsInstance& s = *PlayerStats::Instance;
    int64_t now = GetActualTime();
    if (s.savedCheatTime < now) {
        Settings& settings = engine().settings();
        settings.SetLong("checkTime", now);
        s.savedCheatTime = settings.GetLong("checkTime");
        s.playerAbuse = 0;
    } else if (now < s.savedCheatTime) {
        s.playerAbuse = 1;
    }
}

std::string GameManagear::FormatNumber(double number, bool nonCash) {
    if (!Instance) return FormatShortNumber(number, nonCash);
    return FormatShortNumber(number, nonCash, Instance->engine().localization().DecimalSeparator(),
                             Instance->numberNotation);
}

std::string GameManagear::TranslateText(const std::string& textKey) {
    if (!Instance) return "";
    return Instance->engine().localization().Get(textKey);
}

void GameManagear::SetGameLangauge() {
    Localization& localization = engine().localization();
    Settings& settings = engine().settings();
    std::string device = localization.DeviceLanguage();
    bool deviceInTable = localization.HasLanguage(device);
    std::string stored = settings.GetString("language");
    if (stored.empty()) {
        if (deviceInTable) {
            localization.SetLanguage(device);
            PlayerStats::Instance->gameLanguage = localization.CurrentCode();
            settings.SetString("language", localization.CurrentCode());
        } else {
            localization.SetLanguage("en");
        }
        return;
    }
    PlayerStats::Instance->gameLanguage = stored;
    localization.SetLanguage(stored);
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
    if (userNames.empty()) return "";
    return userNames[static_cast<size_t>(engine().random().Range(0, static_cast<int>(userNames.size())))];
}

std::string GameManagear::Base64Encode(const std::string& plainText) {
    return platform::Base64::Encode(plainText);
}

std::string GameManagear::Base64Decode(const std::string& base64EncodedData) {
    return platform::Base64::DecodeOrKeep(base64EncodedData);
}

std::vector<std::string> GameManagear::SplitList(const std::string& text) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t comma = text.find(',', start);
        parts.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return parts;
}
