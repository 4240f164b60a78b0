/*
 * Carries out parsed script commands one after another on a live game session, until an error, a
 * quit or a closed window stops it. Run asks the host before each command whether to go on, then
 * calls Execute, which answers with an empty string on success. Some commands act on the session
 * and its scene objects directly, such as click, type and wait; others go through the ScriptHost,
 * which stands for the window. No frame is run here after a tap or click, so a script that needs
 * time to pass then has to add a wait.
 */
#include "frontend/ScriptRunner.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <optional>

#include "frontend/ControlPlace.h"
#include "frontend/DateTime.h"
#include "frontend/PlaySession.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/InputField.h"
#include "platform/Toggle.h"

namespace app {

using platform::GameObject;

void ScriptHost::Say(const std::string& line) {
    std::printf("%s\n", line.c_str());
    // Output into a pipe is usually buffered in blocks; the flush lets a tool that reads it see
    // the line while the script is still running.
    std::fflush(stdout);
}

// The session, the host and the clock are borrowed, so they have to outlive the runner.
ScriptRunner::ScriptRunner(PlaySession& session, ScriptHost& host, platform::FakeClock* clock)
    : session_(session), host_(host), clock_(clock) {}

ScriptRunner::Outcome ScriptRunner::Run(const std::vector<ScriptCommand>& commands) {
    Outcome outcome;
    for (const ScriptCommand& command : commands) {
        // windowClosed_ belongs to the runner and is not reset, so after a closed window a further
        // Run on the same runner executes nothing.
        if (session_.quitRequested() || windowClosed_) break;
        if (!host_.KeepRunning()) {
            windowClosed_ = true;
            break;
        }
        if (command.op == ScriptOp::Quit) {
            outcome.quit = true;
            break;
        }
        std::string error = Execute(command);
        if (!error.empty()) {
            outcome.error = "line " + std::to_string(command.line) + ": " + error;
            break;
        }
    }
    // The last command may itself have made the game quit or noticed the closed window, with no
    // loop check after it, so both are read again here.
    outcome.quit = outcome.quit || session_.quitRequested() || windowClosed_;
    return outcome;
}

GameObject* ScriptRunner::FindActive(const std::string& name) const {
    return session_.engine().scene().FindActive(name);
}

void ScriptRunner::Wait(double seconds) {
    platform::Engine& engine = session_.engine();
    // Both start times are kept because the time scale can change while the frames run.
    const double start = engine.time().time;
    const double realStart = engine.time().unscaledTime;
    // Game minutes pass here in moments of real time: the autosaves that fall due, and the settings,
    // are written at most once a second of real time, and once more when the wait ends, so a crash
    // costs a script no more than a second of its play.
    session_.HoldSaves(true);
    auto lastSave = std::chrono::steady_clock::now();
    for (int frame = 1; !session_.quitRequested(); ++frame) {
        bool gameTimeRuns = engine.time().timeScale > 0;
        // The choice is made anew for each frame. If a 10 second wait at scale 2 is stopped by
        // scale 0 after 4 game seconds, passed falls back to the 2 real seconds gone by, and 8
        // more follow.
        double passed = gameTimeRuns ? engine.time().time - start : engine.time().unscaledTime - realStart;
        // The small tolerance absorbs rounding in the summed frame times, which could otherwise
        // cost one more, nearly empty frame.
        if (passed + 1e-9 >= seconds) break;
        double left = seconds - passed;
        // Frame gets unscaled seconds, so the rest is divided by the scale: 0.02 game seconds left
        // at scale 2 make a step of 0.01, and the wait does not overshoot.
        double step = gameTimeRuns ? left / engine.time().timeScale : left;
        session_.Frame(std::min(PlaySession::kFrameSeconds, step));
        // The host and the save timer are looked at once in 600 frames, which is 10 seconds of
        // game time at scale 1, to keep long waits fast.
        if (frame % 600 != 0) continue;
        if (!host_.KeepRunning()) {
            windowClosed_ = true;
            break;
        }
        if (const auto now = std::chrono::steady_clock::now(); now - lastSave >= std::chrono::seconds(1)) {
            // Lifting the hold lets the saves that fell due be written; it is then set again for
            // the next stretch.
            session_.HoldSaves(false);
            session_.HoldSaves(true);
            lastSave = now;
        }
    }
    // The loop is left by break, not return, so that the hold is lifted here however the wait
    // ends.
    session_.HoldSaves(false);
}

void ScriptRunner::Drag(const ScriptCommand& c) {
    // Half a second gives 30 frames. A length that rounds to zero still gives one, which also
    // keeps the division below from dividing by zero.
    const int frames = std::max(1, static_cast<int>(std::lround(c.seconds / PlaySession::kFrameSeconds)));
    host_.Finger(ScriptHost::FingerStep::Down, {c.x, c.y});
    for (int i = 1; i <= frames && !session_.quitRequested(); ++i) {
        // t reaches exactly 1 in the last step, so the final move lands on the target before the
        // finger lifts.
        const float t = static_cast<float>(i) / static_cast<float>(frames);
        host_.Finger(ScriptHost::FingerStep::Move, {c.x + (c.toX - c.x) * t, c.y + (c.toY - c.y) * t});
        session_.Frame(PlaySession::kFrameSeconds);
    }
    // Sent even when a quit request cut the loop short, so the finger is not left down.
    host_.Finger(ScriptHost::FingerStep::Up, {c.toX, c.toY});
}

bool ScriptRunner::WaitUntilPressable(const platform::Button& button) {
    platform::Engine& engine = session_.engine();
    // Measured in unscaled time, so the limit also runs out while the game's time is stopped.
    const double until = engine.time().unscaledTime + 1;
    while (!button.interactable && button.isActiveAndEnabled() && engine.time().unscaledTime < until &&
           !session_.quitRequested())
        session_.Frame(PlaySession::kFrameSeconds);
    return button.interactable;
}

std::string ScriptRunner::LocateLine(const std::string& name) const {
    const Layout layout = host_.WindowLayout();
    std::optional<ControlPlace> place = ControlPlace::Find(session_.engine().scene(), layout, name);
    if (!place) return "locate " + name + " none";
    // Output pixels back to window points (the same on a display that is not HiDPI).
    const platform::Vec2 origin = layout.WindowToOutput({0, 0}), unit = layout.WindowToOutput({1, 1});
    // The distance between the outputs of points (0,0) and (1,1) is the number of pixels per
    // point. With 2 pixels per point and the origin at 0, a box at x 300 and 80 wide prints as 150
    // and 40.
    const float kx = unit.x - origin.x, ky = unit.y - origin.y;
    char numbers[96];
    std::snprintf(numbers, sizeof numbers, " %.0f %.0f %.0f %.0f ", (place->box.x - origin.x) / kx,
                  (place->box.y - origin.y) / ky, place->box.w / kx, place->box.h / ky);
    return "locate " + name + numbers + (place->on ? "on" : "off");
}

std::string ScriptRunner::Execute(const ScriptCommand& c) {
    switch (c.op) {
        case ScriptOp::Tap:
            // The object hit is ignored, so a tap on empty space is not an error.
            host_.Tap({c.x, c.y});
            return "";
        case ScriptOp::Drag:
            Drag(c);
            return "";
        case ScriptOp::Click: {
            GameObject* object = FindActive(c.name);
            if (!object) return "click " + c.name + ": no active object named " + c.name;
            // On an object with both a switch and a button, the button is the one clicked.
            if (auto* toggle = object->GetComponent<platform::Toggle>();
                toggle && !object->GetComponent<platform::Button>()) {
                if (!toggle->Press())
                    return "click " + c.name + ": the switch did not react (not interactable)";
                return "";
            }
            auto* button = object->GetComponent<platform::Button>();
            if (!button) return "click " + c.name + ": the object has no button";
            // Click is tried once the button takes presses; a button still held back after the
            // waiting time gives the error.
            if (!WaitUntilPressable(*button) || !button->Click())
                return "click " + c.name + ": the button did not react (not interactable)";
            return "";
        }
        case ScriptOp::Press: {
            GameObject* object = FindActive(c.name);
            if (!object) return "press " + c.name + ": no active object named " + c.name;
            object->scene().Press(*object);
            return "";
        }
        case ScriptOp::Type: {
            GameObject* object = FindActive(c.name);
            auto* field = object ? object->GetComponent<platform::InputField>() : nullptr;
            if (!field) return "type " + c.name + ": no active input field named " + c.name;
            if (!field->interactable) return "type " + c.name + ": the field is not interactable";
            field->SetText(c.text);
            field->EndEdit();
            return "";
        }
        case ScriptOp::Key:
            if (!session_.PressKey(c.key)) return "key: no input field has the focus";
            // One frame lets the game react to the key before the next command runs.
            session_.Frame(PlaySession::kFrameSeconds);
            return "";
        case ScriptOp::PlayerKey:
        case ScriptOp::Pad: {
            const std::string error = c.op == ScriptOp::Pad ? host_.PadInput(c.name) : host_.PlayerKey(c.name);
            if (!error.empty()) return (c.op == ScriptOp::Pad ? "pad: " : "key: ") + error;
            session_.Frame(PlaySession::kFrameSeconds);
            return "";
        }
        case ScriptOp::Wait:
            Wait(c.seconds);
            return "";
        case ScriptOp::ClockAdvance:
        case ScriptOp::ClockSet:
            if (!clock_) return "clock: the game is not running on a script clock";
            if (c.op == ScriptOp::ClockAdvance) {
                clock_->Advance(c.seconds);
            } else {
                // The date is first read as if it were UTC, then the offset is taken off: with an
                // offset of 7200, 12:00 local time becomes 10:00 UTC.
                clock_->Set(DateTime::UnixAsUtc(c.at) - clock_->utcOffsetSeconds);
            }
            return "";
        case ScriptOp::Pause:
            session_.Pause();
            return "";
        case ScriptOp::Resume:
            session_.Resume();
            return "";
        case ScriptOp::Screenshot:
            if (std::string error = host_.Screenshot(c.name); !error.empty()) return "screenshot: " + error;
            return "";
        case ScriptOp::Locate:
            // An object that is not found is printed as none and does not stop the script.
            host_.Say(LocateLine(c.name));
            return "";
        case ScriptOp::Play:
            if (std::string error = host_.Play(c.seconds, c.name); !error.empty()) return "play: " + error;
            return "";
        case ScriptOp::Quit:
            // Run ends at a quit command before calling Execute, so this case just completes the
            // switch.
            return "";
    }
    return "";
}

}  // namespace app
