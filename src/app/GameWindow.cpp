#include "app/GameWindow.h"

#include <SDL_image.h>
#include <time.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/FontSet.h"
#include "app/Pictures.h"
#include "app/RendererChoice.h"
#include "app/SceneRenderer.h"
#include "app/SdlAudio.h"
#include "app/TextRenderer.h"
#include "frontend/CacheFile.h"
#include "frontend/DateTime.h"
#include "frontend/DrawList.h"
#include "frontend/FrameClock.h"
#include "frontend/KeyFocus.h"
#include "frontend/PlaySession.h"
#include "frontend/PointerInput.h"
#include "frontend/SoundSynth.h"
#include "platform/Button.h"
#include "platform/Compat.h"
#include "platform/Engine.h"
#include "platform/InputField.h"
#include "platform/Log.h"
#include "platform/ScrollRect.h"
#include "platform/Slider.h"
#include "platform/Storage.h"
#include "platform/Toggle.h"
#include "scene/GameContent.h"
#include "scene/GameScene.h"

namespace app {

using platform::GameObject;
using platform::Vec2;

namespace {

// Whether the desktop has a program that opens addresses. On Linux SDL hands them to xdg-open without
// waiting for it, so a missing xdg-open would pass for success: look for it on PATH first.
bool HasUrlOpener() {
#if defined(__linux__) && !defined(__ANDROID__)
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "";
    size_t start = 0;
    while (start <= folders.size()) {
        size_t end = folders.find(':', start);
        if (end == std::string::npos) end = folders.size();
        const std::string folder = folders.substr(start, end - start);
        if (!folder.empty() && access((folder + "/xdg-open").c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
#else
    return true;
#endif
}

// While a script has paused the game the loop wakes this often to look for events.
constexpr double kBackgroundWaitSeconds = 0.5;
// The audio opens this long after the first frame.
constexpr double kAudioDelaySeconds = 0.5;

// Set by QuitSoon. A lock-free atomic, so a signal handler may set it.
std::atomic<bool> quitSoon{false};
static_assert(std::atomic<bool>::is_always_lock_free);

}  // namespace

GameWindow::GameWindow(GameWindowConfig config) : config_(std::move(config)) {}

void GameWindow::QuitSoon() {
    quitSoon.store(true);
}

GameWindow::~GameWindow() {
    // A scene still being built (the window failed to open meanwhile) is waited for before the engine goes.
    if (sceneBuild_.valid()) sceneBuild_.wait();
    if (fontsFinding_.valid()) fontsFinding_.wait();
    // The loading thread must end first; told to stop, it does not finish synthesising the music.
    audioStopping_ = true;
    if (audioLoading_.valid()) audio_ = audioLoading_.get();
    session_.reset();
    engine_.reset();  // the scene's last hooks may still play sounds
    audio_.reset();
    sceneRenderer_.reset();
    pictures_.reset();
    text_.reset();
    fonts_.reset();
    for (SDL_GameController* pad : pads_) SDL_GameControllerClose(pad);
    if (emulatedPad_) SDL_JoystickClose(emulatedPad_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (icon_.valid()) SDL_FreeSurface(icon_.get());
    if (sdlStarted_) SDL_Quit();
}

double GameWindow::Now() {
#ifdef CLOCK_BOOTTIME
    timespec t{};
    if (clock_gettime(CLOCK_BOOTTIME, &t) == 0)
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
#endif
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::string GameWindow::Open() {
    // The content is read and parsed on a thread while the video system starts.
    content_ = std::make_unique<GameContent>(config_.content);
    // The fonts are looked up on a thread too: loading fontconfig's configuration takes milliseconds.
    fontsFinding_ = platform::RunBeside([] { return std::make_unique<FontSet>(); });
    // The rasters and labels are kept on the disk (nowhere without a home folder).
    const std::filesystem::path cache = platform::Storage::DefaultCacheFolder(config_.applicationName);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, SceneRenderer::kScaleQuality);
    SDL_SetHint(SDL_HINT_APP_NAME, "Attention Span");
    // The desktop ties the window to the game's menu entry and icon by its class (X11) or id (Wayland).
    setenv("SDL_VIDEO_X11_WMCLASS", AS_APP_ID, 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", AS_APP_ID, 0);
    // One game at a time on a data folder, and nothing written before that is settled.
    const platform::EngineFolders folders = platform::EngineFolders::ForApplication(config_.applicationName);
    if (folders.data.empty() || folders.config.empty())
        return "cannot find a home folder for the game's files: set HOME, or XDG_DATA_HOME and "
               "XDG_CONFIG_HOME";
    if (std::string error = folderLock_.Take(folders.data); !error.empty()) return error;
    // What a write cut short by a crash left; the settings folder may be shared, so only old ones there.
    platform::Storage(folders.data).RemoveStrayTemporaries();
    platform::Storage(folders.config).RemoveStrayTemporaries(60);
    // The engine first: its settings say where the player left the window.
    engine_ = std::make_unique<platform::Engine>(folders);
    // Saves go only to the folder locked above: moved away while the game runs, it may be made anew and
    // locked by a second game, and the last writer would win.
    engine_->storage().PinFolder(folderLock_.folder());
    engine_->SetClock(DateTime::RunClock(config_.script.has_value(), config_.clock, fakeClock_));
    engine_->application().urlOpener = [](const std::string& url) {
        return HasUrlOpener() && SDL_OpenURL(url.c_str()) == 0;
    };
    engine_->application().clipboardWriter = [](const std::string& text) {
        SDL_SetClipboardText(text.c_str());
    };
    engine_->application().clipboardReader = [] {
        char* text = SDL_GetClipboardText();
        std::string copy = text ? text : "";
        SDL_free(text);
        return copy;
    };
    // What the start changes in the settings (the clock check's time, a first start's language) is
    // written once the first frame is on the screen, not in its way.
    engine_->settings().HoldWrites(true);
    // The pictures' workers start before the window: on a first start (nothing kept in the cache) they
    // rasterise the first frame's art while the video system starts, which takes a good part of the
    // way to the first frame.
    pictures_ = std::make_unique<Pictures>(nullptr, config_.content / "art",
                                           cache.empty() ? cache : cache / "pictures");
    const std::optional<WindowPlacement> stored = StoredPlacement();
    const std::optional<Layout> early = pictures_->FirstFrameKept() ? std::nullopt : ExpectedLayout(stored);
    // The scene is built and started (the save read, the first game frame run) on a thread of its own
    // while the window, its renderer and the fonts are made: it needs none of them, and this thread
    // leaves the engine alone until the build is waited for (and the pictures too, when that thread
    // queues the first frame's). On a first start it begins before SDL, to queue the pictures early;
    // otherwise after SDL has started, which it would slow down (a warm start's first pixel came a
    // millisecond later) while there is time enough for it afterwards.
    auto buildScene = [this, early] {
        sceneBuild_ = platform::RunBeside([this, early] {
            std::vector<std::string> problems = GameScene::Build(*engine_, *content_);
            if (problems.empty()) {
                session_ = std::make_unique<PlaySession>(*engine_, [] { GameScene::Autosave(); });
                session_->Start();
                if (early) SceneRenderer(*pictures_).Prefetch(CollectFrame(*early), *early, false);
            }
            return problems;
        });
    };
    if (early) buildScene();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        return std::string("cannot start the video system: ") + SDL_GetError();
    }
    sdlStarted_ = true;
    if (!early) buildScene();
    const WindowPlacement start = StartPlacement(stored);
    window_ = SDL_CreateWindow(
        "Attention Span", start.x, start.y, start.width, start.height,
        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (start.maximized ? SDL_WINDOW_MAXIMIZED : 0));
    if (!window_) return std::string("cannot open the game window: ") + SDL_GetError();
    SDL_SetWindowMinimumSize(window_, kMinWidth, kMinHeight);
    windowed_ = start;
    NoteWindowedPlacement();
    RendererChoice choice = RendererChoice::Create(window_);
    renderer_ = choice.renderer;
    if (!renderer_) return "cannot draw into the game window: " + choice.reason;
    platform::Log::Info(choice.reason);
    // The dummy and offscreen drivers cannot block for events: the loop sleeps instead.
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    blockingWait_ = driver != "dummy" && driver != "offscreen";
    SDL_StopTextInput();  // until a text field takes the focus

    Mark("window");
    // The workers read the last first frame's rasters while the fonts are found and the scene is built.
    if (!early) {
        pictures_->UseRenderer(renderer_);
        pictures_->ReadFirstFrame();
    }
    fonts_ = fontsFinding_.get();
    if (!fonts_->Ok()) return fonts_->Error();
    text_ = std::make_unique<TextRenderer>(renderer_, *fonts_);
    text_->UseKeptLabels(cache);
    sceneRenderer_ = std::make_unique<SceneRenderer>(renderer_, *pictures_, *text_);

    Mark("fonts");
    std::vector<std::string> problems = sceneBuild_.get();
    if (!problems.empty()) {
        std::string message = "the game's content has problems:";
        for (const std::string& p : problems) message += "\n  " + p;
        return message;
    }
    if (early) {
        pictures_->UseRenderer(renderer_);
        pictures_->ReadFirstFrame();  // nothing to read: it notes what the first frame draws
    }
    pointer_ = std::make_unique<PointerInput>(engine_->scene());
    focus_ = std::make_unique<KeyFocus>(engine_->scene());
    Mark("scene built");

    // Making the window and its renderer may hide and show it again (a renderer that needs another
    // kind of window): those events describe the start, not the player leaving and coming back.
    SDL_PumpEvents();
    SDL_FlushEvent(SDL_WINDOWEVENT);
    // Full screen once the window is on the screen: before, without a window manager, the move to the
    // display's corner is lost.
    if (start.fullScreen) SetFullScreen(true);
    return "";
}

std::optional<WindowPlacement> GameWindow::StoredPlacement() const {
    if (!remembersPlacement()) return std::nullopt;
    return WindowPlacement::Load(engine_->settings());
}

std::optional<Layout> GameWindow::ExpectedLayout(const std::optional<WindowPlacement>& stored) const {
    if (!stored) return Layout(kDefaultWidth, kDefaultHeight);
    if (stored->fullScreen || stored->maximized) return std::nullopt;
    return Layout(stored->width, stored->height);
}

void GameWindow::UpdateIcon() {
    if (!icon_.valid() || icon_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    if (SDL_Surface* icon = icon_.get()) {
        SDL_SetWindowIcon(window_, icon);
        SDL_FreeSurface(icon);
    }
}

SDL_Surface* GameWindow::DrawIcon(const std::filesystem::path& svgFile) {
    std::ifstream file(svgFile, std::ios::binary);
    if (!file) return nullptr;
    std::ostringstream svg;
    svg << file.rdbuf();
    const std::string text = svg.str();
    SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
    if (!rw) return nullptr;
    SDL_Surface* icon = IMG_LoadSizedSVG_RW(rw, 64, 64);
    SDL_RWclose(rw);
    return icon;
}

WindowPlacement GameWindow::StartPlacement(const std::optional<WindowPlacement>& stored) const {
    WindowPlacement start;
    start.x = start.y = SDL_WINDOWPOS_CENTERED;
    start.width = kDefaultWidth;
    start.height = kDefaultHeight;
    if (!remembersPlacement()) return start;
    std::vector<WindowPlacement::Area> displays;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect r;
        if (SDL_GetDisplayUsableBounds(i, &r) == 0 && r.w > 0 && r.h > 0) displays.push_back({r.x, r.y, r.w, r.h});
    }
    if (stored) return stored->FitTo(displays, kMinWidth, kMinHeight);
    // A first start: sized for the display the window opens on (the first one).
    return displays.empty() ? start : WindowPlacement::FirstWindow(displays.front(), kMinWidth, kMinHeight);
}

void GameWindow::NoteWindowedPlacement() {
    const Uint32 notWindowed =
        SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN;
    if (SDL_GetWindowFlags(window_) & notWindowed) return;
    // SDL reports where the inside of the window is, but a window manager puts the frame at the place
    // asked for: the frame's corner is kept, so the window comes back exactly where it was.
    int top = 0, left = 0;
    if (SDL_GetWindowBordersSize(window_, &top, &left, nullptr, nullptr) != 0) top = left = 0;
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    windowed_.x -= left;
    windowed_.y -= top;
    SDL_GetWindowSize(window_, &windowed_.width, &windowed_.height);
}

void GameWindow::StorePlacement() {
    NoteWindowedPlacement();
    WindowPlacement left = windowed_;
    const Uint32 flags = SDL_GetWindowFlags(window_);
    left.fullScreen = flags & SDL_WINDOW_FULLSCREEN;
    left.maximized = flags & SDL_WINDOW_MAXIMIZED;
    left.Store(engine_->settings());
}

void GameWindow::SetFullScreen(bool on) {
    // The window is also moved and sized by hand, so that its size is the one SDL draws for whether or
    // not a window manager carries the request out: with none, SDL would draw a display-sized frame
    // into the unchanged window (and, back from full screen, go on drawing it).
    if (on) {
        NoteWindowedPlacement();
        SDL_Rect display;
        if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &display) == 0) {
            SDL_SetWindowPosition(window_, display.x, display.y);
            SDL_SetWindowSize(window_, display.w, display.h);
        }
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else {
        SDL_SetWindowFullscreen(window_, 0);
        SDL_SetWindowSize(window_, windowed_.width, windowed_.height);
        SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    }
    forceRedraw_ = true;
}

Layout GameWindow::CurrentLayout() const {
    int outW = kDefaultWidth, outH = kDefaultHeight, winW = 0, winH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    SDL_GetWindowSize(window_, &winW, &winH);
    return Layout(outW, outH, winW > 0 ? winW : outW, winH > 0 ? winH : outH);
}

void GameWindow::UpdateAudio() {
    if (audio_ || audioDue_ == 0 || Now() < audioDue_) return;
    if (!audioLoading_.valid()) {
        // Opening the device, getting the music (read from the cache, or on a first start
        // synthesised, which takes a good part of a second) and the slow clips happen on a thread while the
        // game runs (silently until then). The music starts muted; the game's level is applied when the audio
        // is handed over.
        audioLoading_ = std::async(std::launch::async, [this] {
            auto audio = std::make_unique<SdlAudio>(&audioStopping_);
            audio->SetMusicDb(-80);
            audio->PlayMusic(SoundSynth::kMusicName);
            // Then the clips that take a frame's time or more to make, so that no press waits for one.
            audio->MakeAhead(SoundSynth::SlowClipNames());
            return audio;
        });
        return;
    }
    if (audioLoading_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    audio_ = audioLoading_.get();
    engine_->SetAudio(audio_.get());
    float db = 0;
    if (!engine_->musicMixer().GetFloat("Volume", db)) db = 0;
    audio_->SetMusicDb(db);
}

void GameWindow::Mark(const char* stage) {
    if (config_.reportFirstFrame) stages_.emplace_back(stage, std::chrono::steady_clock::now());
}

void GameWindow::ReportPresented(const char* what) const {
    if (!config_.reportFirstFrame) return;
    double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - config_.started).count();
    timespec wall{};
    clock_gettime(CLOCK_REALTIME, &wall);
    std::fprintf(stderr, "%s presented %.1f ms after main, at %lld%09ld ns\n", what, ms,
                 static_cast<long long>(wall.tv_sec), static_cast<long>(wall.tv_nsec));
}

void GameWindow::ReportFirstFrame() const {
    if (!config_.reportFirstFrame) return;
    ReportPresented("first frame");
    std::string stages;
    auto previous = config_.started;
    for (const auto& [name, at] : stages_) {
        char part[64];
        std::snprintf(part, sizeof part, "%s%s %.1f", stages.empty() ? "" : ", ", name,
                      std::chrono::duration<double, std::milli>(at - previous).count());
        stages += part;
        previous = at;
    }
    std::fprintf(stderr, "  ms spent: %s\n", stages.c_str());
}

int GameWindow::Run() {
    int exitCode = 0;
    Layout layout = CurrentLayout();
    session_->Start();  // done beside the window's opening: nothing left but the mark
    Mark("first game frame");
    // The first frame's pictures are rasterised by workers while its labels are rendered here.
    const DrawList first = CollectFrame();
    sceneRenderer_->Prefetch(first, layout);
    Mark("prefetched");
    lastFrame_ = lastInput_ = Now();
    DrawIfChanged(first, true);
    Mark("presented");
    ReportFirstFrame();
    content_.reset();
    engine_->settings().HoldWrites(false);
    text_->KeepFirstLabels();
    pictures_->KeepFirstFrame();
    // What older versions of the game kept in the cache and this one never reads (a few unlinks).
    CacheFile::RemoveRetired(platform::Storage::DefaultCacheFolder(config_.applicationName));
    // The window's icon is drawn on the side.
    icon_ = std::async(std::launch::async, DrawIcon, config_.content / "art" / "appIcon.svg");
    audioDue_ = Now() + kAudioDelaySeconds;
    int framesRun = 1;

    if (config_.script) {
        scriptRunning_ = true;
        ScriptRunner runner(*session_, *this, fakeClock_);
        ScriptRunner::Outcome outcome = runner.Run(*config_.script);
        scriptRunning_ = false;
        if (!outcome.error.empty()) {
            std::fprintf(stderr, "attention-span: script %s\n", outcome.error.c_str());
            exitCode = 1;
        }
        if (!config_.frames) quitEvent_ = true;  // the script is the whole run
        framesRun = 0;                           // else --frames counts the frames after it
        lastFrame_ = Now();
        forceRedraw_ = true;
    }

    bool active = true;
    while (!quitEvent_ && !session_->quitRequested() && exitCode == 0) {
        if (quitSoon.load()) break;
        if (config_.frames && framesRun >= *config_.frames) break;
        PlayTurn(active, framesRun);
    }

    if (!config_.screenshot.empty()) {
        if (std::string error = Screenshot(config_.screenshot); !error.empty()) {
            std::fprintf(stderr, "attention-span: %s\n", error.c_str());
            if (exitCode == 0) exitCode = 1;
        }
    }
    if (remembersPlacement()) StorePlacement();
    session_->Quit();
    return exitCode;
}

void GameWindow::PlayTurn(bool& active, int& framesRun) {
    double now = Now();
    if (session_->paused()) {
        WaitForEvents(kBackgroundWaitSeconds);
        return;
    }
    bool moving = active || config_.frames || inputSeen_;
    double due = lastFrame_ + session_->FrameInterval(moving);
    if (due - now > 0.001) {
        WaitForEvents(due - now);
        return;
    }
    UpdateAudio();
    UpdateIcon();
    StartPads();
    CurrentLayout().ShowOn(engine_->scene());
    session_->Frame(now - lastFrame_);
    lastFrame_ = now;
    ++framesRun;
    if (!session_->visible()) return;  // nobody can see it: the game runs, nothing is drawn
    UpdateTextInput();
    if (inputSeen_) {
        lastInput_ = now;
        inputSeen_ = false;
    }
    bool drew = DrawIfChanged(forceRedraw_ || sceneRenderer_->WantsRedraw());
    active = drew || now - lastInput_ < PlaySession::kActiveAfterInputSeconds;
}

std::string GameWindow::Play(double seconds, const std::string& untilActive) {
    // The script's frames ran on no real clock: real time starts here, with the frame on the screen.
    lastFrame_ = lastInput_ = Now();
    forceRedraw_ = true;
    const double end = lastFrame_ + seconds;
    bool active = true;
    int frames = 0;
    while (Now() < end && !quitEvent_ && !quitSoon.load() && !session_->quitRequested()) {
        PlayTurn(active, frames);
        if (!untilActive.empty() && engine_->scene().FindActive(untilActive)) break;
    }
    return "";
}

DrawState GameWindow::CurrentDrawState() const {
    DrawState state;
    state.pressedObject = pointer_->pressedObject();
    state.focusedObject = focus_->ringObject();
    state.caretOn = DrawState::CaretOnAt(engine_->time().unscaledTime);
    return state;
}

DrawList GameWindow::CollectFrame() const {
    return DrawList::Collect(engine_->scene(), CurrentLayout(), CurrentDrawState());
}

DrawList GameWindow::CollectFrame(const Layout& layout) const {
    return DrawList::Collect(engine_->scene(), layout, DrawState{});
}

bool GameWindow::DrawIfChanged(bool force) {
    return DrawIfChanged(CollectFrame(), force);
}

bool GameWindow::DrawIfChanged(const DrawList& list, bool force) {
    Layout layout = CurrentLayout();
    uint64_t signature = list.Signature();
    if (!force && signature == drawnSignature_) return false;
    sceneRenderer_->Draw(list, layout, Now());
    if (!framePresented_) Mark("drawn");  // the software renderer draws most of it while presenting
    SDL_RenderPresent(renderer_);
    framePresented_ = true;
    drawnSignature_ = signature;
    forceRedraw_ = false;
    if (!sharpFrameSeen_ && !sceneRenderer_->WantsRedraw()) {
        sharpFrameSeen_ = true;
        ReportPresented("first sharp frame");  // every picture at its own resolution, no stand-in
    }
    return true;
}

std::string GameWindow::Screenshot(const std::string& file) {
    Layout layout = CurrentLayout();
    DrawState state = CurrentDrawState();
    state.caretOn = true;  // a still picture shows where the caret is
    DrawList list = DrawList::Collect(engine_->scene(), layout, state);
    sceneRenderer_->Draw(list, layout, Now(), true);
    // Read back before presenting: afterwards the back buffer's content is undefined.
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, layout.outputWidth(), layout.outputHeight(), 32,
                                                         SDL_PIXELFORMAT_ARGB8888);
    if (!pixels) return std::string("cannot make a screenshot: ") + SDL_GetError();
    std::string error;
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels->pixels, pixels->pitch) !=
        0) {
        error = std::string("cannot read the frame for a screenshot: ") + SDL_GetError();
    } else if (IMG_SavePNG(pixels, file.c_str()) != 0) {
        error = "cannot write the screenshot " + file + ": " + SDL_GetError();
    }
    SDL_FreeSurface(pixels);
    forceRedraw_ = true;  // the back buffer now holds this frame, not the one on screen
    return error;
}

GameObject* GameWindow::Tap(Vec2 windowPoint) {
    // A scripted tap is over at once: no control stays drawn as held down.
    return pointer_->Tap(CurrentLayout(), windowPoint);
}

void GameWindow::Finger(FingerStep step, Vec2 windowPoint) {
    switch (step) {
        case FingerStep::Down:
            pointer_->Down(CurrentLayout(), windowPoint);
            break;
        case FingerStep::Move:
            pointer_->Move(CurrentLayout(), windowPoint);
            break;
        case FingerStep::Up:
            pointer_->Up(CurrentLayout(), windowPoint);
            break;
    }
}

bool GameWindow::KeepRunning() {
    UpdateAudio();
    UpdateIcon();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // A script plays alone: only closing the window counts.
        if (event.type == SDL_QUIT) quitEvent_ = true;
    }
    return !quitEvent_ && !quitSoon.load();
}

