#include "state/PlayerStats.h"

#include <filesystem>
#include <optional>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Strings.h"
#include "state/NumberFormat.h"
#include "state/SaveCodec.h"
#include "state/SavingBlock.h"
#include "state/TickRules.h"

using namespace platform;

std::unique_ptr<PlayerStatsInstance> PlayerStats::Instance;
PlayerStats* PlayerStats::Save = nullptr;
std::function<void(const std::string&)> PlayerStats::tellPlayer;
std::function<void(const std::string&)> PlayerStats::noticePlayer;
std::function<std::string(double, bool)> PlayerStats::formatAmount;
std::function<void()> PlayerStats::payTimeAway;

namespace {
constexpr const char* kSaveName = "Save.json";

// A gain per second beside a counter: "+1.50K/s", "+$0.05/s".
std::string PerSecondText(Engine& engine, double gain, bool nonCash) {
    return "+" + PlayerStats::AmountText(engine, gain, nonCash) + engine.localization().Get("UI_PerSecond");
}
}  // namespace

bool PlayerStats::SavingBlocked() {
    return SavingBlock::AnyOpen(false);
}

bool PlayerStats::OfflineGainOpen() {
    return SavingBlock::AnyOpen(true);
}

void PlayerStats::Awake() {
    // Loading leaves Instance alone when there is no save file, so a fresh record has to be in
    // place before it.
    Instance = std::make_unique<PlayerStatsInstance>();
    Save = this;
    LoadPlayerStats();
    int today = engine().clock().LocalNow().day;
    // A fresh record holds day 0, which no date equals, so a new game also takes this branch and
    // gets today's stamp.
    if (Instance->actuaCashLimitDay != today) {
        Instance->cashEarnedLimit = 0;
        Instance->actuaCashLimitDay = today;
    }
    InvokeRepeating([this] { GeneratePerSecond(); }, 0, 1);
}

void PlayerStats::Start() {
    // Told in the first frame's update: by then the shell has applied the player's language.
    loadMessagePending_ = true;
}

void PlayerStats::TellLoadProblems() {
    // Everything that went wrong while loading, in one message once the panels are up.
    std::string message;
    const auto add = [&](const std::string& text) { message += (message.empty() ? "" : "\n\n") + text; };
    Localization& texts = engine().localization();
    if (!loadProblemKey_.empty()) add(texts.Get(loadProblemKey_));
    if (!restoredFrom_.empty()) add("<b>" + restoredFrom_ + "</b>");
    if (!engine().settings().keptAside().empty()) add(texts.Get("SettingsUnreadable"));
    if (!message.empty() && tellPlayer) tellPlayer(message);
}

std::unique_ptr<PlayerStatsInstance> PlayerStats::ReadRecord(const std::string& name, std::string& problem) {
    problem.clear();
    ReadResult read = engine().storage().ReadAllText(name, SaveCodec::kMaxTextBytes);
    if (!read.exists) return nullptr;
    if (!read.ok) {
        problem = read.error;
        return nullptr;
    }
    auto parsed = SaveCodec::FromSave(Trim(read.text));
    if (!parsed.record) {
        problem = parsed.error;
        return nullptr;
    }
    RecordRanges::ApplyAndLog(*parsed.record, bounds, engine().clock().UnixSeconds(),
                              "the save " + engine().storage().PathOf(name).string());
    return std::move(parsed.record);
}

void PlayerStats::LoadPlayerStats() {
    Storage& storage = engine().storage();
    savePath = storage.PathOf(kSaveName).string();
    loadProblemKey_.clear();
    restoredFrom_.clear();
    std::string problem;
    if (auto record = ReadRecord(kSaveName, problem)) {
        Instance = std::move(record);
        return;
    }
    if (problem.empty()) return;  // no save yet: a new game

    // The manager wakes after this component, so ask the engine clock directly.
    std::optional<std::string> aside = storage.KeepAside(kSaveName, engine().clock().UnixSeconds());
    Log::Error(
        "cannot read the save " + savePath + ": " + problem + "; " +
        (aside ? "kept it as " + storage.PathOf(*aside).string() : std::string("could not move it aside")));
    for (int n = 1; n <= kBackups; ++n) {
        const std::string backup = Storage::BackupName(kSaveName, n);
        std::string backupProblem;
        if (auto record = ReadRecord(backup, backupProblem)) {
            Log::Info("loaded the backup " + storage.PathOf(backup).string() + " instead");
            Instance = std::move(record);
            loadProblemKey_ = "SaveRestoredFromBackup";
            restoredFrom_ = backup;
            return;
        }
        if (backupProblem.empty()) continue;
        // Kept aside like the save, so that no rotation of the backups ever removes it.
        std::optional<std::string> backupAside = storage.KeepAside(backup, engine().clock().UnixSeconds());
        Log::Error("cannot read the backup " + backup + " either: " + backupProblem +
                   (backupAside ? "; kept it as " + *backupAside : std::string()));
    }
    Log::Info("no backup could be read; a new game starts");
    Instance = std::make_unique<PlayerStatsInstance>();
    loadProblemKey_ = "SaveUnreadable";
}

