/*
 * Draws uniform numbers from the one engine; an empty range returns its minimum without advancing
 * it.
 */
#include "platform/Random.h"

namespace platform {

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    std::uniform_int_distribution<int> dist(minInclusive, maxExclusive - 1);
    return dist(engine_);
}

float Random::Range(float minInclusive, float maxInclusive) {
    // Written negated so that a NaN bound also returns here.
    if (!(maxInclusive > minInclusive)) return minInclusive;
    std::uniform_real_distribution<float> dist(minInclusive, maxInclusive);
    return dist(engine_);
}

}  // namespace platform
