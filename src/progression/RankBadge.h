#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Text.h"

// The player's rank on the main screen: the rank's badge and name, kept up to date with the rank and
// the language. Pressing it tells what the next rank needs.
class RankBadge : public platform::Component {
  public:
    platform::Image* badge = nullptr;    // shows "rank" + rank
    platform::Text* rankName = nullptr;  // the entry "RankName" + rank

    void Update() override;
    // Shows the rank's name and the goal of the next rank in the information panel.
    void ShowRankGoal();

    // The rank the record holds, within 0..5 (a damaged save shows as the nearest rank).
    static int ShownRank();

  private:
    int shownRank_ = -1;
    std::string shownLanguage_;
};
