#include "web/WebFrontEnd.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <nlohmann/json.hpp>

#include "frontend/ControlPlace.h"
#include "frontend/DateTime.h"
#include "frontend/DrawList.h"
#include "frontend/FrameClock.h"
#include "frontend/PlaySession.h"
#include "frontend/PointerInput.h"
#include "frontend/SoundSynth.h"
#include "platform/Engine.h"
#include "platform/InputField.h"
#include "platform/Localization.h"
#include "scene/GameScene.h"
#include "web/BrowserStorage.h"
#include "web/WebAudio.h"

// The page's side of drawing and of the page's own controls (site/game.js).
// A screen touched with a finger, not pointed at with a mouse (a phone or a tablet).
EM_JS(int, js_touch_screen, (), { return window.matchMedia && window.matchMedia('(pointer: coarse)').matches ? 1 : 0; });
// The browser can vibrate the device (a laptop's browser may say so too, with nothing to shake: the
// game asks only on a touch screen).
EM_JS(int, js_can_vibrate, (), { return navigator.vibrate ? 1 : 0; });
EM_JS(void, js_vibrate, (int milliseconds), { navigator.vibrate(milliseconds); });
EM_JS(void, js_text_field, (int show, float x, float y, float w, float h, const char* text, int limit),
      { AS.textField(show, x, y, w, h, UTF8ToString(text), limit); });
EM_JS(void, js_snapshot, (const char* name), { AS.snapshot(UTF8ToString(name)); });
EM_JS(int, js_open_url, (const char* url), { return AS.openUrl(UTF8ToString(url)); });
EM_JS(void, js_clipboard_write, (const char* text), { AS.clipboardWrite(UTF8ToString(text)); });
EM_JS(char*, js_clipboard_read, (const char* prompt), {
    const text = AS.clipboardRead(UTF8ToString(prompt));
    const size = lengthBytesUTF8(text) + 1;
    const out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});
EM_JS(void, js_quit, (const char* text), { AS.quit(UTF8ToString(text)); });
EM_JS(void, js_script_done, (const char* error), { AS.scriptDone(UTF8ToString(error)); });

