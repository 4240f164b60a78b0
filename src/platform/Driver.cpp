/*
 * Builds an engine on a fake clock and steps it from outside, finding objects by name to press,
 * click or type into. The constructor fixes the clock, random seed and language before the build
 * callback runs, so a scene is filled from the same starting state each time. Methods that wait do
 * so by running frames, so the scene keeps updating meanwhile.
 */
#include "platform/Driver.h"

#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <string>
#include <system_error>

#include "platform/Button.h"
#include "platform/InputField.h"

namespace platform {

namespace {
// A fresh folder of its own for every driver: mkdtemp never hands out a folder that exists, so a folder
// left behind by an earlier process (whose pid may be ours now) can never leak its save into this run.
std::filesystem::path NewTemporaryFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "engine-driver-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in place, so pattern holds the real path
    // afterwards.
    if (!::mkdtemp(pattern.data())) {
        throw std::filesystem::filesystem_error("cannot make a temporary folder", pattern,
                                                std::error_code(errno, std::generic_category()));
    }
    return pattern;
}
}  // namespace

EngineFolders Driver::TemporaryFolders() {
    auto base = NewTemporaryFolder();
    return {base / "data", base / "config"};
}

Driver::Driver(std::function<void(Engine&)> build, std::optional<EngineFolders> folders) {
    if (!folders) {
        folders = TemporaryFolders();
        // Both folders share one temporary parent, which is what gets deleted. For folders the
        // caller gave, this stays empty and the destructor removes nothing.
        removeWhenDone_ = folders->data.parent_path();
    }
    engine_ = std::make_unique<Engine>(*folders);
    auto clock = std::make_unique<FakeClock>();
    // Taken before the move empties the unique_ptr. The engine owns the clock, so clock_ is valid
    // only while the engine keeps this one.
    clock_ = clock.get();
    engine_->SetClock(std::move(clock));
    engine_->random().Seed(12345);
    engine_->localization().SetDeviceLanguage("en");
    if (build) build(*engine_);
}

Driver::~Driver() {
    // The engine goes first, so nothing of it is still using the folder when that is removed.
    engine_.reset();
    if (!removeWhenDone_.empty()) {
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::filesystem::remove_all(removeWhenDone_, ec);
    }
}

void Driver::Load() {
    scene().Load();
}

void Driver::RunFrames(int frames, double frameSeconds) {
    for (int i = 0; i < frames; ++i) engine_->Frame(frameSeconds);
}

void Driver::Advance(double seconds) {
    double scale = engine_->time().timeScale;
    // Stopped game time would never reach the target, so the loop below could not end.
    if (scale <= 0) return;
    double target = engine_->time().time + seconds;
    while (engine_->time().time + 1e-9 < target) {
        // Frame takes real time, so the game time left is divided by the scale: at scale 2, 0.01 s
        // left needs a 0.005 s frame.
        double left = (target - engine_->time().time) / scale;
        engine_->Frame(std::min(1.0 / 60.0, left));
    }
}

void Driver::AdvanceRealtime(double seconds) {
    double target = engine_->time().unscaledTime + seconds;
    while (engine_->time().unscaledTime + 1e-9 < target) {
        engine_->Frame(std::min(1.0 / 60.0, target - engine_->time().unscaledTime));
    }
}

GameObject* Driver::FindActive(const std::string& objectName) {
    return scene().FindActive(objectName);
}

bool Driver::Press(const std::string& objectName) {
    GameObject* object = FindActive(objectName);
    if (!object) return false;
    scene().Press(*object);
    return true;
}

bool Driver::Click(const std::string& objectName) {
    GameObject* object = FindActive(objectName);
    Button* button = object ? object->GetComponent<Button>() : nullptr;
    return button && button->Click();
}

bool Driver::ClickWhenReady(const std::string& objectName, double maxSeconds) {
    for (double waited = 0;; waited += 1.0 / 60.0) {
        // Looked up again on each pass, since the frame just run may have removed or hidden the
        // object.
        GameObject* object = FindActive(objectName);
        Button* button = object ? object->GetComponent<Button>() : nullptr;
        if (!button) return false;
        // Once the time is up it clicks anyway, and Click returns false if the button is still not
        // interactable.
        if (button->interactable || waited >= maxSeconds) return button->Click();
        RunFrames(1);
    }
}

bool Driver::Type(const std::string& objectName, const std::string& text) {
    GameObject* object = FindActive(objectName);
    InputField* field = object ? object->GetComponent<InputField>() : nullptr;
    if (!field || !field->interactable) return false;
    field->SetText(text);
    field->EndEdit();
    return true;
}

void Driver::PressBack() {
    engine_->input().backKeyDown = true;
    engine_->Frame(1.0 / 60.0);
}

void Driver::Pause() {
    scene().SendApplicationPause(true);
}

void Driver::Resume() {
    scene().SendApplicationPause(false);
}

void Driver::Quit() {
    scene().SendApplicationQuit();
    engine_->application().Quit();
}

}  // namespace platform
