#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

// The end of one simulated day.
struct DayRow {
    int day = 0;
    int rank = 0;
    int prestiges = 0;
    double attention = 0;
    double cash = 0;
    double attentionPerSecond = 0;  // what the game pays per second now, boosters included
    double cashPerSecond = 0;
    int itemLevels = 0;    // shop levels owned, all items together
    int itemsOwned = 0;    // shop items with at least one level
    int courseLevels = 0;  // study levels bought, all courses together
    int shifts = 0;        // work periods started, all jobs together
    double tapped = 0;     // attention the day's taps earned
    double earned = 0;     // attention the day earned in all (taps, ticks, time away, job bonuses, prizes)
    // What was reached this day, in the order it was noticed ("rank 2", "item 7", "course 5.3", ...).
    std::vector<std::string> unlocked;
};

// Something new for the player: a rank, a reset, a job's first shift, a feature's control shown, a shop
// item's first level, a course level or a quest claimed.
struct Milestone {
    enum class Kind { Rank, Prestige, Job, Feature, Item, Course, Quest };
    explicit Milestone(Kind kind, int number = 0, int level = 0, std::string feature = {})
        : kind(kind), number(number), level(level), feature(std::move(feature)) {}

    Kind kind;
    int number = 0;  // the rank, the reset count, the job, the item, the course or the quest
    int level = 0;   // courses: the level reached
    std::string feature;
    int day = 0;

    std::string Label() const;
};

// What the summary needs to know of the content it was played with.
struct ContentFacts {
    int shopItems = 25;
    int courseLevels = 0;  // every level of every course, all together
    int clickBotCourse = 9;
};

// The days of a simulated game: the table, the milestones and the gaps between them.
class BalanceReport {
  public:
    void Add(const DayRow& row) { rows_.push_back(row); }
    void Add(const Milestone& milestone) { milestones_.push_back(milestone); }

    const std::vector<DayRow>& rows() const { return rows_; }
    const std::vector<Milestone>& milestones() const { return milestones_; }

    // The first day a milestone of this kind and number was reached (for courses: any level).
    std::optional<int> DayOf(Milestone::Kind kind, int number) const;
    // The longest run of days in a row, within the days played, on which nothing new was reached;
    // firstDay is the first day of that run (0 when there is none).
    int LongestStretchWithout(int* firstDay = nullptr) const;

    // The first day on which every level of every course was bought.
    std::optional<int> DayAllCoursesDone(int courseLevels) const;

    // One line a day: day, rank, resets, attention, cash, gains per second, what taps earned and their
    // share of the day's attention, items, courses, shifts, news.
    std::string Table() const;
    // The day of every milestone that pacing is judged by, and the longest stretch without one, as
    // (what, when) pairs in a fixed order, so that runs can be set side by side.
    std::vector<std::pair<std::string, std::string>> SummaryRows(const ContentFacts& facts) const;
    // The same, one "what: when" line each.
    std::string Summary(const ContentFacts& facts) const;

  private:
    std::vector<DayRow> rows_;
    std::vector<Milestone> milestones_;
};
