/*
 * Keeps a press count and a queue of expiry times, which stays sorted because presses arrive in
 * time order.
 */
#include "shell/BackKeyQuit.h"

bool BackKeyQuit::Press(double now) {
    ++exitPush;
    forgetAt.push_back(now + kWindowSeconds);
    return exitPush >= 2;
}

void BackKeyQuit::Forget(double now) {
    while (!forgetAt.empty() && forgetAt.front() <= now) {
        forgetAt.pop_front();
        exitPush = 0;
    }
}
