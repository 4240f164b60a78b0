/*
 * Renders short sound effects and a looping piece of music from arithmetic alone, without sample
 * files. A recipe names a builder, which adds tones and filtered noise onto a floating-point
 * stereo track; finishing the track then scales it to the recipe's peak and converts it to 16-bit
 * samples. Levels inside a builder therefore only set the balance between its parts, not the final
 * loudness. The music takes the same path on a track that wraps, so notes ringing past the end are
 * added to its beginning. Noise is seeded from the clip's name, which makes repeated renders of a
 * clip identical.
 */
#include "frontend/SoundSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <utility>

namespace app {

namespace {

constexpr double kRate = SoundSynth::kSampleRate;
constexpr double kPi = 3.14159265358979323846;

// One cycle of a sine, looked up with linear interpolation: the music alone needs tens of millions of
// sine values, and the table keeps rendering it well under a second.
class SineTable {
  public:
    SineTable() {
        // Runs up to and including kSize: the extra entry closes the cycle, so At can read index +
        // 1 even in the last interval.
        for (std::size_t i = 0; i <= kSize; ++i) {
            table_[i] = std::sin(2.0 * kPi * static_cast<double>(i) / static_cast<double>(kSize));
        }
    }
    // phase in cycles (any value >= 0)
    double At(double phase) const {
        // Only the fraction of the cycle counts. A phase of 2.25 becomes 0.25, which is position
        // 2048 of 8192 and reads the crest, 1.0.
        double cycle = phase - std::floor(phase);
        double position = cycle * static_cast<double>(kSize);
        auto index = static_cast<std::size_t>(position);
        double fraction = position - static_cast<double>(index);
        return table_[index] + (table_[index + 1] - table_[index]) * fraction;
    }

  private:
    static constexpr std::size_t kSize = 8192;
    std::array<double, kSize + 1> table_{};
};

// The table is filled on the first call and shared afterwards; the language makes that first
// initialisation safe when several threads render at once.
const SineTable& Sine() {
    static const SineTable table;
    return table;
}

// xorshift64*: a small generator whose output depends only on its seed, on every platform.
class Noise {
  public:
    // A state of zero would stay zero through every shift and xor, so a zero seed is replaced by a
    // fixed non-zero one.
    explicit Noise(uint64_t seed) : state_(seed ? seed : 0x9E3779B97F4A7C15ULL) {}
    // A value in [-1, 1).
    double Next() {
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        uint64_t value = state_ * 0x2545F4914F6CDD1DULL;
        // The top 53 bits fit a double exactly. Divided by 2^52 they lie in [0, 2), and
        // subtracting 1 centres them: a shifted value of 2^52 gives 0.
        return static_cast<double>(value >> 11) / static_cast<double>(1ULL << 52) - 1.0;
    }

