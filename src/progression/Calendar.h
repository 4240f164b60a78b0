#pragma once

#include <string>

#include "platform/Clock.h"
#include "state/PlayerStatsInstance.h"

// The days and minutes the game marks by the local clock: a new day of play at start, the 1 April and
// 21 December messages at start, and the 21:37 message once per launch. Days are compared by the day of
// the month only, so a game left running past midnight counts the new day at its next launch.
class Calendar {
  public:
    // At start: a day of the month other than the last one played counts one more day played.
    static void CountNewDay(PlayerStatsInstance& record, int today);
    // The key of the message of this date ("pluskwa42", "CosmonautDay"), or "" for an ordinary day.
    static std::string MessageKeyOn(int month, int day);
    // True in the frame the 21:37 message is due, once per launch.
    bool SpecialHourDue(const platform::LocalDateTime& now);

  private:
    bool specialHour = false;  // the 21:37 message came during this launch
};
