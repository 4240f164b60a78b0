/*
 * Turns one press into all its rewards and effects. OnPress leaves early when a panel is open, no
 * record is loaded or the click bot runs; otherwise it raises the click counter, lets
 * TellClickJoke compare the new count with the joke thresholds, and then makes separate random
 * draws for the cash bonus, the special gain and the plus drop. Amounts go straight into the
 * shared PlayerStats record, while Spawn and ShowGain put up the visuals. The helpers rely on the
 * record check made in OnPress.
 */
#include "economy/ClickGainHandle.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "shell/GameManagear.h"
#include "shell/Messages.h"
#include "state/PlayerStats.h"
#include "state/RecordRanges.h"

using namespace platform;

void ClickGainHandle::OnPress() {
    if (GameManagear::Instance && GameManagear::Instance->guiActivated != 0) return;
    if (!PlayerStats::Instance) return;
    // While the click bot works, the one-second tick pays for clicks and presses do nothing.
    if (PlayerStats::Instance->studyProgress[9] >= 1) return;

    // Counted before TellClickJoke, so a joke with threshold 100 appears on the 100th press
    // itself.
    PlayerStats::Instance->actualClicks = RecordRanges::AddToCounter(PlayerStats::Instance->actualClicks, 1);
    TellClickJoke();

    Random& random = engine().random();
    const Vec3 here = gameObject().WorldPosition();
    const float volume = PlayerStats::Instance->sfxVolume;
    // The upper bound of the draw is excluded, so the index runs from 0 to 7 and stays inside the
    // eight clips.
    engine().PlayClipAtPoint(keyboard[static_cast<size_t>(random.Range(0, 8))], here, volume);

    const Vec2 press = PressPoint();
    const Vec3 at{press.x, press.y, 0};
    Spawn(clickEffect, at, false);

    // Cash bonus: one press in 25, within the daily limit.
    if (random.Range(0, 25) == 23) {
        PlayerStatsInstance& s = *PlayerStats::Instance;
        // Tested before paying: with study item 5 at level 2 the limit is 500 + 400 = 900, which
        // 36 bonuses of 25 fill exactly, and the 37th is refused.
        if (s.cashEarnedLimit < DailyCashLimit(s.studyProgress[5])) {
            s.actualCash += kCashBonus;
            engine().PlayClipAtPoint(coin, here, volume);
            s.cashEarnedLimit += kCashBonus;
            Spawn(moneyClickEffect, at, false);
        }
    }

    // Attention: one press in 30 is a special gain once the player has a rank.
    {
        PlayerStatsInstance& s = *PlayerStats::Instance;
        const double gain = AttentionPerClick(s);
        // The draw stands before the rank test, so the generator advances on each counted press
        // even below rank 1. A gain of 4 becomes 6 when the special case hits.
        if (random.Range(0, 30) == 23 && s.actualRank >= 1) {
            s.actualAttention += gain * 1.5;
            Spawn(specialGain, at, true);
            ShowGain(at, gain * 1.5);
        } else {
            s.actualAttention += gain;
            ShowGain(at, gain);
        }
    }

    const int32_t clicks = PlayerStats::Instance->actualClicks;
    if (clicks % 50 == 0 && clicks < 200) {
        for (int i = 0; i < 5; ++i) {
            const int x = random.Range(-6, 6);
            const int y = random.Range(-3, 3);
            Spawn(velmorObserve, {static_cast<float>(x), static_cast<float>(y), 0}, true);
        }
    }

    // Plus drop: a chance of 2 in 101, from rank 1 on; it falls in from above the screen.
    if (random.Range(0, 101) <= 1 && PlayerStats::Instance->actualRank >= 1) {
        const int x = random.Range(-3, 3);
        if (plusDrop) {
            // The drop keeps the depth its template gives it.
            float templateZ = 0;
            // Instantiate is given a depth of 0, so this wrapper notes the depth the template set,
            // and it is put back afterwards. It captures templateZ by reference and must run
            // inside Instantiate for the value to be there.
            Template keepDepth = [&](GameObject& o) {
                plusDrop(o);
                templateZ = o.transform.position.z;
            };
            GameObject& drop = scene().Instantiate(keepDepth, {static_cast<float>(x), 9.66f, 0});
            drop.transform.position.z = templateZ;
        }
    }
}

void ClickGainHandle::ShowJoke(const std::string& text) {
    if (!jokeBubble || !jokeText) {
        Messages::Show(text);
        return;
    }
    jokeText->text = text;
    jokeBubble->SetActive(true);
    // The number ties each timer to its own joke. If joke 2 comes 5 seconds after joke 1, the
    // first timer finds 2 instead of 1 and leaves the bubble open for the second one.
    const int shown = ++jokesShown_;
    Invoke(
        [this, shown] {
            if (shown == jokesShown_ && jokeBubble) jokeBubble->SetActive(false);
        },
        kJokeSeconds);
}

// Tells at most one joke per press, the one actualClickJoke points at, and then moves the pointer
// on. If several thresholds have already been passed, the following presses tell the rest one by
// one.
void ClickGainHandle::TellClickJoke() {
    PlayerStatsInstance& s = *PlayerStats::Instance;
    const int32_t j = s.actualClickJoke;
    // The negative test must precede the cast to size_t. Once the pointer passes maxProgress or
    // the end of the thresholds, no more jokes come.
    if (j < 0 || j > maxProgress || static_cast<size_t>(j) >= clickUnlockJoke.size()) return;
    if (s.actualClicks < clickUnlockJoke[static_cast<size_t>(j)]) return;
    ShowJoke(GameManagear::TranslateText("ClickJoke" + std::to_string(j)));
    s.actualClickJoke = RecordRanges::AddToCounter(s.actualClickJoke, 1);
}

Vec2 ClickGainHandle::PressPoint() const {
    // Where the finger landed; a press without a position (a scripted one) counts at the centre.
    if (const auto& point = scene().currentPressPoint()) return *point;
    Vec3 at = gameObject().WorldPosition();
    return {at.x, at.y};
}

void ClickGainHandle::ShowGain(Vec3 at, double gain) {
    // Reads the record without a null check, which holds because OnPress has already returned when
    // there is none.
    if (!gainPopup || PlayerStats::Instance->lowerSettings) return;
    GameObject& popup = scene().Instantiate(gainPopup, at, nullptr, true);
    if (auto* text = popup.GetComponentInChildren<Text>())
        text->text = "+" + GameManagear::FormatNumber(gain, true);
}

void ClickGainHandle::Spawn(const Template& recipe, Vec3 at, bool onCanvas) {
    if (recipe) scene().Instantiate(recipe, at, nullptr, onCanvas);
}
