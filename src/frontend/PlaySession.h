#pragma once

#include <functional>

namespace platform {
class Engine;
}

namespace app {

// The keys the game hears: Esc is the phone's back key; Enter and Backspace edit the focused text field.
enum class GameKey { Back, Enter, Backspace };

// The application's life as a phone would report it to the game, kept apart from SDL so that it can be
// tried headless: the first resume notice, pause and resume when the window is minimised or loses
// focus, a pause and resume around a frame that comes after the machine slept, the periodic autosave,
// and one quit notice.
//
// While paused the front end runs no frames (a phone runs none in the background); on resume the clock
// first catches up with the time away, so the game's resume handler sees how long the player was gone.
class PlaySession {
  public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;
    // A frame later than this after the previous one means the machine slept with the game open.
    static constexpr double kSleepGapSeconds = 60;
    // Seconds of play between autosaves.
    static constexpr double kAutosaveSeconds = 60;

    PlaySession(platform::Engine& engine, std::function<void()> autosave);

    platform::Engine& engine() const { return engine_; }

    // Loads the scene, runs the first frame and sends the one resume notice of a fresh start.
    void Start();
    bool started() const { return started_; }

    // One frame after realSeconds of real time since the previous one.
    void Frame(double realSeconds);

    // Window state. The game is paused while the window is minimised, without focus, or paused by a
    // script. secondsAway: real time since the last frame, which the clock catches up with before the
    // resume notice (only used when this call resumes).
    void SetMinimised(bool minimised, double secondsAway);
    void SetFocused(bool focused, double secondsAway);
    void Pause();
    void Resume(double secondsAway = 0);
    bool paused() const { return minimised_ || !focused_ || scriptPaused_; }

    // A key press, handled before the next frame: Back closes the on-screen keyboard (ends the edit of
    // the focused text field) when one is open, else it is the back key for that frame; Enter ends the
    // edit; Backspace removes the last character. Returns false when Enter or Backspace found no
    // focused field.
    bool PressKey(GameKey key);

    // Sends the quit notice once and asks the loop to end.
    void Quit();
    bool quitRequested() const;
    bool quitSent() const { return quitSent_; }

  private:
    // Applies a change of the pause reasons: a notice when paused() flips.
    void Changed(bool wasPaused, double secondsAway);

    platform::Engine& engine_;
    std::function<void()> autosave_;
    bool started_ = false;
    bool minimised_ = false;
    bool focused_ = true;
    bool scriptPaused_ = false;
    bool quitSent_ = false;
    double sinceAutosave_ = 0;
};

}  // namespace app