void GameWindow::WaitForEvents(double seconds) {
    int ms = static_cast<int>(std::max(0.0, seconds) * 1000);
    SDL_Event event;
    bool got = false;
    if (blockingWait_) {
        got = SDL_WaitEventTimeout(&event, ms) != 0;
    } else {
        SDL_Delay(static_cast<Uint32>(ms));
        got = SDL_PollEvent(&event) != 0;
    }
    while (got) {
        HandleEvent(event);
        got = SDL_PollEvent(&event) != 0;
    }
}

void GameWindow::UpdateTextInput() {
    bool wanted = PointerInput::FocusedField(engine_->scene()) != nullptr;
    if (wanted != static_cast<bool>(SDL_IsTextInputActive())) {
        if (wanted) {
            SDL_StartTextInput();
        } else {
            SDL_StopTextInput();
        }
    }
}

void GameWindow::HandleWindowEvent(const SDL_WindowEvent& e) {
    switch (e.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
            session_->HandleWindowEvent(PlaySession::WindowEvent::Minimised);
            break;
        case SDL_WINDOWEVENT_HIDDEN:
            session_->HandleWindowEvent(PlaySession::WindowEvent::Hidden);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            session_->HandleWindowEvent(PlaySession::WindowEvent::Restored);
            forceRedraw_ = true;
            break;
        case SDL_WINDOWEVENT_SHOWN:
            session_->HandleWindowEvent(PlaySession::WindowEvent::Shown);
            forceRedraw_ = true;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            session_->HandleWindowEvent(PlaySession::WindowEvent::FocusLost);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            session_->HandleWindowEvent(PlaySession::WindowEvent::FocusGained);
            forceRedraw_ = true;
            break;
        case SDL_WINDOWEVENT_MOVED:
            NoteWindowedPlacement();
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            NoteWindowedPlacement();
            forceRedraw_ = true;
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
            forceRedraw_ = true;
            break;
        default:
            break;
    }
}

