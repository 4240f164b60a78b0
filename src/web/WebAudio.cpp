/*
 * Renders sounds in the game and has the page play them by name. A clip's samples go over once,
 * through Provide, before the first play call that names it. The allowed_ flag gates the calls to
 * the page, while the music name, its level and the voice counter are kept up to date even when it
 * is false.
 */
#include "web/WebAudio.h"

#include <emscripten.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "frontend/SoundSynth.h"

// samples is a byte address, so >> 1 makes it an index into 16-bit HEAP16; frames * 2 covers both
// channels. The view shows the game's memory, which is valid only during this call.
EM_JS(void, js_audio_clip, (const char* name, const int16_t* samples, int frames),
      { AS.audioClip(UTF8ToString(name), HEAP16.subarray(samples >> 1, (samples >> 1) + frames * 2)); });
// voice: a number for later volume changes, 0 for a plain clip.
EM_JS(void, js_audio_play, (const char* name, float volume, float pan, int voice),
      { AS.audioPlay(UTF8ToString(name), volume, pan, voice); });
EM_JS(void, js_audio_voice_volume, (int voice, float volume), { AS.audioVoiceVolume(voice, volume); });
EM_JS(void, js_audio_music, (const char* name, float gain), { AS.audioMusic(UTF8ToString(name), gain); });

namespace app {

namespace {

// Decibels to a linear factor: -20 gives 0.1, and -80 or lower gives exact silence.
float Gain(float db) {
    return db <= -80 ? 0.0f : std::pow(10.0f, db / 20.0f);
}

}  // namespace

void WebAudio::Provide(const std::string& name) {
    if (provided_.count(name)) return;
    std::vector<int16_t> samples =
        name == SoundSynth::kMusicName ? SoundSynth::RenderMusic() : SoundSynth::Render(name);
    // Marked even when nothing was rendered, so an unknown name is not rendered again at each
    // play.
    provided_.insert(name);
    if (samples.empty()) return;
    js_audio_clip(name.c_str(), samples.data(), static_cast<int>(samples.size() / SoundSynth::kChannels));
}

void WebAudio::PlayClip(const std::string& clip, float volume, float pan) {
    if (!allowed_) return;
    Provide(clip);
    js_audio_play(clip.c_str(), volume, pan, 0);
}

int WebAudio::StartVoice(const std::string& clip, float volume, float pan) {
    // Counts up before use, so the first voice is 1 and 0 stays free for plain clips. The caller
    // gets a number even while sound is not allowed.
    const int voice = ++nextVoice_;
    if (allowed_) {
        Provide(clip);
        js_audio_play(clip.c_str(), volume, pan, voice);
    }
    return voice;
}

void WebAudio::SetVoiceVolume(int voice, float volume) {
    if (allowed_) js_audio_voice_volume(voice, volume);
}

void WebAudio::PlayMusic(const std::string& clip) {
    music_ = clip;
    if (!allowed_) return;
    if (!music_.empty()) Provide(music_);
    js_audio_music(music_.c_str(), Gain(musicDb_));
}

void WebAudio::SetMusicDb(float db) {
    musicDb_ = db;
    if (allowed_) js_audio_music(music_.c_str(), Gain(musicDb_));
}

void WebAudio::Allow() {
    if (allowed_) return;
    allowed_ = true;
    // Needs allowed_ set first, or PlayMusic would only store the name again.
    PlayMusic(music_);
}

}  // namespace app
