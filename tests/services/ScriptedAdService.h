#pragma once

#include <functional>
#include <vector>

#include "services/RewardedAdService.h"

// An advertising client whose offers end when the test says so (or at once, when answerAtOnce is set).
struct ScriptedAdService : RewardedAdService {
    std::vector<std::function<void(bool)>> pending;
    int requests = 0;
    bool answerAtOnce = false;
    bool watchedAtOnce = true;

    void ShowRewarded(std::function<void(bool watched)> finished) override {
        ++requests;
        if (answerAtOnce)
            finished(watchedAtOnce);
        else
            pending.push_back(std::move(finished));
    }
    // The oldest offer still open ends.
    void Finish(bool watched) {
        auto finished = pending.front();
        pending.erase(pending.begin());
        finished(watched);
    }
};