void GameWindow::HandleKey(const SDL_KeyboardEvent& e) {
    const SDL_Keycode key = e.keysym.sym;
    const Uint16 modifiers = e.keysym.mod;
    const bool typing = PointerInput::FocusedField(engine_->scene()) != nullptr;
    if (key == SDLK_F11 && !e.repeat) {
        SetFullScreen(!(SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN));
        return;
    }
    if ((key == SDLK_ESCAPE || key == SDLK_AC_BACK) && !e.repeat) {
        session_->PressKey(GameKey::Back);
    } else if (typing && key == SDLK_BACKSPACE) {
        session_->PressKey(GameKey::Backspace);
    } else if (typing && (key == SDLK_RETURN || key == SDLK_KP_ENTER)) {
        if (!e.repeat) session_->PressKey(GameKey::Enter);
    } else if (typing && key == SDLK_TAB) {
        session_->PressKey(GameKey::Enter);  // the edit ends, and the focus goes on
        FocusInput(modifiers & KMOD_SHIFT ? FocusCommand::Previous : FocusCommand::Next);
    } else if (typing) {
        return;  // the text arrives as typed text
    } else if (auto command = InputMapping::ForKey(key, modifiers)) {
        // A held key repeats moves, never presses: holding Space is not a tapping machine.
        if (e.repeat && *command == FocusCommand::Press) return;
        FocusInput(*command);
    } else if (char letter = InputMapping::DirectLetter(key, modifiers); letter && !e.repeat) {
        focus_->PressNamed(KeyFocus::DirectKeyObject(letter));
    } else {
        return;
    }
    inputSeen_ = true;
}