void PlayerStats::SavePlayerStats() {
    if (SavingBlocked() || savingStopped_) return;
    Instance->lastTime = engine().clock().UnixSeconds();
    std::string text = Trim(SaveCodec::ToJson(*Instance));
    Storage& storage = engine().storage();
    savePath = storage.PathOf(kSaveName).string();
    WriteResult written;
    if (text.size() > SaveCodec::kMaxTextBytes) {
        // It could not be loaded back: keep the last save that can.
        written.error =
            "the save would be " + std::to_string(text.size()) + " bytes, more than a save may be";
    } else {
        written = storage.WriteKeepingBackups(kSaveName, text, kBackups);
    }
    lastSaveFailed_ = !written.ok;
    if (written.ok) {
        toldSaveFailure_ = false;
        return;
    }
    if (written.folderReplaced) {
        // Whatever is in that folder now is not this game's: another copy of the game may hold it.
        savingStopped_ = true;
        Log::Error("stopped saving: " + written.error + "; the last save is in the folder that was moved");
        Tell("SaveFolderMoved");
        return;
    }
    if (!toldSaveFailure_) {
        toldSaveFailure_ = true;
        Log::Error("cannot save the game: " + written.error +
                   (storage.Exists(kSaveName) ? "; the previous save is kept" : "; there is no earlier save"));
        Tell(SaveFailureKey());
    }
}

void PlayerStats::PlayerSaveWithInformation() {
    lastSaveFailed_ = false;
    SavePlayerStats();
    // Never "saved" after a write that failed, or when saving has stopped. A save that worked is told in
    // a notice that takes none of the next taps; one that failed keeps its message until it is read.
    if (!savingStopped_ && !lastSaveFailed_ && noticePlayer) {
        noticePlayer(engine().localization().Get("GameSaved"));
        return;
    }
    Tell(savingStopped_ ? "SaveFolderMoved" : lastSaveFailed_ ? SaveFailureKey() : "GameSaved");
}

const char* PlayerStats::SaveFailureKey() {
    // With no save before it (a first visit to a full browser storage) nothing is kept: say so.
    return engine().storage().Exists(kSaveName) ? "SaveFailed" : "SaveFailedNothingKept";
}

void PlayerStats::Tell(const std::string& key) {
    if (tellPlayer) tellPlayer(engine().localization().Get(key));
}

void PlayerStats::GeneratePerSecond() {
    TickRules::Tick(*Instance);
}

void PlayerStats::OnApplicationPause(bool paused) {
    // The first resume notice of a run is the start itself; it is counted even when the start opened
    // the offline-gain panel, or the next real absence would be taken for it and never paid.
    if (!paused && pause == 0) {
        pause = 1;
        return;
    }
    if (OfflineGainOpen()) return;
    if (paused) {
        // SavePlayerStats sets the same stamp, but not when a panel blocks saving, as it returns
        // before that. Without this line lastTime would then stay at an older moment.
        Instance->lastTime = engine().clock().UnixSeconds();
        SavePlayerStats();
        return;
    }
    // The payment runs while lastTime still holds the earlier stamp. Stamping first would erase
    // the start of the absence.
    if (payTimeAway) payTimeAway();
    Instance->lastTime = engine().clock().UnixSeconds();
    ++pause;
}

void PlayerStats::OnApplicationQuit() {
    SavePlayerStats();
}

std::string PlayerStats::AmountText(Engine& engine, double amount, bool nonCash) {
    if (formatAmount) return formatAmount(amount, nonCash);
    return FormatShortNumber(amount, nonCash, engine.localization().DecimalSeparator());
}

void PlayerStats::Update() {
    if (loadMessagePending_) {
        loadMessagePending_ = false;
        TellLoadProblems();
    }
    PlayerStatsInstance& s = *Instance;
    // A balance that grew past the largest double stays at it rather than turning into infinity (which
    // the next purchase would make NaN and the save would write as 0).
    s.actualAttention = RecordRanges::Finite(s.actualAttention);
    s.actualCash = RecordRanges::Finite(s.actualCash);
    ShowAmount(attention, s.actualAttention, true, false, shownAttention_);
    ShowAmount(cash, s.actualCash, false, false, shownCash_);
    ShowAmount(attentionPerSecond, TickRules::AttentionPerSecond(s), true, true, shownAttentionPerSecond_);
    ShowAmount(cashPerSecond, TickRules::CashPerSecond(s), false, true, shownCashPerSecond_);
}

void PlayerStats::ShowAmount(platform::Text* label, double amount, bool nonCash, bool perSecond,
                             Shown& shown) {
    if (!label) return;
    const uint64_t texts = engine().localization().revision();
    // NaN never equals itself, so such an amount is formatted every frame, as before.
    if (shown.valid && shown.label == label && shown.amount == amount && shown.texts == texts) return;
    label->text =
        perSecond ? PerSecondText(engine(), amount, nonCash) : AmountText(engine(), amount, nonCash);
    shown = {label, amount, texts, true};
}

void PlayerStats::OnDestroy() {
    // Another component may have taken over Save and Instance in its own Awake. Resetting them
    // then would delete the record that component is using.
    if (Save == this) {
        Save = nullptr;
        Instance.reset();
    }
}
