/*
 * Decides whether a prestige reset may happen and carries it out on the record. ResetIndex turns
 * the number of resets done into the index for the table's arrays, and the requirement checks and
 * Reset all go through it, so none of them reads a per-reset array out of range. Check combines
 * the requirements with the cost, whereas Reset tests just the index. A caller therefore has to
 * use Check first.
 */
#include "economy/PrestigeRules.h"

#include "economy/ShopRules.h"

namespace PrestigeRules {

namespace {

// The sign is tested before the cast, since a negative index would turn into a huge size_t.
template <typename T>
bool Covers(std::span<const T> values, int32_t index) {
    return index >= 0 && static_cast<size_t>(index) < values.size();
}

}  // namespace

double Cost(double idleGain, float idleBooster) {
    // An idle gain of 2 with a booster of 1.5 costs 144000 × 0.75 = 108000.
    const float half = idleBooster * 0.5f;
    return (idleGain * 72000) * static_cast<double>(half);
}

double Cost(const PlayerStatsInstance& s) {
    return Cost(s.actualAttenionIdleGain, s.idleAttentionBooster);
}

int32_t ResetIndex(const PlayerStatsInstance& s, const Table& table) {
    const int32_t d = s.deletedAccounts;
    if (d < 0 || d >= table.maxDeletedAccounts) return -1;
    // Content checks make every array long enough; a short one blocks the reset instead of reading past it.
    const bool covered = Covers(table.givedMaxLevels, d) && Covers(table.raisedGains, d) &&
                         Covers(table.shopItems, d) && Covers(table.priceFactors, d) &&
                         Covers(table.workIndex, d) && Covers(table.workProgress, d);
    return covered ? d : -1;
}

bool ShopRequirementMet(const PlayerStatsInstance& s, const Table& table) {
    const int32_t d = ResetIndex(s, table);
    if (d < 0) return false;
    // A count of 0 asks for no item and is met at once. An item without a basic maximum or a level
    // in the record fails the requirement.
    for (int32_t i = 0; i < table.shopItems[d]; ++i) {
        if (!Covers(table.maxBasicShopUpgrade, i) || static_cast<size_t>(i) >= s.shopProgress.size())
            return false;
        // The maximum in force: earlier resets raised it.
        const int64_t maximum = ShopRules::MaxLevelInForce(s, table.maxBasicShopUpgrade[i]);
        if (s.shopProgress[i] < maximum) return false;
    }
    return true;
}

bool WorkRequirementMet(const PlayerStatsInstance& s, const Table& table) {
    const int32_t d = ResetIndex(s, table);
    if (d < 0) return false;
    const int32_t job = table.workIndex[d];
    if (job < 0 || static_cast<size_t>(job) >= s.workProgress.size()) return false;
    return s.workProgress[job] >= table.workProgress[d];
}

Outcome Check(const PlayerStatsInstance& s, const Table& table, double cost) {
    // Comes first because ResetIndex also gives -1 at the limit, which the shop check would
    // otherwise report as ShopNotMaxed.
    if (s.deletedAccounts >= table.maxDeletedAccounts) return Outcome::LimitReached;
    if (!ShopRequirementMet(s, table)) return Outcome::ShopNotMaxed;
    if (!WorkRequirementMet(s, table)) return Outcome::WorkMissing;
    // The negated comparison also refuses a NaN cost; a cost equal to the attention held is
    // allowed.
    if (!(cost <= s.actualAttention)) return Outcome::TooLittleAttention;
    return Outcome::Allowed;
}

bool Reset(PlayerStatsInstance& s, const Table& table) {
    const int32_t d = ResetIndex(s, table);
    if (d < 0) return false;
    // These amounts are added to what earlier resets gave: raised gains of 0.5 and then 0.25 lift
    // a booster of 1 to 1.75. The boosters are left out of the clearing below, so they carry over.
    s.givedMaxUpgradeLevels += table.givedMaxLevels[d];
    s.idleAttentionBooster += table.raisedGains[d];
    s.clickAttentionBooster += table.raisedGains[d];
    s.shopPriceMultipler += table.priceFactors[d];

    s.actualAttention = 0;
    s.actualCashIdleGain = 0;
    s.actualAttentionClickGain = 1;
    s.actualAttenionIdleGain = 0;
    s.shopGivedAttentionClickGain.fill(0);
    s.shopGivedAttentionIdleGain.fill(0);
    s.shopGivedCashIdleGain.fill(0);
    s.shopProgress.fill(0);
    s.shopProgressMultipler.fill(0);
    // Moves the next ResetIndex on to the following table entry; d was taken before this, so the
    // amounts above belong to the reset being done.
    s.deletedAccounts += 1;
    return true;
}

}  // namespace PrestigeRules