void GameWindow::FocusInput(FocusCommand command) {
    focus_->ShowRing();
    focus_->Handle(command);
    UpdateTextInput();  // a field pressed takes the very next key
    inputSeen_ = true;
}

void GameWindow::StartPads() {
    // After the first frame, beside the audio: looking for devices is no part of the start.
    if (padsStarted_ || audioDue_ == 0 || Now() < audioDue_) return;
    padsStarted_ = true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        platform::Log::Info(std::string("no game controllers: ") + SDL_GetError());
}

void GameWindow::OpenPad(int deviceIndex) {
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) return;
    SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    for (SDL_GameController* open : pads_) {
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(open)) == id) {
            SDL_GameControllerClose(pad);  // announced twice: it is open already
            return;
        }
    }
    pads_.push_back(pad);
}

void GameWindow::ClosePad(SDL_JoystickID instance) {
    for (auto it = pads_.begin(); it != pads_.end(); ++it) {
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) == instance) {
            SDL_GameControllerClose(*it);
            pads_.erase(it);
            return;
        }
    }
}

std::string GameWindow::PlayerKey(const std::string& name) {
    static const std::pair<const char*, SDL_Keycode> named[] = {
        {"tab", SDLK_TAB},   {"shift-tab", SDLK_TAB}, {"up", SDLK_UP},       {"down", SDLK_DOWN},
        {"left", SDLK_LEFT}, {"right", SDLK_RIGHT},   {"space", SDLK_SPACE},
    };
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    for (const auto& [word, key] : named) {
        if (name == word) event.key.keysym.sym = key;
    }
    if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z') event.key.keysym.sym = SDLK_a + (name[0] - 'a');
    if (event.key.keysym.sym == 0)
        return "unknown key '" + name + "' (tab, shift-tab, up, down, left, right, space or a letter)";
    if (name == "shift-tab") event.key.keysym.mod = KMOD_LSHIFT;
    HandleEvent(event);
    return "";
}

