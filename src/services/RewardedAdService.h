#pragma once

#include <functional>

// The seam to an advertising client that shows rewarded offers. The desktop build has no client.
class RewardedAdService {
  public:
    virtual ~RewardedAdService() = default;
    // Loads and shows one rewarded offer. Calls finished exactly once, on the main thread, at once or in
    // a later frame: true when the player watched the offer through, false when it could not be loaded or
    // was broken off.
    virtual void ShowRewarded(std::function<void(bool watched)> finished) = 0;
};
