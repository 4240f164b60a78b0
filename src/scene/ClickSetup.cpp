#include "scene/ClickSetup.h"

#include <algorithm>

#include "economy/ClickGainHandle.h"
#include "platform/Image.h"
#include "platform/ParticleSystem.h"
#include "platform/Text.h"
#include "scene/ContentChecks.h"
#include "scene/UiFactory.h"
#include "shell/AutomaticDestroyParticle.h"
#include "shell/DestroyObject.h"
#include "shell/Fade.h"
#include "shell/FloatingText.h"

using namespace platform;

namespace {

// Sparks of a picture that fly out and fade, after which the object removes itself.
ParticleSystem& Sparks(GameObject& o, const std::string& picture, int count, float duration, Color color) {
    auto& particle = o.AddComponent<ParticleSystem>();
    particle.picture = picture;
    particle.count = count;
    particle.duration = duration;
    particle.startColor = color;
    o.AddComponent<AutomaticDestroyParticle>().particle = &particle;
    return particle;
}

// A picture on the canvas that never takes a press meant for what lies behind it.
void CanvasPicture(GameObject& o, const std::string& picture, Vec2 size) {
    o.transform.size = size;
    auto& image = o.AddComponent<Image>();
    image.picture = picture;
    image.raycastTarget = false;
}

void ClickEffect(GameObject& o) {
    o.name = "ClickEffect";
    Sparks(o, "fxSpark", 8, 0.45f, Color::Bytes(255, 244, 224));
}

void MoneyClickEffect(GameObject& o) {
    o.name = "MoneyClickEffect";
    Sparks(o, "fxCoin", 6, 0.9f, Color{});
}

void SpecialGainEffect(GameObject& o) {
    o.name = "SpecialGainEffect";
    CanvasPicture(o, "fxBurst", {190, 190});
    Sparks(o, "fxStar", 10, 1.0f, Color::Bytes(255, 211, 92));
}

// The attention a tap earned, floating up from the finger.
void GainPopup(GameObject& o) {
    o.name = "GainPopup";
    o.transform.size = {420, 80};
    Text& text = o.AddComponent<Text>();
    text.fontSize = 52;
    text.bold = true;
    text.color = Color::Bytes(255, 255, 255);
    text.outlineWidth = 4;  // reads over a pale sky as over the phone
    o.AddComponent<FloatingText>();
}

void Observer(GameObject& o) {
    o.name = "Observer";
    CanvasPicture(o, "observer", {150, 150});
    o.AddComponent<Fade>().nameFade = "image";
    auto& removal = o.AddComponent<DestroyObject>();
    removal.destroyTime = 6;
}

}  // namespace

void ClickSetup::Build(SceneContext& context) {
    auto found = context.objects.find("ClickObject");
    if (found == context.objects.end() || !found->second) {
        context.content.AddProblem("ClickObject",
                                   "the main screen has no central object to put the clicks on");
        return;
    }
    auto& handle = found->second->AddComponent<ClickGainHandle>();
    auto fields = context.content.Component("ClickObject", "ClickGainHandle");
    fields.Read("maxProgress", handle.maxProgress);
    ContentChecks::AtLeast(context.content, "ClickObject.ClickGainHandle.maxProgress", handle.maxProgress, 0);
    fields.ReadAtLeast("clickUnlockJoke", handle.clickUnlockJoke,
                       static_cast<size_t>(std::max(0, handle.maxProgress) + 1));

    for (size_t k = 0; k < handle.keyboard.size(); ++k) handle.keyboard[k] = "key" + std::to_string(k);
    handle.coin = "coin";
    handle.clickEffect = ClickEffect;
    handle.moneyClickEffect = MoneyClickEffect;
    handle.specialGain = SpecialGainEffect;
    handle.velmorObserve = Observer;

    // The click jokes' bubble, to the right of the phone and clear of the labels of the event column at
    // the right edge; it takes no presses.
    Image& bubble =
        UiFactory::Picture(context.canvas, "ClickJokeBubble", {500, 150}, {520, 250}, "", {1, 1, 1, 0.93f});
    bubble.cornerRadius = 36;
    Text& joke = UiFactory::Label(bubble.gameObject(), "ClickJokeText", {0, 0}, {476, 220}, 30, "",
                                  TextAnchor::MiddleCenter);
    joke.raycastTarget = false;
    bubble.gameObject().SetActive(false);
    handle.jokeBubble = &bubble.gameObject();
    handle.jokeText = &joke;
    context.objects["ClickJokeBubble"] = &bubble.gameObject();
    handle.gainPopup = GainPopup;
}
