#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/Application.h"
#include "platform/AudioBackend.h"
#include "platform/AudioMixer.h"
#include "platform/Clock.h"
#include "platform/HeadlessAudio.h"
#include "platform/Input.h"
#include "platform/Localization.h"
#include "platform/Math.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Settings.h"
#include "platform/Storage.h"
#include "platform/Time.h"

namespace platform {

struct EngineFolders {
    std::filesystem::path data;    // Save.json
    std::filesystem::path config;  // settings.json

    // The user's usual data and settings folders for an application of this folder name.
    static EngineFolders ForApplication(const std::string& application) {
        return {Storage::DefaultDataFolder(application), Storage::DefaultConfigFolder(application)};
    }
};

// Everything the game reaches: the scene and the services. The stored settings are read when the engine
// is made. Headless by default (recording audio, a
// system clock that tests replace with a FakeClock); the SDL front end plugs in its own audio and URL
// opener.
class Engine {
  public:
    explicit Engine(EngineFolders folders);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Scene& scene() { return *scene_; }
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Clock& clock() { return *clock_; }
    void SetClock(std::unique_ptr<Clock> clock) { clock_ = std::move(clock); }
    Random& random() { return random_; }
    Storage& storage() { return storage_; }
    Settings& settings() { return settings_; }
    Localization& localization() { return localization_; }
    Application& application() { return application_; }
    Input& input() { return input_; }

    AudioBackend& audio() { return *audio_; }
    // The front end's audio; nullptr returns to the recording one. Not owned.
    void SetAudio(AudioBackend* backend) { audio_ = backend ? backend : &headlessAudio_; }
    HeadlessAudio& headlessAudio() { return headlessAudio_; }
    AudioMixer& musicMixer() { return musicMixer_; }
    // A one-shot sound at a world position (panned by x) with a volume 0..1.
    void PlayClipAtPoint(const std::string& clip, Vec3 position, float volume = 1.0f);
    // The same for a sound source, whose volume may change while it plays: the voice's number.
    int PlayVoiceAtPoint(const std::string& clip, Vec3 position, float volume);

    // Advances one frame by realSeconds of real time: the clock, game time (capped, scaled), then the
    // scene's frame. Input is cleared afterwards.
    void Frame(double realSeconds);

  private:
    Time time_;
    std::unique_ptr<Clock> clock_;
    Random random_;
    Storage storage_;
    Settings settings_;
    Localization localization_;
    Application application_;
    Input input_;
    HeadlessAudio headlessAudio_;
    AudioBackend* audio_;
    AudioMixer musicMixer_;
    std::unique_ptr<Scene> scene_;
};

}  // namespace platform
