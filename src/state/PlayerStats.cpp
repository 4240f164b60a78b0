#include "state/PlayerStats.h"

#include <algorithm>
#include <filesystem>

#include "economy/IdleGain.h"
#include "economy/ShopManagear.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "progression/Unlocks.h"
#include "shell/GameManagear.h"
#include "shell/StringExtensions.h"
#include "state/SaveCodec.h"

using namespace platform;

std::unique_ptr<PlayerStatsInstance> PlayerStats::Instance;
PlayerStats* PlayerStats::Save = nullptr;

namespace {

constexpr const char* kSaveName = "Save.json";

bool ActiveInScene(const GameObject* panel) {
    return panel && panel->activeInHierarchy();
}

const GameObject* IdleGainPanel() {
    return GameManagear::Instance ? GameManagear::Instance->idleGainPanel : nullptr;
}

const GameObject* CharacterPanel() {
    return Unlocks::Instance ? Unlocks::Instance->CreateCharacterPanel : nullptr;
}

// A gain per second beside a counter: "+1.50K/s", "+$0.05/s".
std::string PerSecondText(double gain, bool nonCash) {
    return "+" + GameManagear::FormatNumber(gain, nonCash) + GameManagear::TranslateText("UI_PerSecond");
}


}  // namespace

void PlayerStats::Awake() {
    Instance = std::make_unique<PlayerStatsInstance>();
    Save = this;
    LoadPlayerStats();
    int today = engine().clock().LocalNow().day;
    if (Instance->actuaCashLimitDay != today) {
        Instance->cashEarnedLimit = 0;
        Instance->actuaCashLimitDay = today;
    }
    InvokeRepeating([this] { GeneratePerSecond(); }, 0, 1);
}

void PlayerStats::Start() {
    if (!loadProblemKey_.empty()) Tell(loadProblemKey_);
}

void PlayerStats::LoadPlayerStats() {
    Storage& storage = engine().storage();
    savePath = storage.PathOf(kSaveName).string();
    std::error_code ec;
    if (!std::filesystem::exists(savePath, ec)) return;

    std::string problem;
    auto size = std::filesystem::file_size(savePath, ec);
    if (!ec && size > SaveCodec::kMaxTextBytes) {
        problem = "the file is too large (" + std::to_string(size) + " bytes)";
    } else {
        ReadResult read = storage.ReadAllText(kSaveName);
        if (!read.ok) {
            problem = read.error;
        } else {
            auto parsed = SaveCodec::FromJson(StringExtensions::Trim(read.text));
            if (parsed.record) {
                RecordRanges::ApplyAndLog(*parsed.record, bounds, engine().clock().UnixSeconds(),
                                          "the save " + savePath);
                Instance = std::move(parsed.record);
                return;
            }
            problem = parsed.error;
        }
    }
    // The manager wakes after this component, so ask the engine clock directly.
    std::string aside =
        std::string(kSaveName) + ".unreadable-" + std::to_string(engine().clock().UnixSeconds());
    bool moved = storage.Move(kSaveName, aside);
    Log::Error(
        "cannot read the save " + savePath + ": " + problem + "; " +
        (moved ? "kept it as " + storage.PathOf(aside).string() : std::string("could not move it aside")) +
        " and started a new game");
    Instance = std::make_unique<PlayerStatsInstance>();
    loadProblemKey_ = "SaveUnreadable";
}

void PlayerStats::SavePlayerStats() {
    if (ActiveInScene(CharacterPanel()) || ActiveInScene(IdleGainPanel())) return;
    Instance->lastTime = GameManagear::GetActualTime();
    std::string text = StringExtensions::Trim(SaveCodec::ToJson(*Instance));
    Storage& storage = engine().storage();
    savePath = storage.PathOf(kSaveName).string();
    WriteResult written = storage.WriteAllText(kSaveName, text);
    if (written.ok) {
        toldSaveFailure_ = false;
        return;
    }
    if (!toldSaveFailure_) {
        toldSaveFailure_ = true;
        Log::Error("cannot save the game: " + written.error + "; the previous save is kept");
        Tell("SaveFailed");
    }
}

void PlayerStats::PlayerSaveWithInformation() {
    SavePlayerStats();
    if (ShopManagear::Instance)
        ShopManagear::Instance->ShowGainInformation(GameManagear::TranslateText("GameSaved"));
}

void PlayerStats::Tell(const std::string& key) {
    if (ShopManagear::Instance) ShopManagear::Instance->ShowGainInformation(GameManagear::TranslateText(key));
}

double PlayerStats::AttentionPerSecond(const PlayerStatsInstance& s) {
    if (s.studyProgress[9] <= 0) return s.actualAttenionIdleGain * s.idleAttentionBooster;
    float boosters = s.idleAttentionBooster + s.clickAttentionBooster;  // single precision on purpose
    return (s.actualAttenionIdleGain + s.actualAttentionClickGain) * boosters * 1.5;
}

void PlayerStats::GeneratePerSecond() {
    PlayerStatsInstance& s = *Instance;
    s.actualCash += CashPerSecond(s);
    s.actualAttention += AttentionPerSecond(s);
}

void PlayerStats::OnApplicationPause(bool paused) {
    // The first resume notice of a run is the start itself; it is counted even when the start opened
    // the offline-gain panel, or the next real absence would be taken for it and never paid.
    if (!paused && pause == 0) {
        pause = 1;
        return;
    }
    if (ActiveInScene(IdleGainPanel())) return;
    if (paused) {
        Instance->lastTime = GameManagear::GetActualTime();
        SavePlayerStats();
        return;
    }
    if (IdleGain::Instance) IdleGain::Instance->GenerateIdle();
    Instance->lastTime = GameManagear::GetActualTime();
    ++pause;
}

void PlayerStats::OnApplicationQuit() {
    SavePlayerStats();
}

void PlayerStats::Update() {
    PlayerStatsInstance& s = *Instance;
    // A balance that grew past the largest double stays at it rather than turning into infinity (which
    // the next purchase would make NaN and the save would write as 0).
    s.actualAttention = RecordRanges::Finite(s.actualAttention);
    s.actualCash = RecordRanges::Finite(s.actualCash);
    ShowAmount(attention, s.actualAttention, true, false, shownAttention_);
    ShowAmount(cash, s.actualCash, false, false, shownCash_);
    ShowAmount(attentionPerSecond, AttentionPerSecond(s), true, true, shownAttentionPerSecond_);
    ShowAmount(cashPerSecond, CashPerSecond(s), false, true, shownCashPerSecond_);
}

void PlayerStats::ShowAmount(platform::Text* label, double amount, bool nonCash, bool perSecond,
                             Shown& shown) {
    if (!label) return;
    const uint64_t texts = engine().localization().revision();
    // NaN never equals itself, so such an amount is formatted every frame, as before.
    if (shown.valid && shown.label == label && shown.amount == amount && shown.texts == texts) return;
    label->text = perSecond ? PerSecondText(amount, nonCash) : GameManagear::FormatNumber(amount, nonCash);
    shown = {label, amount, texts, true};
}

void PlayerStats::OnDestroy() {
    if (Save == this) {
        Save = nullptr;
        Instance.reset();
    }
}
