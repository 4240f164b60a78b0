#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Scene.h"
#include "platform/Text.h"

// On the central object: every press that no open panel blocks (and while the click bot is not built)
// counts a click, may tell a click joke, plays a key sound and an effect at the press point, and adds the
// click gain to attention; by chance it also pays a cash bonus within the daily limit, a
// one-and-a-half-times special gain, observers on the 50th, 100th and 150th click, and a falling plus
// drop from rank 1 on. What a press pays and counts is ClickRules; this component draws, plays, spawns
// and shows.
class ClickGainHandle : public platform::Component {
  public:
    // Spawned at every counted click, at the press point.
    platform::Template clickEffect;
    // clickUnlockJoke[j]: the click count from which joke j may appear; maxProgress + 1 entries or more.
    std::vector<int32_t> clickUnlockJoke;
    // Number of the last click joke ("ClickJoke" + number).
    int32_t maxProgress = 0;
    // Sound clips: the cash bonus, and one of the eight keys at every counted click.
    std::string coin;
    std::array<std::string, 8> keyboard;
    // Spawned with the cash bonus (at the press point), the special gain (on the main canvas), the
    // observer burst (on the main canvas) and the plus drop (in the world, above the screen).
    platform::Template moneyClickEffect;
    platform::Template specialGain;
    platform::Template velmorObserve;
    platform::Template plusDrop;
    // Optional: spawned on the main canvas at the press point with the attention the press earned as
    // its text ("+12.00"), unless the player chose reduced graphics. Taps in quick succession at about
    // the same place add up in one number instead: a press within kGainJoinSeconds (real time) of the
    // last gain a number took, and within kGainJoinPixels (canvas) of where that number is now, adds
    // its gain to the nearest such number and restarts its FloatingText, so fast tapping (with one
    // thumb or two) shows a few readable numbers rising one after another instead of a smear. The
    // window is about the time a number stays at full strength, so two numbers at one place are at
    // least a line apart.
    platform::Template gainPopup;
    static constexpr double kGainJoinSeconds = 0.45;
    static constexpr float kGainJoinPixels = 150;
    // Where the click jokes appear: a speech bubble beside the phone that presses go through, so the
    // next taps still count, and that hides itself after kJokeSeconds (or at the next joke). Without
    // one the jokes go to the information panel.
    platform::GameObject* jokeBubble = nullptr;
    platform::Text* jokeText = nullptr;
    static constexpr double kJokeSeconds = 8;

    void OnPress() override;

  private:
    void ShowJoke(const std::string& text);
    int jokesShown_ = 0;  // the bubble hides when the last joke shown has had its time
    // Where the press landed, in world units.
    platform::Vec2 PressPoint() const;
    void Spawn(const platform::Template& recipe, platform::Vec3 at, bool onCanvas);
    void ShowGain(platform::Vec3 at, double gain);
    // The gain numbers that may still take a tap's gain: the object, the sum it shows, and when (real
    // time) it last took a gain.
    struct ShownGain {
        uint64_t object = 0;
        double sum = 0;
        double at = 0;
    };
    std::vector<ShownGain> joinable_;
};
