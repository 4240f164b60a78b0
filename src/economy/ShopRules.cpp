/*
 * Prices an item's next levels, works out how many of them the attention held covers, and buys
 * them on the player record. TotalPrice and AffordableLevels both add up LevelPrice level by level
 * from the record's current progress. Buy totals the price, tests it against the attention, pays,
 * then hands over to Credit, which raises the level and the gains. AfterCredit runs the same
 * Credit on a copy, so a preview follows the purchase's own arithmetic. Nothing is kept between
 * calls; the state lives in the record passed in.
 */
#include "economy/ShopRules.h"

#include <algorithm>

#include "state/RecordRanges.h"

namespace ShopRules {

bool InRecord(int32_t index) {
    return index >= 0 && index < kItems;
}

double StudyPriceFactor(int32_t studyLevel5) {
    // Single precision on purpose: the product is rounded to float before the sum.
    float discount = static_cast<float>(studyLevel5) * -0.025f;
    float factor = 1.0f + discount;
    return factor;
}

int64_t MaxLevelInForce(const PlayerStatsInstance& s, int32_t basicMaxLevel) {
    // Widened before the addition, so a large basic maximum plus the added levels does not
    // overflow 32 bits.
    return static_cast<int64_t>(basicMaxLevel) + s.givedMaxUpgradeLevels;
}

double LevelPrice(const PlayerStatsInstance& s, double studyFactor, double basePrice, int64_t level) {
    double priceMultiplier = s.shopPriceMultipler;
    // The integer division has to come before the conversion: levels 0 to 14 give step 1, 15 to 29
    // give 2, and level 30 gives 3. Dividing as doubles would raise the price at each level.
    double step = static_cast<double>(level / 15 + 1);
    return studyFactor * (basePrice * kLevelPriceFactor * step) * priceMultiplier;
}

double TotalPrice(const PlayerStatsInstance& s, double studyFactor, const Item& item, int32_t count) {
    if (!InRecord(item.index)) return 0;
    const int64_t level = s.shopProgress[item.index];
    const int64_t maxLevel = MaxLevelInForce(s, item.basicMaxLevel);
    double total = 0;
    for (int32_t k = 0; k < count; ++k) {
        int64_t bought = level + k;
        if (bought < maxLevel) total += LevelPrice(s, studyFactor, item.basePrice, bought);
    }
    return total;
}

int32_t AffordableLevels(const PlayerStatsInstance& s, double studyFactor, const Item& item) {
    if (!InRecord(item.index)) return 0;
    const int64_t maxLevel = MaxLevelInForce(s, item.basicMaxLevel);
    double total = 0;
    int32_t count = 0;
    for (int64_t level = s.shopProgress[item.index]; level < maxLevel; ++level) {
        total += LevelPrice(s, studyFactor, item.basePrice, level);
        // The level that overshoots is not counted. Adding from zero in TotalPrice's order gives
        // the same rounded sum, so Buy accepts the count found here.
        if (total > s.actualAttention) break;
        ++count;
    }
    return count;
}

int32_t LevelsFor(const PlayerStatsInstance& s, double studyFactor, const Item& item, int32_t amount) {
    return amount == kBuyMax ? std::max(1, AffordableLevels(s, studyFactor, item)) : amount;
}

int32_t NextBuyAmount(int32_t amount) {
    switch (amount) {
        case 1:
            return 5;
        case 5:
            return 10;
        case 10:
            return 25;
        case 25:
            return 50;
        case 50:
            return kBuyMax;
        default:
            return 1;
    }
}

bool IsBuyAmount(int32_t amount) {
    // NextBuyAmount(50) is kBuyMax, which differs from 1, so 50 passes; kBuyMax itself leads back
    // to 1 just as an unknown amount does, so it has to be named.
    return amount == 1 || amount == kBuyMax || NextBuyAmount(amount) != 1;
}

namespace {

// Credits the next `count` levels below the maximum with the per-level gains × (shopProgressMultipler + 1);
// the level that reaches a multiple of 100 keeps the old multiplier, which then rises by 0.15.
void Credit(PlayerStatsInstance& s, const Item& item, int32_t count, Purchase& result) {
    const int32_t i = item.index;
    const int64_t maxLevel = MaxLevelInForce(s, item.basicMaxLevel);
    for (int32_t pass = 0; pass < count; ++pass) {
        if (s.shopProgress[i] >= maxLevel) continue;
        // Read before the level rises: from level 99 with 0 stored, this level is paid × 1, then
        // 0.15 is stored and the next is paid × 1.15.
        result.multiplier = s.shopProgressMultipler[i] + 1.0f;
        ++result.levels;
        s.shopProgress[i] = RecordRanges::AddToCounter(s.shopProgress[i], 1);
        double click = item.clickGain * result.multiplier;
        double idle = item.idleGain * result.multiplier;
        double cash = item.cashGain * result.multiplier;
        s.shopGivedAttentionClickGain[i] += click;
        s.shopGivedAttentionIdleGain[i] += idle;
        s.shopGivedCashIdleGain[i] += cash;
        s.actualAttentionClickGain += click;
        s.actualAttenionIdleGain += idle;
        s.actualCashIdleGain += cash;
        if (s.shopProgress[i] % 100 == 0) s.shopProgressMultipler[i] += 0.15f;
    }
}

}  // namespace

Purchase Buy(PlayerStatsInstance& s, double studyFactor, const Item& item, int32_t count) {
    Purchase result;
    if (!InRecord(item.index)) return result;
    const int32_t i = item.index;
    // The price is taken from the record as it is now, so the sum paid is always the sum of the levels
    // Credit then adds: both skip the same levels.
    result.price = TotalPrice(s, studyFactor, item, count);
    const int64_t maxLevel = MaxLevelInForce(s, item.basicMaxLevel);
    // Written as a negation so that a NaN price is refused too; testing price > attention would
    // let it through.
    if (!(result.price <= s.actualAttention)) {
        result.outcome = Purchase::Outcome::TooExpensive;
        return result;
    }
    if (s.shopProgress[i] >= maxLevel) {
        result.outcome = Purchase::Outcome::AtMaximum;
        return result;
    }
    result.outcome = Purchase::Outcome::Bought;
    s.actualAttention -= result.price;
    Credit(s, item, count, result);
    return result;
}

PlayerStatsInstance AfterCredit(const PlayerStatsInstance& s, const Item& item, int32_t count) {
    PlayerStatsInstance after = s;
    Purchase credited;
    if (InRecord(item.index)) Credit(after, item, count, credited);
    return after;
}

}  // namespace ShopRules
