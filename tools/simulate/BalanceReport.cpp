/*
 * Turns the day rows and milestones of a simulated game into text, without changing either. Rows
 * and milestones are tied together only by their day number. The table prints the rows as they
 * are, while the summary asks for the first day of each goal and for the longest quiet stretch.
 * Rows are expected in day order, one for each day, since the searches over them walk from front
 * to back.
 */
#include "BalanceReport.h"

#include <algorithm>
#include <cstdio>
#include <set>

namespace {

// Keeps big figures narrow enough for the table's columns: 99999 stays "99999", 250000 becomes
// "2.50e+05".
std::string Short(double value) {
    char text[32];
    if (value < 1e5)
        std::snprintf(text, sizeof text, "%.0f", value);
    else
        std::snprintf(text, sizeof text, "%.2e", value);
    return text;
}

std::string DayText(const std::optional<int>& day) {
    return day ? "day " + std::to_string(*day) : "never";
}

}  // namespace

// A course label joins number and level, so course 3 at level 2 reads "course 3.2". A feature
// carries its own text and its number is ignored.
std::string Milestone::Label() const {
    switch (kind) {
        case Kind::Rank:
            return "rank " + std::to_string(number);
        case Kind::Prestige:
            return "prestige " + std::to_string(number);
        case Kind::Job:
            return "job " + std::to_string(number);
        case Kind::Feature:
            return feature;
        case Kind::Item:
            return "item " + std::to_string(number);
        case Kind::Course:
            return "course " + std::to_string(number) + "." + std::to_string(level);
        case Kind::Quest:
            return "quest " + std::to_string(number);
    }
    // Reached only by a kind without a case above; its label is empty.
    return {};
}

// Takes the smallest day, so milestones may be stored in any order. The level is not compared: for
// a course this is the day of its earliest recorded level. Empty if nothing matches.
std::optional<int> BalanceReport::DayOf(Milestone::Kind kind, int number) const {
    std::optional<int> first;
    for (const Milestone& m : milestones_)
        if (m.kind == kind && m.number == number && (!first || m.day < *first)) first = m.day;
    return first;
}

// Counts rows in a row whose day has no milestone. With rows for days 1 to 10 and news on 1, 2, 7
// and 9, the run reaches 4 on day 6 and starts at 6 - 4 + 1 = 3. Without a quiet day both results
// are 0; firstDay may be null.
int BalanceReport::LongestStretchWithout(int* firstDay) const {
    std::set<int> days;
    for (const Milestone& m : milestones_) days.insert(m.day);
    int longest = 0, longestStart = 0, run = 0;
    for (const DayRow& row : rows_) {
        if (days.count(row.day)) {
            run = 0;
            continue;
        }
        // Compared on each quiet day, not when a run ends, so a run that lasts to the final row
        // counts. The strict comparison keeps the earlier of two equal runs.
        if (++run > longest) {
            longest = run;
            longestStart = row.day - run + 1;
        }
    }
    if (firstDay) *firstDay = longestStart;
    return longest;
}

// A total of zero or less gives no day; otherwise the first row would already count as done.
std::optional<int> BalanceReport::DayAllCoursesDone(int courseLevels) const {
    for (const DayRow& row : rows_)
        if (courseLevels > 0 && row.courseLevels >= courseLevels) return row.day;
    return std::nullopt;
}

std::string BalanceReport::Table() const {
    std::string out =
        "day rank resets  attention       cash  attention/s     cash/s     tapped tap% items levels courses "
        "shifts  new\n";
    char line[256];
    for (const DayRow& r : rows_) {
        // Adding 0.5 before the cast rounds to the nearest percent, so 66.7 becomes 67. A day
        // without earnings shows 0 and avoids the division.
        const int share = r.earned > 0 ? static_cast<int>(100 * r.tapped / r.earned + 0.5) : 0;
        std::snprintf(line, sizeof line, "%3d %4d %6d %10s %10s %12s %10s %10s %4d %5d %6d %7d %6d  ", r.day,
                      r.rank, r.prestiges, Short(r.attention).c_str(), Short(r.cash).c_str(),
                      Short(r.attentionPerSecond).c_str(), Short(r.cashPerSecond).c_str(),
                      Short(r.tapped).c_str(), share, r.itemsOwned, r.itemLevels, r.courseLevels, r.shifts);
        out += line;
        // Appended to out directly, so a long list of unlocks is not cut by the size of line.
        for (size_t i = 0; i < r.unlocked.size(); ++i) out += (i ? ", " : "") + r.unlocked[i];
        out += "\n";
    }
    return out;
}

std::vector<std::pair<std::string, std::string>> BalanceReport::SummaryRows(const ContentFacts& facts) const {
    using Kind = Milestone::Kind;
    std::vector<std::pair<std::string, std::string>> out;
    auto line = [&](const std::string& what, const std::string& when) { out.emplace_back(what, when); };
    for (int rank = 1; rank <= 5; ++rank)
        line("rank " + std::to_string(rank), DayText(DayOf(Kind::Rank, rank)));
    for (int reset = 1; reset <= 5; ++reset)
        line("prestige " + std::to_string(reset), DayText(DayOf(Kind::Prestige, reset)));
    // Becomes the latest of the items' first days, the day the set was complete. One missing item
    // empties it for good, and its index is listed: with items 0 and 1 bought and 2 not, the row
    // reads "never (missing 2)".
    std::optional<int> allItems = 0;
    std::string missing;
    for (int item = 0; item < facts.shopItems; ++item) {
        auto day = DayOf(Kind::Item, item);
        if (!day) {
            missing += (missing.empty() ? "" : " ") + std::to_string(item);
            allItems.reset();
        } else if (allItems) {
            allItems = std::max(*allItems, *day);
        }
    }
    // The last two items; the lower bound keeps the index from going negative when there are
    // fewer.
    for (int item = std::max(0, facts.shopItems - 2); item < facts.shopItems; ++item)
        line("first level of item " + std::to_string(item), DayText(DayOf(Kind::Item, item)));
    line("first level of every shop item",
         missing.empty() ? DayText(allItems) : "never (missing " + missing + ")");
    line("every course level", DayText(DayAllCoursesDone(facts.courseLevels)));
    line("click-bot course", DayText(DayOf(Kind::Course, facts.clickBotCourse)));
    int quests = 0;
    for (const Milestone& m : milestones_) quests += m.kind == Kind::Quest;
    line("quests claimed", std::to_string(quests));
    int from = 0;
    // Needs its own statement ahead of the row, because the text below reads from, which this call
    // fills in.
    int longest = LongestStretchWithout(&from);
    line("longest stretch without a milestone",
         std::to_string(longest) + " days" + (longest ? " (from day " + std::to_string(from) + ")" : ""));
    return out;
}

std::string BalanceReport::Summary(const ContentFacts& facts) const {
    std::string out;
    for (const auto& [what, when] : SummaryRows(facts)) out += what + ": " + when + "\n";
    return out;
}
