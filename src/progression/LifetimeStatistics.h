#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "platform/Component.h"
#include "platform/Settings.h"
#include "platform/Text.h"
#include "state/PlayerStatsInstance.h"

// What a player did over the whole life of the game, whatever resets, imports or new games came in
// between: taps on the phone, time played, attention earned and resets done. Kept in the stored
// settings beside the save, as the achievements' unlocks are (lifetimeTaps, lifetimeSeconds,
// lifetimeAttention, lifetimeResets), written once a minute and when the game pauses or quits.
//
// It watches the record frame by frame: what the taps, the attention and the resets grew by since the
// last frame is added; a fall (a purchase, a reset) adds nothing; a new record (a load or an import,
// which replace it whole) or a jump no player makes in one frame only moves the mark, so an imported
// game's totals are not counted as played.
class LifetimeStatistics : public platform::Component {
  public:
    struct Totals {
        int64_t taps = 0;
        double seconds = 0;
        double attention = 0;
        int64_t resets = 0;

        static Totals Load(const platform::Settings& settings);
        void Store(platform::Settings& settings) const;
    };
    // The record's counters it follows.
    struct Mark {
        int32_t clicks = 0;
        double attention = 0;
        int32_t resets = 0;
        static Mark Of(const PlayerStatsInstance& record);
    };
    // More taps than this in one frame are not a player's (a record replaced by other means).
    static constexpr int32_t kMostTapsInAFrame = 50;
    // Adds what changed from one mark to the next (realSeconds of play between them).
    static void Count(Totals& totals, const Mark& before, const Mark& now, double realSeconds);

    // The panel's value labels: taps, time played, attention earned, resets; filled while shown.
    std::array<platform::Text*, 4> labels{};

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    const Totals& totals() const { return totals_; }

  private:
    void Store();
    void ShowTotals();

    Totals totals_;
    Mark mark_;
    const PlayerStatsInstance* watched_ = nullptr;  // the record the mark was taken of
    double shownAt_ = -1;
};