  private:
    uint64_t state_;
};

// FNV-1a, so every clip draws its own (fixed) noise.
uint64_t SeedFor(const std::string& name) {
    uint64_t hash = 0xcbf29ce484222325ULL;
    // Reading the bytes as unsigned keeps the hash the same whether plain char is signed or not.
    for (unsigned char c : name) {
        hash ^= c;
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

// A stereo track the voices are added onto, in single-precision samples (the music's 24 seconds take
// 8 MB so, half of what doubles would). With wrap, whatever rings past the end continues at the start,
// which makes a loop seamless.
class Track {
  public:
    Track(double seconds, bool wrap)
        : frames_(static_cast<std::size_t>(std::lround(seconds * kRate))),
          wrap_(wrap),
          left_(frames_, 0.0f),
          right_(frames_, 0.0f) {}

    std::size_t Frames() const { return frames_; }

    // A one-shot track silently drops what falls past its end, so a clip must be long enough for
    // its last note. A wrapping track folds it back: with 1058400 frames, frame 1058500 lands on
    // frame 100.
    void Add(std::size_t frame, double left, double right) {
        if (frame >= frames_) {
            if (!wrap_) return;
            frame %= frames_;
        }
        left_[frame] += static_cast<float>(left);
        right_[frame] += static_cast<float>(right);
    }

    // Scales to the given peak (fraction of full scale), fades the very edges of one-shot clips and
    // converts to interleaved 16-bit samples.
    std::vector<int16_t> Finish(double peak) const {
        // One peak is taken over both channels, so a single gain scales them and the stereo
        // balance survives.
        double loudest = 0.0;
        for (std::size_t i = 0; i < frames_; ++i) {
            loudest = std::max(
                {loudest, static_cast<double>(std::abs(left_[i])), static_cast<double>(std::abs(right_[i]))});
        }
        // A silent track has no peak to divide by; a gain of 0 keeps it silent.
        double gain = loudest > 0.0 ? peak / loudest : 0.0;
        // 2 ms in and 5 ms out guarantee the clip begins and ends at exactly zero.
        const double fadeIn = 0.002 * kRate;
        const double fadeOut = 0.005 * kRate;
        std::vector<int16_t> samples;
        samples.reserve(frames_ * 2);
        for (std::size_t i = 0; i < frames_; ++i) {
            double edge = 1.0;
            // A loop gets no fade, because its last frame runs straight into its first and a dip
            // there would be heard on every round.
            if (!wrap_) {
                double fromStart = static_cast<double>(i) / fadeIn;
                double fromEnd = static_cast<double>(frames_ - 1 - i) / fadeOut;
                edge = std::clamp(std::min(fromStart, fromEnd), 0.0, 1.0);
            }
            samples.push_back(ToPcm(left_[i] * gain * edge));
            samples.push_back(ToPcm(right_[i] * gain * edge));
        }
        return samples;
    }

  private:
    static int16_t ToPcm(double value) {
        // Full scale is symmetric: 1.0 becomes 32767 and -1.0 becomes -32767, so -32768 is never
        // produced. The limits are long because std::lround returns long and std::clamp needs a
        // single type.
        return static_cast<int16_t>(std::clamp(std::lround(value * 32767.0), -32767L, 32767L));
    }

    std::size_t frames_;
    bool wrap_;
    std::vector<float> left_;
    std::vector<float> right_;
};

struct Partial {
    double ratio;  // of the tone's frequency; need not be whole (bells)
    double level;
};

// One pitched note. Times in seconds, frequencies in hertz.
struct Tone {
    double start = 0.0;
    double length = 0.1;
    double frequency = 440.0;
    double glideTo = 0.0;  // frequency reached at the end of the note (exponential glide); 0 = none
    double level = 1.0;
    double attack = 0.005;
    double decay = 0.0;     // time constant of the exponential fall after the start; 0 = sustained
    double release = 0.01;  // linear fade to zero over the end of the note
    double pan = 0.0;       // -1 left .. 1 right
    double vibratoRate = 0.0;
    double vibratoDepth = 0.0;  // fraction of the frequency
    std::vector<Partial> partials{{1.0, 1.0}};
};

// Equal-power pan, scaled so that the centre leaves both channels at full level.
std::pair<double, double> PanGains(double pan) {
    // Pan -1 to 1 maps to an angle of 0 to 90 degrees. The centre is 45 degrees, where cosine and
    // sine are both 0.707 and the factor of root two brings them to 1. Hard left gives about 1.414
    // and 0, so the squares add up to 2 at every position. Gains above 1 do not clip here, since
    // the track is scaled to its peak afterwards.
    double angle = (std::clamp(pan, -1.0, 1.0) + 1.0) * kPi / 4.0;
    return {std::cos(angle) * std::sqrt(2.0), std::sin(angle) * std::sqrt(2.0)};
}

// The envelope shared by tones and noise: linear attack, exponential decay, linear release to zero.
class Envelope {
  public:
    // Ramps last at least one frame, so an attack or release of 0 cannot cause a division by zero.
    // The decay becomes a factor applied per frame, and a time constant of 0 turns into a factor
    // of 1, which holds the level.
    Envelope(double attack, double decay, double release, std::size_t frames)
        : attackFrames_(std::max(1.0, attack * kRate)),
          releaseFrames_(std::max(1.0, release * kRate)),
          decayStep_(decay > 0.0 ? std::exp(-1.0 / (decay * kRate)) : 1.0),
          frames_(frames) {}

    // Call once per frame, in order.
    double Next(std::size_t frame) {
        // The decay is a running product kept between calls, while both ramps are worked out from
        // the frame number. The fall begins at frame 0, during the attack, so a decay that is
        // short next to the attack keeps the note from reaching full level. On the last frame the
        // release ramp stands at one step above zero, for example 1/441 with a 10 ms release.
        double value = fall_;
        fall_ *= decayStep_;
        value *= std::min(1.0, static_cast<double>(frame) / attackFrames_);
        value *= std::min(1.0, static_cast<double>(frames_ - frame) / releaseFrames_);
        return value;
    }

  private:
    double attackFrames_;
    double releaseFrames_;
    double decayStep_;
    double fall_ = 1.0;
    std::size_t frames_;
};

// Seconds must not be negative, since the result is unsigned. A time of 0.1 s gives 4410 frames.
std::size_t FrameOf(double seconds) {
    return static_cast<std::size_t>(std::lround(seconds * kRate));
}

// Adds a note by advancing one phase and reading each partial at a multiple of it. The phase is
// accumulated from frame to frame rather than computed as frequency times time, so a changing
// pitch bends the wave without a jump in it. Notes are summed onto the track and can overlap
// freely.
void AddTone(Track& track, const Tone& tone) {
    const std::size_t first = FrameOf(tone.start);
    const std::size_t frames = FrameOf(tone.length);
    const auto [gainLeft, gainRight] = PanGains(tone.pan);
    const SineTable& sine = Sine();
    Envelope envelope(tone.attack, tone.decay, tone.release, frames);
    // Per-frame factor of the exponential glide (1 without one).
    const double glideStep =
        tone.glideTo > 0.0 ? std::pow(tone.glideTo / tone.frequency, 1.0 / static_cast<double>(frames)) : 1.0;
    // Holds the gliding pitch without vibrato, so the wobble is not multiplied into the glide. A
    // glide from 700 to 260 Hz over 4410 frames multiplies it by about 0.999775 each frame and so
    // arrives after the last one.
    double glided = tone.frequency;
    double phase = 0.0;  // in cycles of the fundamental
    for (std::size_t i = 0; i < frames; ++i) {
        double value = 0.0;
        for (const Partial& partial : tone.partials) {
            value += partial.level * sine.At(phase * partial.ratio);
        }
        value *= tone.level * envelope.Next(i);
        track.Add(first + i, value * gainLeft, value * gainRight);

        double frequency = glided;
        glided *= glideStep;
        if (tone.vibratoDepth > 0.0) {
            // The vibrato runs on time since the note's start. A rate of 6 and a depth of 0.012
            // move the pitch up and down by 1.2 % six times a second.
            frequency *= 1.0 + tone.vibratoDepth * sine.At(tone.vibratoRate * static_cast<double>(i) / kRate);
        }
        phase += frequency / kRate;
    }
}

enum class Filter { kLowPass, kBandPass, kHighPass };

// A burst of filtered noise; the filter's corner sweeps exponentially from fromHz to toHz.
struct Hiss {
    double start = 0.0;
    double length = 0.05;
    double level = 1.0;
    double attack = 0.001;
    double decay = 0.0;
    double release = 0.005;
    double fromHz = 2000.0;
    double toHz = 2000.0;
    // Sharpness of the filter: a higher value means less damping and a narrower band around the
    // corner.
    double q = 0.7;
    Filter filter = Filter::kBandPass;
};

// Takes one value from the generator per frame, so changing the length or order of the bursts in a
// builder also changes the noise of the bursts after it. Both channels receive the same value,
// which keeps the burst in the centre.
void AddHiss(Track& track, Noise& noise, const Hiss& hiss) {
    const std::size_t first = FrameOf(hiss.start);
    const std::size_t frames = FrameOf(hiss.length);
    Envelope envelope(hiss.attack, hiss.decay, hiss.release, frames);
    // Sweeping the logarithm covers equal musical intervals in equal times: from 300 to 2400 Hz,
    // the halfway point is about 849 Hz rather than 1350. Both frequencies must be above zero.
    const double sweep = std::log(hiss.toHz / hiss.fromHz);
    const double damping = 1.0 / hiss.q;
    // State-variable filter in its trapezoidal form: stable at any corner and while it moves.
    double state1 = 0.0;
    double state2 = 0.0;
    for (std::size_t i = 0; i < frames; ++i) {
        double corner = hiss.fromHz * std::exp(sweep * static_cast<double>(i) / static_cast<double>(frames));
        // The corner is held to 0.45 of the sample rate, 19845 Hz, because the tangent grows
        // without bound as it nears half the rate.
        double g = std::tan(kPi * std::min(corner, 0.45 * kRate) / kRate);
        double a1 = 1.0 / (1.0 + g * (g + damping));
        double a2 = g * a1;
        double a3 = g * a2;
        double input = noise.Next();
        double v3 = input - state2;
        // Band and low are both computed from the old states, so the two states may only be
        // updated after them.
        double band = a1 * state1 + a2 * v3;
        double low = state2 + a2 * state1 + a3 * v3;
        state1 = 2.0 * band - state1;
        state2 = 2.0 * low - state2;
        // The high-pass output is what remains of the input once the low part and the damped band
        // part are taken away, so it needs no state of its own.
        double value = hiss.filter == Filter::kLowPass    ? low
                       : hiss.filter == Filter::kBandPass ? band
                                                          : input - damping * band - low;
        value *= hiss.level * envelope.Next(i);
        track.Add(first + i, value, value);
    }
}

// Note 69 is 440 Hz and every 12 notes double it, so 81 gives 880 Hz and 72 about 523 Hz.
double MidiToHz(int note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

// A soft, slightly bright voice used by the melodic clips.
const std::vector<Partial> kWarm{{1.0, 1.0}, {2.0, 0.35}, {3.0, 0.12}};
// Odd harmonics only: a rounded square, for the failure sound.
const std::vector<Partial> kHollow{{1.0, 1.0}, {3.0, 0.3}, {5.0, 0.12}, {7.0, 0.05}};
// Inharmonic partials of a small bell.
const std::vector<Partial> kBell{{1.0, 1.0}, {2.76, 0.4}, {5.4, 0.18}, {8.93, 0.07}};

// Key presses differ in the body of the key, the brightness of its click and when it comes back up.
struct KeyShape {
    double body;     // Hz
    double click;    // Hz, centre of the click's noise
    double release;  // s, when the key comes back up
};
// BuildKey indexes these rows by the recipe's variant, 0 to 7, without a bounds check, so the rows
// and the key recipes must change together.
constexpr std::array<KeyShape, 8> kKeys{{{210, 3200, 0.085},
                                         {240, 3800, 0.075},
                                         {190, 2800, 0.095},
                                         {260, 4200, 0.070},
                                         {225, 3500, 0.090},
                                         {175, 2600, 0.080},
                                         {280, 4500, 0.100},
                                         {200, 3000, 0.072}}};

// A key is heard twice: a falling body tone with a click at the start, then a weaker pair when the
// key comes back up. The latest release, 0.100 s, plus its 0.04 s tone ends at 0.14 s, inside the
// 0.16 s that key clips last.
void BuildKey(Track& track, Noise& noise, int variant) {
    const KeyShape& key = kKeys[static_cast<std::size_t>(variant)];
    AddTone(track, {.length = 0.08,
                    .frequency = key.body,
                    .glideTo = key.body * 0.8,
                    .attack = 0.001,
                    .decay = 0.02,
                    .partials = {{1.0, 1.0}, {2.1, 0.3}}});
    AddHiss(track, noise,
            {.length = 0.03,
             .level = 2.5,
             .attack = 0.0005,
             .decay = 0.007,
             .fromHz = key.click,
             .toHz = key.click * 0.7,
             .q = 1.2});
    // The return click is about half as strong as the first and starts 10 % higher, which sets the
    // two apart.
    AddHiss(track, noise,
            {.start = key.release,
             .length = 0.025,
             .level = 1.2,
             .attack = 0.0005,
             .decay = 0.005,
             .fromHz = key.click * 1.1,
             .toHz = key.click * 0.9,
             .q = 1.5});
    AddTone(track, {.start = key.release,
                    .length = 0.04,
                    .frequency = key.body * 1.3,
                    .level = 0.35,
                    .attack = 0.001,
                    .decay = 0.012});
}

// The second note enters at 0.075 s, 10 ms before the first ends, so no gap opens between them. It
// rings until 0.525 s of the clip's 0.55 s.
void BuildCoin(Track& track, Noise&, int) {
    const std::vector<Partial> bright{{1.0, 1.0}, {3.0, 0.22}, {5.0, 0.08}};
    AddTone(track, {.length = 0.085,
                    .frequency = 987.77,
                    .level = 0.8,
                    .attack = 0.002,
                    .release = 0.015,
                    .partials = bright});
    AddTone(track, {.start = 0.075,
                    .length = 0.45,
                    .frequency = 1318.51,
                    .attack = 0.002,
                    .decay = 0.15,
                    .release = 0.05,
                    .partials = bright});
}

// Two short rustles come first, the second starting 10 ms after the first ends, and two bell notes
// follow. The later bell ends at 0.76 s, within the clip's 0.8 s.
void BuildBuy(Track& track, Noise& noise, int) {
    for (double start : {0.0, 0.07}) {
        AddHiss(track, noise,
                {.start = start,
                 .length = 0.06,
                 .level = 1.5,
                 .decay = 0.02,
                 .fromHz = 5000,
                 .toHz = 4000,
                 .q = 0.8});
    }
    AddTone(track, {.start = 0.1,
                    .length = 0.6,
                    .frequency = 1318.51,
                    .level = 0.6,
                    .attack = 0.002,
                    .decay = 0.22,
                    .release = 0.1,
                    .partials = kBell});
    AddTone(track, {.start = 0.16,
                    .length = 0.6,
                    .frequency = 1975.53,
                    .level = 0.5,
                    .attack = 0.002,
                    .decay = 0.25,
                    .release = 0.1,
                    .partials = kBell});
}

void BuildLevelUp(Track& track, Noise&, int) {
    const std::array<int, 4> notes{72, 76, 79, 84};  // C5 E5 G5 C6
    for (std::size_t i = 0; i < notes.size(); ++i) {
        bool last = i + 1 == notes.size();
        AddTone(track, {.start = 0.09 * static_cast<double>(i),
                        .length = last ? 0.8 : 0.35,
                        .frequency = MidiToHz(notes[i]),
                        .level = 0.7,
                        .attack = 0.004,
                        .decay = last ? 0.4 : 0.25,
                        .release = last ? 0.2 : 0.05,
                        .partials = kWarm});
    }
    // A faint shimmer one octave above the top note, entering 20 ms after it.
    AddTone(track, {.start = 0.29,
                    .length = 0.6,
                    .frequency = MidiToHz(96),
                    .level = 0.15,
                    .attack = 0.01,
                    .decay = 0.25,
                    .release = 0.15,
                    .vibratoRate = 7.0,
                    .vibratoDepth = 0.003});
}

// Two sagging notes: the first drops by 5 %, the second starts lower and drops by 16 %. The second
// sets in at 0.25 s, just before the first ends at 0.26 s, and is over at 0.85 s of 0.9 s.
void BuildFail(Track& track, Noise&, int) {
    AddTone(track, {.length = 0.26,
                    .frequency = MidiToHz(55),
                    .glideTo = MidiToHz(55) * 0.95,
                    .level = 0.8,
                    .attack = 0.01,
                    .decay = 0.35,
                    .release = 0.04,
                    .partials = kHollow});
    AddTone(track, {.start = 0.25,
                    .length = 0.6,
                    .frequency = MidiToHz(51),
                    .glideTo = MidiToHz(51) * 0.84,
                    .level = 0.8,
                    .attack = 0.01,
                    .decay = 0.35,
                    .release = 0.2,
                    .vibratoRate = 6.0,
                    .vibratoDepth = 0.012,
                    .partials = kHollow});
}

void BuildWin(Track& track, Noise&, int) {
    const std::array<int, 4> rise{67, 72, 76, 79};  // G4 C5 E5 G5
    for (std::size_t i = 0; i < rise.size(); ++i) {
        AddTone(track, {.start = 0.1 * static_cast<double>(i),
                        .length = 0.2,
                        .frequency = MidiToHz(rise[i]),
                        .level = 0.6,
                        .attack = 0.005,
                        .decay = 0.3,
                        .release = 0.05,
                        .partials = kWarm});
    }
    const std::array<int, 4> chord{72, 76, 79, 84};  // C major, C5 to C6
    for (std::size_t i = 0; i < chord.size(); ++i) {
        // Each chord note wobbles at its own rate, 5.0, 5.3, 5.6 and 5.9 times a second, so the
        // four drift apart instead of pulsing together.
        AddTone(track, {.start = 0.42,
                        .length = 1.1,
                        .frequency = MidiToHz(chord[i]),
                        .level = 0.4,
                        .attack = 0.01,
                        .decay = 0.6,
                        .release = 0.3,
                        .vibratoRate = 5.0 + 0.3 * static_cast<double>(i),
                        .vibratoDepth = 0.004,
                        .partials = {{1.0, 1.0}, {2.0, 0.4}, {3.0, 0.2}, {4.0, 0.08}}});
    }
    const std::array<int, 3> sparkle{96, 100, 103};  // C7 E7 G7
    for (std::size_t i = 0; i < sparkle.size(); ++i) {
        // These start at 0.45, 0.55 and 0.65 s, over the already sounding chord, and stay quiet at
        // 0.15 against its 0.4 per note.
        AddTone(track, {.start = 0.45 + 0.1 * static_cast<double>(i),
                        .length = 0.3,
                        .frequency = MidiToHz(sparkle[i]),
                        .level = 0.15,
                        .attack = 0.003,
                        .decay = 0.1,
                        .release = 0.1});
    }
}

// The body is a fast fall in pitch; the 12 ms of high-passed noise over its start gives it a sharp
// edge.
void BuildPop(Track& track, Noise& noise, int) {
    AddTone(track, {.length = 0.1,
                    .frequency = 700,
                    .glideTo = 260,
                    .attack = 0.001,
                    .decay = 0.03,
                    .release = 0.03,
                    .partials = {{1.0, 1.0}, {2.0, 0.2}}});
    AddHiss(track, noise,
            {.length = 0.012,
             .level = 0.6,
             .attack = 0.0003,
             .decay = 0.003,
             .fromHz = 3000,
             .toHz = 3000,
             .filter = Filter::kHighPass});
}

void BuildBird(Track& track, Noise&, int) {
    struct Chirp {
        double start, length, from, to;
    };
    constexpr std::array<Chirp, 4> chirps{{{0.00, 0.08, 2800, 4200},
                                           {0.11, 0.07, 3000, 4400},
                                           {0.21, 0.08, 2900, 4300},
                                           {0.40, 0.12, 4300, 2600}}};
    // Three chirps sweep upwards and the last, longer one sweeps down, ending at 0.52 s of 0.55 s.
    // The vibrato of 35 cycles a second is fast enough to roughen the tone rather than be heard as
    // a wobble.
    for (const Chirp& chirp : chirps) {
        AddTone(track, {.start = chirp.start,
                        .length = chirp.length,
                        .frequency = chirp.from,
                        .glideTo = chirp.to,
                        .attack = 0.006,
                        .decay = 0.06,
                        .release = 0.02,
                        .vibratoRate = 35.0,
                        .vibratoDepth = 0.03,
                        .partials = {{1.0, 1.0}, {2.0, 0.1}}});
    }
}

// With no decay, the ramps alone shape the burst: 0.32 s up and 0.36 s down leave only 20 ms at
// full level out of 0.7 s.
void BuildWhoosh(Track& track, Noise& noise, int) {
    AddHiss(track, noise,
            {.length = 0.7,
             .attack = 0.32,
             .decay = 0.0,
             .release = 0.36,
             .fromHz = 300,
             .toHz = 2400,
             .q = 1.4});
    // A quieter, narrower and higher layer inside the first. Its two 0.25 s ramps fill its whole
    // 0.5 s, so it swells and fades without a plateau.
    AddHiss(track, noise,
            {.start = 0.1,
             .length = 0.5,
             .level = 0.4,
             .attack = 0.25,
             .release = 0.25,
             .fromHz = 900,
             .toHz = 5000,
             .q = 2.0});
}

// One high note is answered at 0.35 s by two lower ones sounding together. Those end at 1.95 s,
// close to the clip's limit of 2.0 s.
void BuildNight(Track& track, Noise&, int) {
    const std::vector<Partial> soft{{1.0, 1.0}, {2.0, 0.25}, {3.01, 0.08}};
    AddTone(track, {.length = 1.6,
                    .frequency = MidiToHz(81),
                    .level = 0.7,
                    .attack = 0.004,
                    .decay = 0.6,
                    .release = 0.4,
                    .partials = soft});
    AddTone(track, {.start = 0.35,
                    .length = 1.6,
                    .frequency = MidiToHz(76),
                    .level = 0.6,
                    .attack = 0.004,
                    .decay = 0.7,
                    .release = 0.5,
                    .partials = soft});
    AddTone(track, {.start = 0.35,
                    .length = 1.6,
                    .frequency = MidiToHz(69),
                    .level = 0.3,
                    .attack = 0.01,
                    .decay = 0.8,
                    .release = 0.5});
}

// Both parts are over after 40 ms, which leaves 20 ms of silence in the 0.06 s clip.
void BuildButton(Track& track, Noise& noise, int) {
    AddTone(track, {.length = 0.04,
                    .frequency = 1500,
                    .glideTo = 1200,
                    .attack = 0.0005,
                    .decay = 0.01,
                    .release = 0.01});
    AddHiss(track, noise,
            {.length = 0.008,
             .level = 0.8,
             .attack = 0.0003,
             .decay = 0.002,
             .fromHz = 4000,
             .toHz = 4000,
             .filter = Filter::kHighPass});
}

// The duration has to reach the end of the builder's last sound, because the track discards
// anything later. The peak alone decides how loud the clip comes out, whatever levels the builder
// uses.
struct Recipe {
    const char* name;
    double seconds;
    double peak;  // fraction of full scale
    void (*build)(Track&, Noise&, int variant);
    int variant;
};

constexpr double kKeySeconds = 0.16;
constexpr double kKeyPeak = 0.45;

// The order here is the order in which ClipNames lists the clips. A name also seeds the noise, so
// renaming a clip that uses noise changes how it sounds. The key variants share one length and one
// peak, so they differ in character but not in peak level.
const std::vector<Recipe>& Recipes() {
    static const std::vector<Recipe> recipes{
        {"key0", kKeySeconds, kKeyPeak, BuildKey, 0},
        {"key1", kKeySeconds, kKeyPeak, BuildKey, 1},
        {"key2", kKeySeconds, kKeyPeak, BuildKey, 2},
        {"key3", kKeySeconds, kKeyPeak, BuildKey, 3},
        {"key4", kKeySeconds, kKeyPeak, BuildKey, 4},
        {"key5", kKeySeconds, kKeyPeak, BuildKey, 5},
        {"key6", kKeySeconds, kKeyPeak, BuildKey, 6},
        {"key7", kKeySeconds, kKeyPeak, BuildKey, 7},
        {"coin", 0.55, 0.55, BuildCoin, 0},
        {"buy", 0.8, 0.55, BuildBuy, 0},
        {"levelup", 1.1, 0.6, BuildLevelUp, 0},
        {"fail", 0.9, 0.45, BuildFail, 0},
        {"win", 1.6, 0.6, BuildWin, 0},
        {"pop", 0.12, 0.5, BuildPop, 0},
        {"bird", 0.55, 0.45, BuildBird, 0},
        {"whoosh", 0.72, 0.5, BuildWhoosh, 0},
        {"night", 2.0, 0.5, BuildNight, 0},
        {"button", 0.06, 0.4, BuildButton, 0},
    };
    return recipes;
}

// Music: 80 beats per minute, one chord per 3-second bar, eight bars.
constexpr double kBeat = 0.75;
constexpr double kBar = 4 * kBeat;
constexpr int kBars = 8;

struct Chord {
    int bass;                // MIDI note
    std::array<int, 4> pad;  // MIDI notes, low to high; the arpeggio plays them an octave up
};

// Cmaj7, Am7, Fmaj7, Gadd9, Em7, Am7, Dm7, Gsus: closes back onto the first chord when it loops.
constexpr std::array<Chord, kBars> kProgression{{{48, {60, 64, 67, 71}},
                                                 {45, {57, 60, 64, 67}},
                                                 {41, {53, 57, 60, 64}},
                                                 {43, {55, 59, 62, 69}},
                                                 {40, {55, 59, 62, 64}},
                                                 {45, {55, 60, 64, 67}},
                                                 {50, {53, 57, 60, 62}},
                                                 {43, {53, 55, 60, 62}}}};

// Which chord note each eighth of a bar plays; -1 rests.
constexpr std::array<int, 8> kArpeggio{0, 1, 2, 3, 1, 2, 3, 2};
// Entries index the four pad notes, so they must stay within 0 to 3 or be -1. The two rests at the
// end leave the last quarter of the bar without a new note.
constexpr std::array<int, 8> kArpeggioBreath{0, 1, 2, 3, 2, 1, -1, -1};

}  // namespace

std::vector<std::string> SoundSynth::ClipNames() {
    std::vector<std::string> names;
    for (const Recipe& recipe : Recipes()) names.emplace_back(recipe.name);
    return names;
}

// These are the three longest recipes, at 1.6, 2.0 and 1.1 s. The list is written out by hand, so
// each name must match a recipe or Render returns nothing for it.
std::vector<std::string> SoundSynth::SlowClipNames() {
    return {"win", "night", "levelup"};
}

// Each call builds its own track and generator, so renders do not influence one another. An
// unknown name gives an empty vector, which the mixer's Start accepts without taking a voice.
std::vector<int16_t> SoundSynth::Render(const std::string& name) {
    for (const Recipe& recipe : Recipes()) {
        if (name != recipe.name) continue;
        Track track(recipe.seconds, false);
        Noise noise(SeedFor(name));
        recipe.build(track, noise, recipe.variant);
        return track.Finish(recipe.peak);
    }
    return {};
}

// A null pointer means the render cannot be cancelled. The flag is read once per bar, so a request
// takes effect only when the current bar is done, and the result is then empty rather than a
// partial loop. Relaxed ordering is enough because the flag guards no other data.
std::vector<int16_t> SoundSynth::RenderMusic(const std::atomic<bool>* stop) {
    Track track(kBar * kBars, true);
    auto stopped = [stop] { return stop && stop->load(std::memory_order_relaxed); };
    const std::vector<Partial> padVoice{{1.0, 1.0}, {2.0, 0.08}};
    const std::vector<Partial> pluck{{1.0, 1.0}, {2.0, 0.18}, {3.0, 0.05}};
    for (int bar = 0; bar < kBars; ++bar) {
        if (stopped()) return {};
        const Chord& chord = kProgression[static_cast<std::size_t>(bar)];
        const double barStart = kBar * bar;

        // Pad: each chord note twice, detuned by a few cents and spread apart, ringing into the next bar.
        for (std::size_t i = 0; i < chord.pad.size(); ++i) {
            // The two copies sit 3 cents below and above the note and half way to the left and
            // right. Around note 60 they differ by about 0.9 Hz, which gives a slow movement
            // between the sides.
            for (double detune : {-1.0, 1.0}) {
                // The pad lasts 3.6 s and starts fading at 2.7 s, so it overlaps the next chord's
                // 0.5 s attack as a crossfade. In the last bar the tail wraps onto the first
                // chord.
                AddTone(track, {.start = barStart,
                                .length = kBar + 0.6,
                                .frequency = MidiToHz(chord.pad[i]) * std::pow(2.0, detune * 3.0 / 1200.0),
                                .level = 0.06,
                                .attack = 0.5,
                                .release = 0.9,
                                .pan = detune * 0.5,
                                .partials = padVoice});
            }
        }

        // Bass on the first and third beat.
        for (double beat : {0.0, 2.0}) {
            // The notes start 1.5 s apart and last 1.4 s, so one bass note has ended before the
            // next begins, even across a chord change.
            AddTone(track, {.start = barStart + beat * kBeat,
                            .length = 1.4,
                            .frequency = MidiToHz(chord.bass),
                            .level = 0.3,
                            .attack = 0.015,
                            .decay = 0.6,
                            .release = 0.25,
                            .partials = {{1.0, 1.0}, {2.0, 0.25}}});
        }

        // Arpeggio in eighths; every second bar takes a breath at its end.
        const auto& pattern = bar % 2 == 1 ? kArpeggioBreath : kArpeggio;
        for (std::size_t step = 0; step < pattern.size(); ++step) {
            // Rests must be skipped before the lookup, since -1 cast to an unsigned index would
            // point far outside the chord.
            if (pattern[step] < 0) continue;
            int note = chord.pad[static_cast<std::size_t>(pattern[step])] + 12;
            // Steps are 0.375 s apart while notes ring for 0.9 s, so neighbours overlap and
            // alternate between left and right. The first step of the bar is louder to mark the
            // beat. A note on the last step starts at 2.625 s and rings 0.525 s into the next bar.
            AddTone(track, {.start = barStart + static_cast<double>(step) * kBeat / 2.0,
                            .length = 0.9,
                            .frequency = MidiToHz(note),
                            .level = step == 0 ? 0.24 : 0.18,
                            .attack = 0.006,
                            .decay = 0.35,
                            .release = 0.3,
                            .pan = step % 2 == 0 ? -0.3 : 0.3,
                            .partials = pluck});
        }
    }
    // The peak lies below those of the clips, which range from 0.4 to 0.6. Scaling waits until all
    // bars are in, because the wrapped tails also add to the loudest sample.
    return track.Finish(0.35);
}

}  // namespace app
