#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/Engine.h"

namespace platform {

// Runs a scene without a window, for tests and tools: a fake clock, recording audio, data and config
// folders of the caller's choice (by default a fresh temporary folder that the driver removes when done;
// folders the caller gives are left in place).
class Driver {
  public:
    // build fills the scene before it loads; Load() starts it (the first frame also starts it).
    explicit Driver(std::function<void(Engine&)> build = {},
                    std::optional<EngineFolders> folders = std::nullopt);
    ~Driver();

    Engine& engine() { return *engine_; }
    Scene& scene() { return engine_->scene(); }
    FakeClock& clock() { return *clock_; }

    void Load();
    // Runs frames of frameSeconds of real time each (1/60 s by default).
    void RunFrames(int frames, double frameSeconds = 1.0 / 60.0);
    // Advances game time by seconds in 60 fps frames (at time scale 1; real time follows).
    void Advance(double seconds);
    // Advances real time by seconds in 60 fps frames; game time moves by the time scale.
    void AdvanceRealtime(double seconds);
    // Sets the wall clock (UTC Unix seconds).
    void SetClock(int64_t unixSeconds) { clock_->Set(unixSeconds); }

    // Presses the world object with this name (its OnPress hooks), as a finger press would reach it when
    // no UI control is on top. False if no active object has that name.
    bool Press(const std::string& objectName);
    // Clicks the button on the object with this name; false if there is none or it did not react.
    bool Click(const std::string& objectName);
    // Clicks it once it takes presses: runs frames (up to maxSeconds) while a panel that has just opened
    // holds its buttons back, as a player waits for them.
    bool ClickWhenReady(const std::string& objectName, double maxSeconds = 2);
    // Replaces the text of the input field on the named object and ends the edit.
    bool Type(const std::string& objectName, const std::string& text);
    // Presses the back key in one frame.
    void PressBack();
    // A pointer press at canvas pixels, through the real hit test.
    GameObject* Tap(Vec2 canvasPoint) { return scene().PointerPress(canvasPoint); }

    void Pause();
    void Resume();
    void Quit();

    // Data and config folders under a new temporary folder, which the driver removes when done.
    static EngineFolders TemporaryFolders();

    GameObject* FindActive(const std::string& objectName);

  private:
    std::unique_ptr<Engine> engine_;
    FakeClock* clock_;
    std::filesystem::path removeWhenDone_;
};

}  // namespace platform
