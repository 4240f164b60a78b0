#pragma once

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/InputMapping.h"
#include "frontend/DrawList.h"
#include "frontend/KeyFocus.h"
#include "frontend/Layout.h"
#include "frontend/Script.h"
#include "frontend/ScriptRunner.h"
#include "frontend/WindowPlacement.h"
#include "platform/Clock.h"
#include "platform/FolderLock.h"

class GameContent;

namespace platform {
class Engine;
class FakeClock;
class ScrollRect;
}  // namespace platform

namespace app {

class FontSet;
class Pictures;
class PlaySession;
class PointerInput;
class SceneRenderer;
class SdlAudio;
class TextRenderer;

struct GameWindowConfig {
    // The folder name of the saves and settings under the user's data and config folders.
    std::string applicationName = "attention-span";
    std::filesystem::path content;                     // the content folder (scene.json, locale/, art/)
    std::optional<int> frames;                         // quit after this many frames
    std::string screenshot;                            // PNG of the last frame, written at the end
    std::optional<platform::LocalDateTime> clock;      // a fake local clock starting here
    std::optional<std::vector<ScriptCommand>> script;  // run these, then quit
    bool reportFirstFrame = false;                     // print the time to the first presented frame
    std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
};

// The game's window and main loop: one resizable 16:9 window (at first two thirds of the display's width, then
// as the player left it; HiDPI aware; F11 for full screen) with the renderer RendererChoice picks: the
// accelerated one on a GPU, else SDL's software renderer. It turns SDL events into the game's input and
// application notices (through PlaySession), runs engine frames at most 60 times a second, and draws
// only when the picture changed: with nothing moving it runs a few engine frames a second for the
// timers and draws nothing; minimised or hidden it keeps the game running at a few frames a second,
// drawing nothing.
class GameWindow : public ScriptHost {
  public:
    static constexpr int kDefaultWidth = 1280, kDefaultHeight = 720;
    static constexpr int kMinWidth = 480, kMinHeight = 270;

    explicit GameWindow(GameWindowConfig config);
    ~GameWindow() override;
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Opens the window, fonts and renderer, and builds the scene. An error message (for the player),
    // empty when the game is ready to run.
    std::string Open();
    // Asks the running game to quit as if its window were closed (saving as it does then). Safe to call
    // from a signal handler: it only sets a flag, which the loop reads at least twice a second.
    static void QuitSoon();
    // After Open failed: whether it was because another game holds the data folder.
    bool AnotherGameRuns() const { return folderLock_.takenByAnother(); }
    // Runs until the player quits (or the frames or script end). The process's exit code.
    int Run();

    platform::GameObject* Tap(platform::Vec2 windowPoint) override;
    void Finger(FingerStep step, platform::Vec2 windowPoint) override;
    std::string Screenshot(const std::string& file) override;
    bool KeepRunning() override;
    // A key as SDL reports it, through the window's own handling.
    std::string PlayerKey(const std::string& name) override;
    // A button or stick of an emulated controller (SDL's virtual joystick), through SDL's events.
    std::string PadInput(const std::string& name) override;
    Layout WindowLayout() const override { return CurrentLayout(); }
    // Real time within a script, as after it: frames paced as for the player, the window's events heard.
    std::string Play(double seconds, const std::string& untilActive) override;

