/*
 * Decides on and carries out the purchase of one study level in the player record. Check is the
 * gate for both CanBuy and Buy, and Buy changes the record only after it returns Bought.
 */
#include "economy/StudyRules.h"

namespace StudyRules {

namespace {
bool InRecord(int32_t index) {
    return index >= 0 && index < 25;
}
}  // namespace

int32_t Level(const PlayerStatsInstance& s, int32_t index) {
    return InRecord(index) ? s.studyProgress[static_cast<size_t>(index)] : 0;
}

Outcome Check(const PlayerStatsInstance& s, const Course& course) {
    if (!InRecord(course.index)) return Outcome::NoSuchCourse;
    const int32_t level = Level(s, course.index);
    // With a maxLevel of 4 and five prices, levels 0 to 4 pass. The size test also keeps the price
    // lookups here and in Buy inside the span.
    if (level < 0 || level > course.maxLevel || static_cast<size_t>(level) >= course.prices.size())
        return Outcome::AtMaximum;
    return s.actualCash >= course.prices[static_cast<size_t>(level)] ? Outcome::Bought
                                                                     : Outcome::TooExpensive;
}

Purchase Buy(PlayerStatsInstance& s, const Course& course) {
    Purchase result;
    result.outcome = Check(s, course);
    if (result.outcome != Outcome::Bought) return result;
    result.levelBefore = Level(s, course.index);
    // Taken before the level rises, so the price and both boosts come from the entry of the level
    // being left.
    const size_t at = static_cast<size_t>(result.levelBefore);
    result.price = course.prices[at];
    s.actualCash -= result.price;
    // A missing entry leaves the booster and its raised flag alone; an entry of 0 still sets the
    // flag.
    if (at < course.clickBoosts.size()) {
        result.raisedClick = true;
        result.clickBoost = course.clickBoosts[at];
        s.clickAttentionBooster = result.clickBoost + s.clickAttentionBooster;
    }
    if (at < course.idleBoosts.size()) {
        result.raisedIdle = true;
        result.idleBoost = course.idleBoosts[at];
        s.idleAttentionBooster = result.idleBoost + s.idleAttentionBooster;
    }
    s.studyProgress[static_cast<size_t>(course.index)] += 1;
    return result;
}

}  // namespace StudyRules
