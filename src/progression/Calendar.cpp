/*
 * Counts days of play in the saved record, picks the message key of a date and signals 21:37. Only
 * the last of these uses state in the object.
 */
#include "progression/Calendar.h"

#include "state/RecordRanges.h"

void Calendar::CountNewDay(PlayerStatsInstance& record, int today) {
    if (record.lastPlayDay == today) return;
    record.lastPlayDay = today;
    record.daysPlayed = RecordRanges::AddToCounter(record.daysPlayed, 1);
}

std::string Calendar::MessageKeyOn(int month, int day) {
    if (month == 4 && day == 1) return "pluskwa42";
    if (month == 12 && day == 21) return "CosmonautDay";
    return "";
}

bool Calendar::SpecialHourDue(const platform::LocalDateTime& now) {
    if (specialHour || now.hour != 21 || now.minute != 37) return false;
    // Set before reporting, so the remaining frames of the same minute get false.
    specialHour = true;
    return true;
}
