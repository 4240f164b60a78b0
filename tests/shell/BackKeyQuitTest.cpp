#include <gtest/gtest.h>

#include <vector>

#include "shell/BackKeyQuit.h"

// Presses at these game times, each after forgetting what has ended by then.
struct PressRun {
    std::vector<double> presses;
    bool quits;         // the last press quits
    bool noticeAtLast;  // the notice shows after the last press
};

TEST(BackKeyQuit, TheSecondPressWithinFiveSecondsOfTheFirstQuits) {
    const PressRun runs[] = {
        {{0}, false, true},
        {{0, 4.9}, true, false},
        {{0, 5}, false, true},  // the first press is forgotten at exactly five seconds
        {{0, 6}, false, true},
        {{0, 6, 10}, true, false},  // the window starts again at the press after it ended
        {{0, 6, 11.5}, false, true},
    };
    for (const PressRun& run : runs) {
        BackKeyQuit backKey;
        bool quit = false;
        for (double at : run.presses) {
            backKey.Forget(at);
            quit = backKey.Press(at);
        }
        EXPECT_EQ(quit, run.quits) << run.presses.back();
        EXPECT_EQ(backKey.NoticeShown(), run.noticeAtLast) << run.presses.back();
    }
}

TEST(BackKeyQuit, TheNoticeGoesWhenTheFirstPressIsForgotten) {
    BackKeyQuit backKey;
    backKey.Press(10);
    backKey.Forget(14.99);
    EXPECT_TRUE(backKey.NoticeShown());
    backKey.Forget(15);
    EXPECT_FALSE(backKey.NoticeShown());
    EXPECT_EQ(backKey.presses(), 0);
}
