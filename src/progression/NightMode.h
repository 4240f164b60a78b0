#pragma once

#include <string>

#include "platform/Clock.h"

// Night mode, by the local clock: from 01:00:00 to 05:59:59 every click counts double; in the first
// three minutes after 01:00 the game announces the night once per launch; in the first two seconds of
// each night hour the night list appears, and pressing it pays 20 minutes of the basic idle attention
// with a random user's remark. Unlocks runs these steps in its frame sequence (only while no panel is
// open) and binds NightList to the night-list object. The hours, the moments and the prize are
// NightRules; this class remembers the announcement and words the texts.
class NightMode {
  public:
    // True in the frame the announcement is due: 01:00:00 to 01:02:59, once per launch.
    bool AnnouncementDue(const platform::LocalDateTime& now);
    // The announcement with remark number remark (0 to 12).
    static std::string AnnouncementText(int remark);
    // What the pressed night list says: user's remark number remark (0 to 11) and the prize paid.
    static std::string NightListText(const std::string& user, int remark, double prize);

  private:
    bool showedNightMode = false;  // the announcement came during this launch
};
