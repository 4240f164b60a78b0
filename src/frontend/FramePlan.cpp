#include "frontend/FramePlan.h"

#include <algorithm>

namespace app {

uint64_t FramePlan::PrefixSignature(const std::vector<uint64_t>& items, std::size_t count) {
    uint64_t h = 0xCBF29CE484222325ull ^ count;
    for (std::size_t i = 0; i < count; ++i) {
        h ^= items[i];
        h *= 0x100000001B3ull;
        h ^= h >> 29;
    }
    return h;
}

FramePlan::Step FramePlan::Idle(double now) {
    valid_ = false;
    Step step;
    if (held_ && now - lastUsed_ > kReleaseSeconds) {
        step.dropUnderlay = true;
        held_ = false;
    }
    return step;
}

FramePlan::Step FramePlan::Next(const std::vector<uint64_t>& items, uint64_t frame, double now) {
    if (!seen_ || frame != frame_) {
        // A new size or background: nothing kept is of use, and the first change is everything.
        valid_ = false;
        lastChange_ = 0;
        aboveFrames_ = 0;
        last_ = items;
        frame_ = frame;
        seen_ = true;
        return Idle(now);
    }
    const std::size_t common = std::min(items.size(), last_.size());
    std::size_t change = 0;
    while (change < common && items[change] == last_[change]) ++change;
    const bool changed = change < items.size() || items.size() != last_.size();
    // Where the frames keep changing: the lower of this change and the one before.
    const std::size_t bottom = changed ? std::min(change, lastChange_) : lastChange_;
    if (changed) {
        lastChange_ = change;
        streak_ = streak_ > 0 && now - lastChangedAt_ <= kBusyGapSeconds ? streak_ + 1 : 1;
        lastChangedAt_ = now;
    }
    last_ = items;
    const bool busy = streak_ >= kBusyFrames;

    const bool fits = valid_ && underlay_ <= items.size() && PrefixSignature(items, underlay_) == prefix_;
    if (fits) {
        // Raised only when the changes have stayed above it for a while: making it costs a whole frame.
        aboveFrames_ = changed && bottom > underlay_ ? aboveFrames_ + 1 : 0;
        if (aboveFrames_ < kRaiseAfterFrames || !busy) {
            lastUsed_ = now;
            return {underlay_, false};
        }
    }
    // Stale, or the changes stay above it: made again at the bottom of the changes, while busy.
    aboveFrames_ = 0;
    if (!busy || bottom < kMinUnderlay) return Idle(now);
    underlay_ = bottom;
    prefix_ = PrefixSignature(items, underlay_);
    valid_ = true;
    held_ = true;
    lastUsed_ = now;
    return {underlay_, true};
}

void FramePlan::UnderlayNotSharp() {
    // Kept for this frame's drawing; the next frame does not take it and makes it again.
    prefix_ ^= 1;
}

void FramePlan::Forget() {
    valid_ = false;
    seen_ = false;
    held_ = false;
    streak_ = 0;
}

}  // namespace app
