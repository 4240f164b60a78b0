#pragma once

#include <string>

namespace platform {

// Where sounds end up. The headless engine records what was asked; the SDL front end mixes it.
// Clips are named ("coin", "pop", ...); the front end synthesises them.
class AudioBackend {
  public:
    virtual ~AudioBackend() = default;

    // Plays a clip once. volume is 0..1, pan is -1 (left) .. 1 (right).
    virtual void PlayClip(const std::string& clip, float volume, float pan) = 0;
    // Plays a clip once as a voice whose volume can still change while it sounds (a sound source's);
    // returns the voice's number, never 0. A voice that has ended ignores later changes.
    virtual int StartVoice(const std::string& clip, float volume, float pan) = 0;
    virtual void SetVoiceVolume(int voice, float volume) = 0;
    // Starts (or keeps) the looping music clip; an empty name stops the music.
    virtual void PlayMusic(const std::string& clip) = 0;
    // The music bus level in decibels: 0 is full volume, -80 or lower is silence.
    virtual void SetMusicDb(float db) = 0;
};

}  // namespace platform
