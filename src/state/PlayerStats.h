#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/Text.h"
#include "state/PlayerStatsInstance.h"
#include "state/RecordRanges.h"

// Owns the live record: loads Save.json when it wakes, pays the idle gains every second, saves when the
// game goes to the background, quits or is asked to, and shows attention and cash on the HUD.
// It wakes before every other component that reads the record.
class PlayerStats : public platform::Component {
  public:
    // The live record. Loading and importing replace it whole, so keep no reference to it.
    static std::unique_ptr<PlayerStatsInstance> Instance;
    // This component: other parts of the game ask for a save through it.
    static PlayerStats* Save;

    platform::Text* attention = nullptr;
    platform::Text* cash = nullptr;
    // Beside the counters: what the one-second tick adds ("+1.50K/s"); nullptr for none.
    platform::Text* attentionPerSecond = nullptr;
    platform::Text* cashPerSecond = nullptr;
    // What the content allows the record to hold; a loaded or imported record is brought inside it.
    RecordBounds bounds;

    // What the record's owner needs from the game above it, which it does not include: how to tell the
    // player something (a text already in the player's language) and how to write an amount on the HUD in the
    // player's notation (both set by the shell), and how to pay for the time away on a resume (set by the
    // offline gain). Unset, nothing is told or paid and amounts take the plain short form.
    static std::function<void(const std::string& text)> tellPlayer;
    // A short word that goes by itself and takes no taps (the save button's "saved"); unset: tellPlayer.
    static std::function<void(const std::string& text)> noticePlayer;
    static std::function<std::string(double amount, bool nonCash)> formatAmount;
    // An amount in the player's notation when the shell has given it, else in the plain short form.
    static std::string AmountText(platform::Engine& engine, double amount, bool nonCash);
    static std::function<void()> payTimeAway;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

    // Loads Save.json over the live record. A file that cannot be read, or is JSON but no save (the
    // minimum of keys the import asks for), is kept aside as Save.json.unreadable-<unix seconds> (-2, -3,
    // ... when taken); the newest backup that can be read is loaded instead and the player is told which,
    // or the game goes on with a fresh record. Backups that cannot be read are kept aside the same way.
    void LoadPlayerStats();
    // Writes Save.json (atomically), unless a panel that blocks saving is open (SavingBlock: character
    // creation, the offline-gain panel). The save it replaces becomes Save.json.backup-1; older ones move
    // to -2 and -3, only once the new save is written. A failed write keeps the old file and the backups
    // and tells the player once. When the data folder is no longer the one the game locked, saving stops
    // for the rest of the run and the player is told.
    void SavePlayerStats();
    // The backups of Save.json kept beside it.
    static constexpr int kBackups = 3;

    // For the save button: saves and says in the gain information panel whether it worked.
    void PlayerSaveWithInformation();

    // A panel with a SavingBlock is open in the scene; the offline-gain panel among them.
    static bool SavingBlocked();
    static bool OfflineGainOpen();

    const std::string& savePathForTests() const { return savePath; }

  private:
    // The one-second tick: TickRules::Tick on the live record.
    void GeneratePerSecond();
    // Reads and checks one save file; nullptr with an empty problem when there is no such file.
    std::unique_ptr<PlayerStatsInstance> ReadRecord(const std::string& name, std::string& problem);
    void Tell(const std::string& key);
    // The message for a save that failed: the earlier save is kept, or there is none.
    const char* SaveFailureKey();
    void TellLoadProblems();

    int pause = 0;
    std::string savePath;
    std::string loadProblemKey_;  // a message for the player once the panels are up
    std::string restoredFrom_;    // the backup loaded in place of an unreadable save
    bool toldSaveFailure_ = false;
    bool loadMessagePending_ = false;
    bool savingStopped_ = false;  // the data folder was moved or replaced
    // What the HUD last showed, so an amount is formatted again only when it, its label or the texts
    // (language, decimal separator, the notation of the numbers) changed.
    struct Shown {
        const platform::Text* label = nullptr;
        double amount = 0;
        uint64_t texts = 0;
        bool valid = false;
    };
    // Shows an amount on a HUD label, or with perSecond as a gain per second.
    void ShowAmount(platform::Text* label, double amount, bool nonCash, bool perSecond, Shown& shown);
    Shown shownAttention_, shownCash_, shownAttentionPerSecond_, shownCashPerSecond_;
    bool lastSaveFailed_ = false;
};
