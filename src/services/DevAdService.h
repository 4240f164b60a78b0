#pragma once

#include <functional>

#include "services/RewardedAdService.h"

// For trying the rewarded paths on a desktop without an advertising client: every offer counts as
// watched at once. The scene plugs it in only when the environment sets ATTENTION_SPAN_DEV_ADS=1.
class DevAdService : public RewardedAdService {
  public:
    void ShowRewarded(std::function<void(bool watched)> finished) override { finished(true); }
};
