#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>

#include "BalanceReport.h"
#include "Profile.h"

namespace platform {
class Driver;
}

// Plays the real game scene, built from a content folder, day after day with a profile. Each session is
// a launch of the game, as a phone would start it: the scene is built, loads the save, pays the offline
// gain, is played for the session's minutes at the engine's largest frame, and quits (which saves). The
// time between sessions is jumped over with the clock, so the game's own offline gain pays for it.
class Simulation {
  public:
    // 2027-03-01 00:00 UTC, a Monday: day 1 starts here (the clock's local time is UTC).
    static constexpr int64_t kFirstDay = 1803859200;
    static constexpr int kClickBotCourse = 9;

    Simulation(Profile profile, std::filesystem::path contentFolder, uint32_t seed = 1);
    ~Simulation();
    Simulation(const Simulation&) = delete;
    Simulation& operator=(const Simulation&) = delete;

    // Plays the next day's sessions and adds its row and milestones to the report.
    const DayRow& PlayDay();
    const BalanceReport& report() const { return report_; }
    int shopItemCount() const { return facts_.shopItems; }
    // What the report's summary needs to know of the content played.
    const ContentFacts& facts() const { return facts_; }

  private:
    void PlaySession(int64_t startUnix);
    // Compares the record and the scene with what was seen before and notes what is new.
    void NoteNews(platform::Driver& driver);
    void Note(Milestone milestone);

    Profile profile_;
    std::filesystem::path content_;
    std::filesystem::path folder_;
    uint32_t seed_;
    int day_ = 0;
    int sessions_ = 0;
    ContentFacts facts_;
    BalanceReport report_;
    DayRow today_;

    // What the player has already reached.
    int rankSeen_ = 0;
    int prestigeSeen_ = 0;
    int questSeen_ = 0;
    std::array<bool, 25> jobSeen_{};
    std::array<bool, 25> itemSeen_{};
    std::array<int, 25> courseSeen_{};
    std::set<std::string> featuresSeen_;
};