  private:
    // Seconds on a clock that also runs while the machine sleeps.
    static double Now();
    // A player's window comes back where it was left; scripted and counted runs always use the default
    // window and leave the stored placement alone.
    bool remembersPlacement() const { return !config_.script && !config_.frames; }
    // The placement stored in the settings, for a player's window (read before the scene's thread
    // starts, which has the settings to itself until it is waited for).
    std::optional<WindowPlacement> StoredPlacement() const;
    // The stored placement fitted to today's displays, else a first window sized for the display
    // (scripted and counted runs: the default window centred).
    WindowPlacement StartPlacement(const std::optional<WindowPlacement>& stored) const;
    // The layout of the window to come as far as it is known before the video system starts: the
    // stored size, else the default one (which a first window on a 1920-pixel-wide display has too);
    // none for a window that fills a display.
    std::optional<Layout> ExpectedLayout(const std::optional<WindowPlacement>& stored) const;
    // Keeps the window's place and size while it is a plain window (not full screen, maximised or
    // minimised), to be stored and to come back to from full screen.
    void NoteWindowedPlacement();
    void StorePlacement();
    // Desktop full screen on or off; the frame is drawn again at the new size.
    void SetFullScreen(bool on);
    Layout CurrentLayout() const;
    // The window's icon: drawn from the game's own art on a thread once the first frame is on the screen
    // (DrawIcon), and set when it is ready.
    static SDL_Surface* DrawIcon(const std::filesystem::path& svgFile);
    void UpdateIcon();
    // Opens the audio on its own thread a moment after the first frame, so that it never competes with
    // the start and a run that ends at once never waits for it; then hands it to the engine once that
    // thread is done.
    void UpdateAudio();
    void HandleEvent(const SDL_Event& event);
    void HandleKey(const SDL_KeyboardEvent& event);
    // A command of the keys or a pad: the focus ring shows from now on.
    void FocusInput(FocusCommand command);
    // Game controllers: SDL's controller system starts once the first frame is shown (it looks for
    // devices); controllers plugged in before or after are opened as SDL announces them.
    void StartPads();
    void OpenPad(int deviceIndex);
    void ClosePad(SDL_JoystickID instance);
    // Handles the events of the emulated controller just changed (a script's pad command).
    void PumpPadEvents();
    void HandleWindowEvent(const SDL_WindowEvent& event);
    // Waits up to `seconds` for events and handles them all.
    void WaitForEvents(double seconds);
    // One turn of the player's loop: waits for the next frame (handling the events meanwhile), or runs
    // and draws it. active: something moved or the player did something lately (the full frame rate).
    void PlayTurn(bool& active, int& framesRun);
    // What the pointer, the caret and the keys' focus add to the picture.
    DrawState CurrentDrawState() const;
    // The picture of the scene as it stands, with what the pointer and the caret add.
    DrawList CollectFrame() const;
    // The picture of the scene at a layout, with nothing pressed or focused.
    DrawList CollectFrame(const Layout& layout) const;
    // Draws and presents when the picture changed (or force); true when it drew. With a list, that one
    // (collected just before, with nothing run since) instead of a new one.
    bool DrawIfChanged(bool force);
    bool DrawIfChanged(const DrawList& list, bool force);
    void UpdateTextInput();
    void ReportFirstFrame() const;
    // Prints when a frame was presented (with AS_REPORT_FIRST_FRAME=1): milliseconds after main and
    // the wall clock.
    void ReportPresented(const char* what) const;
    // Notes when a start-up stage ended, for the first-frame report.
    void Mark(const char* stage);

    GameWindowConfig config_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool sdlStarted_ = false;
    bool blockingWait_ = true;  // the video driver can block in SDL_WaitEventTimeout
    std::unique_ptr<FontSet> fonts_;
    std::future<std::unique_ptr<FontSet>> fontsFinding_;  // fontconfig's lookup, beside the window's opening
    std::unique_ptr<TextRenderer> text_;
    std::unique_ptr<Pictures> pictures_;
    std::unique_ptr<SceneRenderer> sceneRenderer_;
    std::unique_ptr<SdlAudio> audio_;
    // Declared before the future, so it outlives the loading thread the future waits for.
    std::atomic<bool> audioStopping_{false};  // quitting: the loading thread gives up the music
    std::future<std::unique_ptr<SdlAudio>> audioLoading_;
    std::future<SDL_Surface*> icon_;
    double audioDue_ = 0;  // Now() from which the audio opens (0: not before the first frame)
    platform::FolderLock
        folderLock_;  // held for the life of the window; outlives the engine and its last save
    std::unique_ptr<platform::Engine> engine_;
    // The content files, read on a thread while the window opens; let go after the first frame.
    std::unique_ptr<GameContent> content_;
    // The scene built from them on a thread of its own: the problems found in the content.
    std::future<std::vector<std::string>> sceneBuild_;
    platform::FakeClock* fakeClock_ = nullptr;
    std::unique_ptr<PlaySession> session_;
    std::unique_ptr<PointerInput> pointer_;  // the mouse as the game's finger
    std::unique_ptr<KeyFocus> focus_;        // the keys' and pads' focus
    std::vector<SDL_GameController*> pads_;
    InputMapping::Stick stick_;
    bool padsStarted_ = false;
    SDL_Joystick* emulatedPad_ = nullptr;  // a script's virtual controller
    WindowPlacement windowed_;               // the last place and size as a plain window

    double lastFrame_ = 0;    // Now() of the last engine frame
    double lastInput_ = 0;    // Now() of the last input that may change the picture
    bool inputSeen_ = false;  // input arrived since the last frame
    bool forceRedraw_ = true;
    bool sharpFrameSeen_ = false;  // a frame without stand-in pictures was presented
    bool framePresented_ = false;  // the first frame was presented
    bool quitEvent_ = false;       // the window was closed (or QuitSoon was called)
    bool scriptRunning_ = false;
    uint64_t drawnSignature_ = 0;
    std::vector<std::pair<const char*, std::chrono::steady_clock::time_point>> stages_;
};

}  // namespace app