namespace app {

using platform::GameObject;
using platform::Vec2;

WebFrontEnd::WebFrontEnd(WebConfig config) : config_(std::move(config)) {}

// The session works on the engine and the engine holds a plain pointer to the audio, so they are
// destroyed in that order. The mirror is unhooked here because storage_ is freed only after this
// body, and Storage would otherwise keep a pointer to a dead object.
WebFrontEnd::~WebFrontEnd() {
    session_.reset();
    engine_.reset();
    audio_.reset();
    platform::Storage::SetMirror(nullptr);
}

std::string WebFrontEnd::Open(double now) {
    storage_ = std::make_unique<BrowserStorage>();
    const platform::EngineFolders folders = platform::EngineFolders::ForApplication("attention-span");
    storage_->Restore(folders.data);
    storage_->Restore(folders.config);
    platform::Storage::SetMirror(storage_.get());

    engine_ = std::make_unique<platform::Engine>(folders);
    engine_->SetClock(DateTime::RunClock(config_.script.has_value(), config_.clock, fakeClock_));
    engine_->application().touchScreen = js_touch_screen() != 0;
    engine_->application().urlOpener = [](const std::string& url) { return js_open_url(url.c_str()) != 0; };
    if (engine_->application().touchScreen && js_can_vibrate())
        engine_->application().vibrator = [](int milliseconds) { js_vibrate(milliseconds); };
    engine_->application().clipboardWriter = [](const std::string& text) {
        js_clipboard_write(text.c_str());
    };
    engine_->application().clipboardReader = [this] {
        // A page cannot read the clipboard on its own: the player pastes into the browser's prompt.
        std::string prompt = engine_->localization().Get("UI_WebPastePrompt");
        char* text = js_clipboard_read(prompt.c_str());
        std::string copy = text ? text : "";
        std::free(text);
        return copy;
    };
    audio_ = std::make_unique<WebAudio>();
    engine_->SetAudio(audio_.get());

    std::vector<std::string> problems = GameScene::Build(*engine_, config_.content);
    if (!problems.empty()) {
        std::string message = "the game's content has problems:";
        for (const std::string& p : problems) message += "\n  " + p;
        return message;
    }
    ShowScreen();
    float db = 0;
    if (!engine_->musicMixer().GetFloat("Volume", db)) db = 0;
    audio_->SetMusicDb(db);
    audio_->PlayMusic(SoundSynth::kMusicName);
    session_ = std::make_unique<PlaySession>(*engine_, [] { GameScene::Autosave(); });
    pointer_ = std::make_unique<PointerInput>(engine_->scene());
    focus_ = std::make_unique<KeyFocus>(engine_->scene());
    session_->Start();
    lastFrame_ = lastInput_ = now_ = now;
    DrawIfChanged(true);
    if (config_.script) RunScript(now);
    return "";
}

// Runs the whole script in one call, with this object as the host that taps and takes screenshots.
// The commands are dropped afterwards, and the page is told the outcome, with an empty error for
// success.
void WebFrontEnd::RunScript(double now) {
    ScriptRunner runner(*session_, *this, fakeClock_);
    ScriptRunner::Outcome outcome = runner.Run(*config_.script);
    config_.script.reset();
    lastFrame_ = now;
    forceRedraw_ = true;
    js_script_done(outcome.error.c_str());
    if (outcome.quit || session_->quitRequested()) session_->Quit();
}

double WebFrontEnd::Tick(double now) {
    now_ = now;
    if (quitDone_) return -1;
    if (session_->quitRequested()) {
        session_->Quit();
        quitDone_ = true;
        js_quit(engine_->localization().Get("UI_WebQuit").c_str());
        return -1;
    }
    if (session_->paused()) return 1.0;
    // The page calls once a screen frame while something moves, and a screen frame may come a little
    // early against the last one's clock reading: a quarter of a frame early is on time.
    double due = lastFrame_ + FrameInterval();
    if (due - now > PlaySession::kFrameSeconds / 4) return due - now;
    session_->Frame(now - lastFrame_);
    lastFrame_ = now;
    UpdateTextField();
    if (inputSeen_) {
        lastInput_ = now;
        inputSeen_ = false;
    }
    bool drew = DrawIfChanged(forceRedraw_);
    moving_ = drew || now - lastInput_ < PlaySession::kActiveAfterInputSeconds;
    return FrameInterval();
}

double WebFrontEnd::FrameInterval() const {
    if (moving_ || inputSeen_ || forceRedraw_ || !session_->visible()) return session_->FrameInterval(true);
    // A still picture: every wake-up of a page costs the phone's battery, so the next frame comes when
    // the game's next timer or routine falls due (the one-second tick, a notice's end) or the caret
    // blinks, a little after, so that it has passed, and at least four times a second (game time moves
    // by at most a third of a second a frame, and the game's own checks of the clock stay close).
    double until = engine_->scene().SecondsUntilDue();
    if (editedField_ != 0) {
        double t = engine_->time().unscaledTime;
        double flip = (std::floor(t / DrawState::kCaretHalfPeriod) + 1) * DrawState::kCaretHalfPeriod;
        until = std::min(until, flip - t);
    }
    return std::clamp(until + 0.002, PlaySession::kFrameSeconds, PlaySession::kBackgroundFrameSeconds);
}

bool WebFrontEnd::DrawIfChanged(bool force) {
    DrawState state;
    state.pressedObject = pointer_->pressedObject();
    state.focusedObject = focus_->ringObject();
    state.caretOn = DrawState::CaretOnAt(engine_->time().unscaledTime);
    DrawList list = DrawList::Collect(engine_->scene(), layout_, state);
    uint64_t signature = list.Signature();
    if (!force && signature == drawnSignature_) return false;
    canvas_.Paint(list, layout_, force, now_);
    drawnSignature_ = signature;
    forceRedraw_ = false;
    return true;
}

void WebFrontEnd::FontsChanged() {
    canvas_.FontsChanged();
    forceRedraw_ = true;
}

void WebFrontEnd::Resize(int outputWidth, int outputHeight, int cssWidth, int cssHeight) {
    layout_ = Layout(outputWidth, outputHeight, cssWidth, cssHeight);
    ShowScreen();
    forceRedraw_ = true;
    inputSeen_ = true;
}

void WebFrontEnd::SafeArea(float left, float top, float right, float bottom) {
    insets_[0] = left;
    insets_[1] = top;
    insets_[2] = right;
    insets_[3] = bottom;
    ShowScreen();
    forceRedraw_ = true;
    inputSeen_ = true;
}

void WebFrontEnd::ShowScreen() {
    if (!engine_) return;
    platform::Scene& scene = engine_->scene();
    layout_.ShowOn(scene, insets_[0], insets_[1], insets_[2], insets_[3]);
    // A fingertip covers about 44 CSS pixels (what the phones' own guidelines give a target).
    constexpr float kFingerCssPixels = 44;
    scene.minimumTarget = engine_->application().touchScreen
                              ? layout_.WindowToOutput({kFingerCssPixels, 0}).x / layout_.scale()
                              : 0;
}

void WebFrontEnd::UpdateTextField() {
    platform::InputField* field = PointerInput::FocusedField(engine_->scene());
    uint64_t id = field ? field->gameObject().id() : 0;
    if (id == editedField_) return;
    editedField_ = id;
    if (!field) {
        js_text_field(0, 0, 0, 0, 0, "", 0);
        return;
    }
    // The page lays its own field over the game's.
    ControlPlace::Box box = ControlPlace::OutputBox(engine_->scene(), layout_, field->gameObject());
    js_text_field(1, box.x, box.y, box.w, box.h, field->text().c_str(), field->characterLimit);
}

std::string WebFrontEnd::Locate(const std::string& name) const {
    std::optional<ControlPlace> place = ControlPlace::Find(engine_->scene(), layout_, name);
    if (!place) return "";
    auto json = [](const ControlPlace::Box& b) {
        return nlohmann::json{{"x", b.x}, {"y", b.y}, {"w", b.w}, {"h", b.h}};
    };
    nlohmann::json answer = json(place->box);
    answer["on"] = place->on;
    // Where a finger reaches it, which on a touch screen may be more than its box.
    if (place->press) answer["press"] = json(*place->press);
    return answer.dump();
}

std::string WebFrontEnd::Controls() const {
    nlohmann::json names = nlohmann::json::array();
    if (focus_) {
        for (const GameObject* control : focus_->Controls()) names.push_back(control->name);
    }
    return names.dump();
}

void WebFrontEnd::FieldText(const std::string& text) {
    if (platform::InputField* field = PointerInput::FocusedField(engine_->scene())) {
        // Skips an unchanged text, so SetText runs only for a real edit. Without a focused field
        // the page's text is dropped.
        if (field->text() != text) field->SetText(text);
        inputSeen_ = true;
    }
}

GameObject* WebFrontEnd::Tap(Vec2 windowPoint) {
    return pointer_->Tap(layout_, windowPoint);
}

void WebFrontEnd::Finger(FingerStep step, Vec2 windowPoint) {
    switch (step) {
        case FingerStep::Down:
            pointer_->Down(layout_, windowPoint);
            break;
        case FingerStep::Move:
            pointer_->Move(layout_, windowPoint);
            break;
        case FingerStep::Up:
            pointer_->Up(layout_, windowPoint);
            break;
    }
}

void WebFrontEnd::PointerEvent(Pointer kind, float x, float y, int finger) {
    if (session_->paused() || quitDone_) return;
    inputSeen_ = true;
    Vec2 point{x, y};
    switch (kind) {
        case Pointer::Down:
            focus_->LetGo();  // a finger or the mouse is in use: no ring
            pointer_->Down(layout_, point, finger);
            UpdateTextField();
            break;
        case Pointer::Move:
            pointer_->Move(layout_, point, finger);
            break;
        case Pointer::Up:
            pointer_->Up(layout_, point, finger);
            break;
        case Pointer::Cancel:
            pointer_->Cancel(finger);
            break;
    }
}

void WebFrontEnd::Wheel(float x, float y, float notches) {
    if (session_->paused() || quitDone_) return;
    // Only a wheel turn that the pointer code reports as used counts as input.
    if (pointer_->Wheel(layout_, {x, y}, notches)) inputSeen_ = true;
}

void WebFrontEnd::Key(GameKey key) {
    if (session_->paused() || quitDone_) return;
    session_->PressKey(key);
    inputSeen_ = true;
}

void WebFrontEnd::Focus(FocusCommand command) {
    if (session_->paused() || quitDone_) return;
    focus_->ShowRing();
    focus_->Handle(command);
    UpdateTextField();  // a field pressed opens the page's text field
    inputSeen_ = true;
}

std::string WebFrontEnd::FocusedName() const {
    const GameObject* control = focus_ ? focus_->focused() : nullptr;
    return control ? control->name : "";
}

void WebFrontEnd::DirectKey(char letter) {
    if (session_->paused() || quitDone_) return;
    if (const char* object = KeyFocus::DirectKeyObject(letter)) focus_->PressNamed(object);
    UpdateTextField();
    inputSeen_ = true;
}

void WebFrontEnd::Visibility(bool visible, double now) {
    if (quitDone_) return;
    if (!visible) {
        session_->Pause();  // the game saves on its pause: a phone may end a hidden page unasked
    } else if (session_->paused()) {
        // The session is given the whole time away, and lastFrame_ then moves to now so the next
        // frame does not count it again. Hidden since a frame at 50 and shown at 650, Resume gets
        // 600.
        session_->Resume(now - lastFrame_);
        lastFrame_ = now;
        forceRedraw_ = true;
    }
}

void WebFrontEnd::PageHide() {
    if (quitDone_) return;
    session_->Quit();
    // Keeps a later Tick or PageHide from quitting a second time.
    quitDone_ = true;
}

void WebFrontEnd::AudioAllowed() {
    audio_->Allow();
}

std::string WebFrontEnd::Screenshot(const std::string& file) {
    // Forced, so the snapshot shows the scene as it is now and not the last picture sent.
    DrawIfChanged(true);
    js_snapshot(file.c_str());
    return "";
}

}  // namespace app
