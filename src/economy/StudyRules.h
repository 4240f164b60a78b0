#pragma once

#include <cstdint>
#include <span>

#include "state/PlayerStatsInstance.h"

// A course's purchase as plain functions of the record and the course's scene values. StudyItem calls
// them, tells the course's story and shows the price.
namespace StudyRules {

// One course as the scene gives it. Prices and boosts are indexed by the current level (entry 0 buys
// level 1); a course that does not raise a booster has no entries for it.
struct Course {
    int32_t index = 0;     // into studyProgress, 0..24
    int32_t maxLevel = 0;  // the highest current level at which a purchase is still possible
    std::span<const double> prices;
    std::span<const float> clickBoosts;
    std::span<const float> idleBoosts;
};

enum class Outcome {
    Bought,        // paid, boosted, one level up
    TooExpensive,  // the cash held is less than the price
    AtMaximum,     // the course is done (or its next level has no price)
    NoSuchCourse,  // the index is outside the record
};

// The course's level now; 0 for an index outside the record.
int32_t Level(const PlayerStatsInstance& s, int32_t index);
// Whether the next level can be bought now, and if not why.
Outcome Check(const PlayerStatsInstance& s, const Course& course);
inline bool CanBuy(const PlayerStatsInstance& s, const Course& course) {
    return Check(s, course) == Outcome::Bought;
}

struct Purchase {
    Outcome outcome = Outcome::NoSuchCourse;
    int32_t levelBefore = 0;  // the story told is the one of this level
    double price = 0;
    bool raisedClick = false, raisedIdle = false;
    float clickBoost = 0, idleBoost = 0;  // what the boosters gained
};
// Buys the next level when it can be bought: pays its price, adds its boosts (booster = boost + booster,
// in single precision) and raises the level. Otherwise changes nothing.
Purchase Buy(PlayerStatsInstance& s, const Course& course);

}  // namespace StudyRules