void GameWindow::PumpPadEvents() {
    SDL_PumpEvents();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) quitEvent_ = true;
        if (event.type >= SDL_CONTROLLERAXISMOTION && event.type <= SDL_CONTROLLERDEVICEREMAPPED) HandleEvent(event);
    }
}

std::string GameWindow::PadInput(const std::string& name) {
    static const std::pair<const char*, SDL_GameControllerButton> buttons[] = {
        {"a", SDL_CONTROLLER_BUTTON_A},
        {"b", SDL_CONTROLLER_BUTTON_B},
        {"up", SDL_CONTROLLER_BUTTON_DPAD_UP},
        {"down", SDL_CONTROLLER_BUTTON_DPAD_DOWN},
        {"left", SDL_CONTROLLER_BUTTON_DPAD_LEFT},
        {"right", SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
        {"shoulder", SDL_CONTROLLER_BUTTON_RIGHTSHOULDER},
    };
    static const struct {
        const char* name;
        SDL_GameControllerAxis axis;
        Sint16 value;
    } pushes[] = {
        {"stick-up", SDL_CONTROLLER_AXIS_LEFTY, -32767},
        {"stick-down", SDL_CONTROLLER_AXIS_LEFTY, 32767},
        {"stick-left", SDL_CONTROLLER_AXIS_LEFTX, -32767},
        {"stick-right", SDL_CONTROLLER_AXIS_LEFTX, 32767},
    };
    if (!emulatedPad_) {
        if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER) && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
            return std::string("cannot start game controllers: ") + SDL_GetError();
        padsStarted_ = true;
        // A script plays whether or not its window has the keyboard's focus (headless it never has).
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                    SDL_CONTROLLER_BUTTON_MAX, 0);
        emulatedPad_ = index < 0 ? nullptr : SDL_JoystickOpen(index);
        if (!emulatedPad_) return std::string("cannot emulate a game controller: ") + SDL_GetError();
        PumpPadEvents();  // the window opens it as it would a controller plugged in
        if (pads_.empty()) return "the emulated controller was not announced as a game controller";
    }
    for (const auto& [word, button] : buttons) {
        if (name != word) continue;
        SDL_JoystickSetVirtualButton(emulatedPad_, button, SDL_PRESSED);
        PumpPadEvents();
        SDL_JoystickSetVirtualButton(emulatedPad_, button, SDL_RELEASED);
        PumpPadEvents();
        return "";
    }
    for (const auto& push : pushes) {
        if (name != push.name) continue;
        SDL_JoystickSetVirtualAxis(emulatedPad_, push.axis, push.value);
        PumpPadEvents();
        SDL_JoystickSetVirtualAxis(emulatedPad_, push.axis, 0);
        PumpPadEvents();
        return "";
    }
    return "unknown control '" + name +
           "' (a, b, up, down, left, right, shoulder, stick-up, stick-down, stick-left or stick-right)";
}

