#pragma once

#include <string>
#include <vector>

#include "frontend/Layout.h"
#include "frontend/Script.h"
#include "platform/Math.h"

namespace platform {
class Button;
class FakeClock;
class GameObject;
}  // namespace platform

namespace app {

class PlaySession;

// What a script needs from the window it runs in.
class ScriptHost {
  public:
    virtual ~ScriptHost() = default;
    // A finger press at a window point (origin top left, in points); the object hit or nullptr.
    virtual platform::GameObject* Tap(platform::Vec2 windowPoint) = 0;
    // One finger going down, moving and lifting at window points (drags).
    enum class FingerStep { Down, Move, Up };
    virtual void Finger(FingerStep step, platform::Vec2 windowPoint) = 0;
    // Writes the current frame as a PNG; an error message, empty when written.
    virtual std::string Screenshot(const std::string& file) = 0;
    // Called now and then during long waits: handles the window's events; false when the player closed
    // the window and the run should stop.
    virtual bool KeepRunning() { return true; }
    // A key of the keyboard (tab, shift-tab, up, down, left, right, space, or a letter) and a button or
    // stick push of a game controller (a, b, up, down, left, right, shoulder, stick-up, stick-down,
    // stick-left, stick-right), as the player would press them; an error, empty when handled.
    virtual std::string PlayerKey(const std::string& name) { return "no keyboard for '" + name + "' here"; }
    virtual std::string PadInput(const std::string& name) { return "no game controller for '" + name + "' here"; }
    // Where window points land on the screen (for `locate`).
    virtual Layout WindowLayout() const = 0;
    // Plays `seconds` of real time as the player's window does, hearing the player's input; stops early
    // once an active object named untilActive exists (when not empty). An error, empty when played.
    virtual std::string Play(double /*seconds*/, const std::string& /*untilActive*/) {
        return "no real-time play here";
    }
    // A line a script prints (`locate`): to the standard output, at once.
    virtual void Say(const std::string& line);
};

// Runs parsed script commands against the running game, as fast as the machine allows: `wait` runs
// frames of 1/60 s back to back, with no sleeping and no drawing.
class ScriptRunner {
  public:
    // clock: the fake clock the game runs on (clock commands need one); nullptr refuses them.
    ScriptRunner(PlaySession& session, ScriptHost& host, platform::FakeClock* clock);

    struct Outcome {
        bool quit = false;  // a quit command, the game quitting itself, or the window closed
        std::string error;  // "line 4: click Shop: no active object named Shop"; empty when all ran
    };
    Outcome Run(const std::vector<ScriptCommand>& commands);

  private:
    std::string Execute(const ScriptCommand& command);
    platform::GameObject* FindActive(const std::string& name) const;
    // Runs frames until `seconds` of game time have passed (of real time when the game's time is
    // stopped, so a wait always ends).
    void Wait(double seconds);
    // A finger dragged evenly over the frames of `seconds`, as a player's would move.
    void Drag(const ScriptCommand& c);
    // Runs frames (up to a second of real time) while the button is held back, as a panel that has just
    // opened holds its buttons; true when it takes presses.
    bool WaitUntilPressable(const platform::Button& button);
    // What `locate` prints about the active object NAME.
    std::string LocateLine(const std::string& name) const;

    PlaySession& session_;
    ScriptHost& host_;
    platform::FakeClock* clock_;
    bool windowClosed_ = false;
};

}  // namespace app
