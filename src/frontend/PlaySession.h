#pragma once

#include <functional>

namespace platform {
class Engine;
}

namespace app {

// The keys the game hears: Esc is the phone's back key; Enter and Backspace edit the focused text field.
enum class GameKey { Back, Enter, Backspace };

// The window's life as the game hears it, kept apart from SDL so that it can be tried headless: the first
// resume notice, a pause and resume around a frame that comes after the machine slept, the periodic
// autosave, one quit notice, and how often frames run and whether they are drawn.
//
// An idle game earns while its window sits in a corner: losing the focus changes nothing, and a
// minimised or hidden window keeps running its logic (ticks, timers, shifts, autosaves) at a few
// frames a second without drawing. Only a real absence (the machine slept, or a script's pause) sends
// the pause and resume notices; on resume the clock first catches up with the time away, so the game's
// resume handler sees how long the player was gone.
class PlaySession {
  public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;
    // Between frames while nothing moves on screen (timers stay accurate to this).
    static constexpr double kIdleFrameSeconds = 0.1;
    // Between frames while the window is minimised or hidden. The engine moves game time by at most a
    // third of a second a frame, so four frames a second keep game time equal to real time.
    static constexpr double kBackgroundFrameSeconds = 0.25;
    // After input the full rate is kept this long (the answer to a press may take a few frames to move).
    static constexpr double kActiveAfterInputSeconds = 0.5;
    // A frame later than this after the previous one means the machine slept with the game open.
    static constexpr double kSleepGapSeconds = 60;
    // Seconds of play between autosaves.
    static constexpr double kAutosaveSeconds = 60;

    // What the window system says about the game's window.
    enum class WindowEvent { Minimised, Hidden, Restored, Shown, FocusLost, FocusGained };

    PlaySession(platform::Engine& engine, std::function<void()> autosave);

    platform::Engine& engine() const { return engine_; }

    // Loads the scene, runs the first frame and sends the one resume notice of a fresh start.
    void Start();
    bool started() const { return started_; }

    // One frame after realSeconds of real time since the previous one.
    void Frame(double realSeconds);

    // A change of the window. None of them pauses the game; they only decide whether frames are drawn.
    void HandleWindowEvent(WindowEvent event);
    // False while the window is minimised or hidden: frames run, nothing is drawn.
    bool visible() const { return visible_; }
    bool focused() const { return focused_; }
    // Seconds from one frame to the next: the full rate while something moves (or right after input),
    // a slower one while the picture stands still, a few a second while nobody can see the window.
    double FrameInterval(bool moving) const;

    // The pause and resume notices of a script (as the machine's sleep sends them): while paused no
    // frames run. secondsAway: real time since the last frame, which the clock catches up with before
    // the resume notice.
    void Pause();
    void Resume(double secondsAway = 0);
    bool paused() const { return paused_; }

    // A key press, handled before the next frame: Back closes the on-screen keyboard (ends the edit of
    // the focused text field) when one is open, else it is the back key for that frame; Enter ends the
    // edit; Backspace removes the last character. Returns false when Enter or Backspace found no
    // focused field.
    bool PressKey(GameKey key);

    // While held, the autosaves that fall due and the changes of the settings are not written;
    // releasing writes one autosave if any fell due, and the settings if they changed. For a script's
    // wait, which runs game minutes in a fraction of a real second: writing (and flushing to disk) a
    // save and the settings (the clock check keeps its time there) every game minute would take most
    // of a game day's wait. Real play never holds them.
    void HoldSaves(bool hold);

    // Sends the quit notice once and asks the loop to end.
    void Quit();
    bool quitRequested() const;
    bool quitSent() const { return quitSent_; }

  private:
    platform::Engine& engine_;
    std::function<void()> autosave_;
    bool started_ = false;
    bool visible_ = true;
    bool focused_ = true;
    bool paused_ = false;
    bool quitSent_ = false;
    double sinceAutosave_ = 0;
    bool autosavesHeld_ = false;
    bool autosaveDue_ = false;  // one fell due while held
};

}  // namespace app
