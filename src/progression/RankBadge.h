#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "state/PlayerStatsInstance.h"

// The player's rank on the main screen: the rank's badge and name, kept up to date with the rank and
// the language, and a bar with the way to the next rank. Pressing it tells what the next rank needs.
class RankBadge : public platform::Component {
  public:
    platform::Image* badge = nullptr;    // shows "rank" + rank
    platform::Text* rankName = nullptr;  // the entry "RankName" + rank
    // The bar's filling, grown from the left edge of the bar (progressWidth wide when full), and the
    // line under it saying what is still needed; nullptr for none.
    platform::GameObject* progressFill = nullptr;
    float progressWidth = 0;
    platform::Text* progressText = nullptr;

    // The way to the next rank: the share done of the first requirement not met yet (attention, then
    // the job's shifts, then deleted accounts) and what it still needs, in words.
    struct Progress {
        float done = 1;
        std::string text;
    };
    static Progress NextRankProgress(const PlayerStatsInstance& s);

    void Update() override;
    // Shows the rank's name and the goal of the next rank in the information panel.
    void ShowRankGoal();

    // The rank the record holds, within 0..5 (a damaged save shows as the nearest rank).
    static int ShownRank();

  private:
    // What the progress was last drawn from: the bar and its text are worked out again only when one of
    // these moves, not every frame.
    struct ProgressInputs {
        int32_t rank = -1;
        double attention = 0;
        std::array<int32_t, 25> shifts{};
        int32_t deletedAccounts = -1;
        uint64_t texts = 0;
        bool operator==(const ProgressInputs&) const = default;
    };
    ProgressInputs shownProgress_;
    int shownRank_ = -1;
    std::string shownLanguage_;
};
