/*
 * Moves the clock and the game's times forward once per frame and then runs the scene, so
 * components see times already updated. Sounds at a point go to the current audio backend with a
 * pan worked out from x.
 */
#include "platform/Engine.h"

#include <algorithm>

namespace platform {

Engine::Engine(EngineFolders folders)
    : clock_(std::make_unique<SystemClock>()),
      storage_(folders.data),
      settings_(folders.config),
      audio_(&headlessAudio_),
      musicMixer_(audio_),
      scene_(std::make_unique<Scene>(*this)) {
    settings_.Load(clock_->UnixSeconds());
}

Engine::~Engine() {
    // Closed first, while the services its components may call still exist.
    scene_.reset();
}

namespace {

float PanOf(Vec3 position) {
    const float halfWidth = kCanvasWidth / kCanvasPixelsPerUnit / 2;
    return std::clamp(position.x / halfWidth, -1.0f, 1.0f);
}

}  // namespace

void Engine::PlayClipAtPoint(const std::string& clip, Vec3 position, float volume) {
    audio_->PlayClip(clip, std::clamp(volume, 0.0f, 1.0f), PanOf(position));
}

int Engine::PlayVoiceAtPoint(const std::string& clip, Vec3 position, float volume) {
    return audio_->StartVoice(clip, std::clamp(volume, 0.0f, 1.0f), PanOf(position));
}

void Engine::Frame(double realSeconds) {
    realSeconds = std::max(0.0, realSeconds);
    clock_->Advance(realSeconds);
    time_.unscaledDeltaTime = realSeconds;
    time_.unscaledTime += realSeconds;
    // The cap and the scale touch game time only: with a cap of 0.1 and a scale of 2, a 0.5 s
    // stall adds 0.2 s here but 0.5 s to unscaledTime.
    time_.deltaTime = std::min(realSeconds, time_.maximumDeltaTime) * std::max(0.0, time_.timeScale);
    time_.time += time_.deltaTime;
    ++time_.frameCount;
    scene_->RunFrame();
    input_ = Input{};
}

}  // namespace platform