void GameWindow::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            quitEvent_ = true;
            break;
        case SDL_WINDOWEVENT:
            HandleWindowEvent(event.window);
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            text_->Clear();
            pictures_->Clear();
            sceneRenderer_->Forget();
            forceRedraw_ = true;
            break;
        case SDL_KEYDOWN:
            if (!session_->paused()) HandleKey(event.key);
            break;
        case SDL_TEXTINPUT:
            if (session_->paused()) break;
            if (platform::InputField* field = PointerInput::FocusedField(engine_->scene())) {
                field->Type(event.text.text);
                inputSeen_ = true;
            }
            break;
        case SDL_CONTROLLERDEVICEADDED:
            OpenPad(event.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            ClosePad(event.cdevice.which);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
            if (session_->paused()) break;
            if (InputMapping::IsPadBack(event.cbutton.button)) {
                session_->PressKey(GameKey::Back);
                inputSeen_ = true;
            } else if (auto command = InputMapping::ForPadButton(event.cbutton.button)) {
                FocusInput(*command);
            }
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (session_->paused()) break;
            if (auto command = stick_.Axis(event.caxis.axis, event.caxis.value)) FocusInput(*command);
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (session_->paused() || event.button.button != SDL_BUTTON_LEFT) break;
            focus_->LetGo();  // the mouse is in use: no ring
            pointer_->Down(CurrentLayout(),
                           {static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
            UpdateTextInput();  // a field just focused takes the very next key
            inputSeen_ = true;
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT) break;
            pointer_->Up(CurrentLayout(), {static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
            inputSeen_ = true;
            break;
        case SDL_MOUSEWHEEL: {
            if (session_->paused()) break;
            int x = 0, y = 0;
            SDL_GetMouseState(&x, &y);
            float notches = event.wheel.preciseY;
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
            if (pointer_->Wheel(CurrentLayout(), {static_cast<float>(x), static_cast<float>(y)}, notches))
                inputSeen_ = true;
            break;
        }
        case SDL_MOUSEMOTION: {
            if (!(event.motion.state & SDL_BUTTON_LMASK) || session_->paused()) break;
            Vec2 to{static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)};
            if (pointer_->Move(CurrentLayout(), to)) inputSeen_ = true;
            break;
        }
        default:
            break;
    }
}

}  // namespace app
