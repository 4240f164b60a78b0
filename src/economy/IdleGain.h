#pragma once

#include <cstdint>
#include <string>

#include "economy/WorkRules.h"
#include "platform/Component.h"
#include "platform/Text.h"

// Pays attention and cash for the time the game was away: when the game starts and on every resume
// after the first (PlayerStats calls GenerateIdle), the idle gains per second times the seconds since
// the record's lastTime, capped at maxIdeGainDay days, with an 11-in-101 chance of ×1.5 from rank 3 on.
// The amounts are shown on the offline-gain panel (GameManagear::idleGainPanel) and paid when the panel
// closes (Close), or with the attention doubled after a rewarded offer (RewardFromAd). While the panel
// is open nothing is saved, so a game left with the panel open pays the same time again at its next
// start.
//
// Nothing is paid for less than a minute away, while the clock stands behind the latest value seen
// (playerAbuse), or without any idle gain; no panel opens then. What is paid is OfflineRules; this
// component runs the clock check, draws the bonus, shows the panel and pays.
//
// A job set to repeat works on meanwhile: the shifts that end within the same capped time away start
// one after the other (WorkHandle::RepeatWhileAway), paid as they start, as in play, also without an
// idle gain; the panel sums them up in a line of their own.
class IdleGain : public platform::Component {
  public:
    static IdleGain* Instance;

    // Attention waiting to be paid by Close().
    double gainedAttention = 0;
    // The panel's text. When the scene leaves it unset, the first text inside the panel is taken when
    // the component starts.
    platform::Text* cashGain = nullptr;

    void Awake() override;
    void Start() override;
    // A panel closed some other way (the back key, a plain close control) still pays.
    void Update() override;
    void OnDestroy() override;

    // Computes the gains for the time since lastTime and opens the panel with them.
    void GenerateIdle();
    // The panel's close and collect buttons: closes the panel and pays what it showed, once.
    void Close();
    // The reward of the panel's rewarded offer: the attention doubled (cash is not), then Close().
    void RewardFromAd();

    double pendingCash() const { return gainedCash; }
    int64_t secondsPaid() const { return timePass; }
    int64_t secondsAway() const { return secondsAway_; }
    // The shifts the repeating job worked while the game was away, and which job that was.
    const WorkRules::Run& shiftsWorked() const { return shifts_; }

  private:
    platform::GameObject* Panel() const;
    std::string PanelText() const;
    // How long the player was away, and whether the cap cut what is paid.
    std::string AwayLine() const;
    // "3 shifts as Meme Moderator: +$3.00K, +1.20M attention", and whether that was the job's last.
    std::string ShiftsLine() const;

    double gainedCash = 0;
    int64_t timePass = 0;
    // For an advertising client: set while a rewarded offer loads. The desktop build has none.
    bool loadAdInProgress = false;
    bool awaitingPayment_ = false;  // the panel shows gains that are not paid yet
    int64_t secondsAway_ = 0;       // before the cap
    WorkRules::Run shifts_;
    int32_t shiftsJob_ = -1;
};
