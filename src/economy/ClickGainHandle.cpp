/*
 * Turns a press on the object into sound, effects and text once ClickRules has changed the record.
 * OnPress makes the random draws, hands them to ClickRules::Press, and works from the returned
 * Click, so the amounts shown are the amounts already paid. The gain goes to ShowGain, which adds
 * it to a recent number nearby or spawns a new one; a due joke goes to ShowJoke, which uses the
 * bubble or else the information panel. Both helpers keep state between presses: joinable_ for the
 * numbers still open to more gains, jokesShown_ for the bubble's timers.
 */
#include "economy/ClickGainHandle.h"

#include "economy/ClickRules.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "shell/FloatingText.h"
#include "shell/GameManagear.h"
#include "shell/Messages.h"
#include "state/PlayerStats.h"

using namespace platform;

void ClickGainHandle::OnPress() {
    if (GameManagear::Instance && GameManagear::Instance->guiActivated != 0) return;
    if (!PlayerStats::Instance) return;
    PlayerStatsInstance& s = *PlayerStats::Instance;
    // While the click bot works, the one-second tick pays for clicks and presses do nothing.
    if (!ClickRules::PressesCount(s)) return;

    Random& random = engine().random();
    // The upper bound is excluded, so the key runs from 0 to 7 and fits the eight entries of
    // keyboard.
    const int key = random.Range(0, 8);
    ClickRules::Draws draws;
    draws.cash = random.Range(0, ClickRules::kCashDrawEnd);
    draws.special = random.Range(0, ClickRules::kSpecialDrawEnd);
    // From here on the press is paid and counted; everything below only shows the result, so a
    // missing template or text costs the player nothing.
    const ClickRules::Click click = ClickRules::Press(s, {clickUnlockJoke, maxProgress}, draws);
    if (click.joke >= 0) ShowJoke(GameManagear::TranslateText("ClickJoke" + std::to_string(click.joke)));

    const Vec3 here = gameObject().WorldPosition();
    const float volume = s.sfxVolume;
    engine().PlayClipAtPoint(keyboard[static_cast<size_t>(key)], here, volume);
    const Vec2 press = PressPoint();
    const Vec3 at{press.x, press.y, 0};
    Spawn(clickEffect, at, false);
    if (click.cashBonus) {
        engine().PlayClipAtPoint(coin, here, volume);
        Spawn(moneyClickEffect, at, false);
    }
    if (click.special) Spawn(specialGain, at, true);
    ShowGain(at, click.attention);

    if (click.observers) {
        // Five observers at whole-number places: with the upper bounds excluded, x runs from -6 to
        // 5 and y from -3 to 2.
        for (int i = 0; i < 5; ++i) {
            const int x = random.Range(-6, 6);
            const int y = random.Range(-3, 3);
            Spawn(velmorObserve, {static_cast<float>(x), static_cast<float>(y), 0}, true);
        }
    }

    // The plus drop falls in from above the screen.
    if (ClickRules::DropFalls(*PlayerStats::Instance, random.Range(0, ClickRules::kDropDrawEnd))) {
        const int x = random.Range(-3, 3);
        if (plusDrop) {
            // The drop keeps the depth its template gives it.
            float templateZ = 0;
            // Instantiate is given a depth of 0, so the wrapper notes the depth plusDrop has just
            // set and it is put back afterwards. The locals are captured by reference, which holds
            // only because the recipe has run by the time Instantiate returns.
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
    // Each timer remembers the number of its own joke. With jokes at 0 and 5 seconds, the first
    // timer fires at 8, finds the count at 2 and leaves the bubble open; the second hides it at
    // 13.
    const int shown = ++jokesShown_;
    Invoke(
        [this, shown] {
            if (shown == jokesShown_ && jokeBubble) jokeBubble->SetActive(false);
        },
        kJokeSeconds);
}

Vec2 ClickGainHandle::PressPoint() const {
    // Where the finger landed; a press without a position (a scripted one) counts at the centre.
    if (const auto& point = scene().currentPressPoint()) return *point;
    Vec3 at = gameObject().WorldPosition();
    return {at.x, at.y};
}

// Needs PlayerStats::Instance, which OnPress has checked before calling.
void ClickGainHandle::ShowGain(Vec3 at, double gain) {
    if (!gainPopup || PlayerStats::Instance->lowerSettings) return;
    const double now = engine().time().unscaledTime;
    // Must run before the search below: it drops entries whose object is gone, which is why the
    // loop can use the result of FindById without a null check.
    std::erase_if(joinable_, [&](const ShownGain& shown) {
        return now - shown.at > kGainJoinSeconds || !scene().FindById(shown.object);
    });
    // The nearest number within reach of the press, compared in the numbers' own units: canvas pixels
    // from the main canvas's centre.
    ShownGain* join = nullptr;
    GameObject* popup = nullptr;
    if (GameObject* canvas = scene().mainCanvas) {
        const Vec3 origin = canvas->WorldPosition();
        const float x = (at.x - origin.x) * kCanvasPixelsPerUnit,
                    y = (at.y - origin.y) * kCanvasPixelsPerUnit;
        // Squared distances spare a square root. The limit starts at 150 × 150 = 22500 and shrinks
        // with each match: a number 100 pixels away lowers it to 10000, and one 60 away then still
        // wins with 3600.
        float nearest = kGainJoinPixels * kGainJoinPixels;
        for (ShownGain& shown : joinable_) {
            GameObject* object = scene().FindById(shown.object);
            if (object->parent() != canvas) continue;
            const float dx = x - object->transform.position.x, dy = y - object->transform.position.y;
            if (dx * dx + dy * dy > nearest) continue;
            nearest = dx * dx + dy * dy;
            join = &shown;
            popup = object;
        }
    }
    if (join) {
        join->sum += gain;
        // Renews the joining time, so taps 0.3 seconds apart can keep feeding one number well past
        // 0.45 seconds in all.
        join->at = now;
        if (auto* floating = popup->GetComponent<FloatingText>()) floating->Restart();
    } else {
        popup = &scene().Instantiate(gainPopup, at, nullptr, true);
        // The pointer into the vector stays valid because nothing is added or erased before its
        // sum is read below.
        join = &joinable_.emplace_back(ShownGain{popup->id(), gain, now});
    }
    if (auto* text = popup->GetComponentInChildren<Text>())
        text->text = "+" + GameManagear::FormatNumber(join->sum, true);
}

void ClickGainHandle::Spawn(const Template& recipe, Vec3 at, bool onCanvas) {
    if (recipe) scene().Instantiate(recipe, at, nullptr, onCanvas);
}
