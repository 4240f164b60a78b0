#pragma once

#include <deque>

// Quitting by the back key, as a phone does on its main screen: two presses (with no panel open) less
// than five seconds of game time apart quit. Each press is forgotten five seconds after it was made,
// and forgetting any press starts the count again; while one press is counted, a notice says that the
// next one quits.
class BackKeyQuit {
  public:
    static constexpr double kWindowSeconds = 5.0;

    // A press at game time now (call Forget(now) first); true when this press quits.
    bool Press(double now);
    // Forgets the presses made kWindowSeconds or more before now.
    void Forget(double now);
    // The "press again to quit" notice is shown exactly while one press is counted.
    bool NoticeShown() const { return exitPush == 1; }
    int presses() const { return exitPush; }

  private:
    int exitPush = 0;
    std::deque<double> forgetAt;  // when each counted press's five seconds end, earliest first
};
