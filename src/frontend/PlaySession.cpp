#include "frontend/PlaySession.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/InputField.h"
#include "platform/Settings.h"

namespace app {

PlaySession::PlaySession(platform::Engine& engine, std::function<void()> autosave)
    : engine_(engine), autosave_(std::move(autosave)) {}

void PlaySession::Start() {
    if (started_) return;
    started_ = true;
    if (!engine_.scene().loaded()) engine_.scene().Load();
    engine_.Frame(kFrameSeconds);
    // A phone tells a freshly started game that it is in front; the game counts this first one.
    engine_.scene().SendApplicationPause(false);
}

void PlaySession::Frame(double realSeconds) {
    realSeconds = std::max(0.0, realSeconds);
    if (realSeconds > kSleepGapSeconds && !paused()) {
        // The machine slept (or the process was stopped): the player was away. The pause notice goes
        // out while the clock still shows the last frame's time, then the clock catches up and the game
        // hears it is back.
        engine_.scene().SendApplicationPause(true);
        engine_.clock().Advance(realSeconds - kFrameSeconds);
        engine_.scene().SendApplicationPause(false);
        realSeconds = kFrameSeconds;
    }
    engine_.Frame(realSeconds);
    sinceAutosave_ += realSeconds;
    if (sinceAutosave_ >= kAutosaveSeconds) {
        sinceAutosave_ -= kAutosaveSeconds;
        if (autosavesHeld_) {
            autosaveDue_ = true;
        } else if (autosave_ && !quitSent_) {
            autosave_();
        }
    }
}

void PlaySession::HoldSaves(bool hold) {
    autosavesHeld_ = hold;
    engine_.settings().HoldWrites(hold);
    if (hold || !autosaveDue_) return;
    autosaveDue_ = false;
    if (autosave_ && !quitSent_) autosave_();
}

void PlaySession::HandleWindowEvent(WindowEvent event) {
    switch (event) {
        case WindowEvent::Minimised:
        case WindowEvent::Hidden:
            visible_ = false;
            break;
        case WindowEvent::Restored:
        case WindowEvent::Shown:
            visible_ = true;
            break;
        case WindowEvent::FocusLost:
            focused_ = false;
            break;
        case WindowEvent::FocusGained:
            focused_ = true;
            // A window that gets the focus is on screen, whatever the window system said before.
            visible_ = true;
            break;
    }
}

double PlaySession::FrameInterval(bool moving) const {
    if (!visible_) return kBackgroundFrameSeconds;
    return moving ? kFrameSeconds : kIdleFrameSeconds;
}

void PlaySession::Pause() {
    if (paused_ || quitSent_) return;
    paused_ = true;
    engine_.scene().SendApplicationPause(true);
}

void PlaySession::Resume(double secondsAway) {
    if (!paused_ || quitSent_) return;
    paused_ = false;
    engine_.clock().Advance(std::max(0.0, secondsAway));
    engine_.scene().SendApplicationPause(false);
}

bool PlaySession::PressKey(GameKey key) {
    platform::InputField* focused = nullptr;
    for (auto* field : engine_.scene().FindComponents<platform::InputField>()) {
        if (field->focused && field->isActiveAndEnabled()) focused = field;
    }
    if (!focused) {
        if (key == GameKey::Back) engine_.input().backKeyDown = true;
        return key == GameKey::Back;
    }
    if (key == GameKey::Backspace) {
        focused->Backspace();
    } else {
        focused->EndEdit();
    }
    return true;
}

void PlaySession::Quit() {
    if (!quitSent_) {
        quitSent_ = true;
        engine_.scene().SendApplicationQuit();
    }
    engine_.application().Quit();
}

bool PlaySession::quitRequested() const {
    return engine_.application().quitRequested;
}

}  // namespace app
