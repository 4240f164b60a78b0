/*
 * Prepares recipes for the visitors and plus drops and hands them to the components that will use
 * them. Read checks the content once and returns Templates, functions that dress up an object
 * given to them later. Build gives the drop recipe to the click handler and the visitor recipes to
 * Unlocks, so both components must exist before it runs. The recipes hold their settings by value,
 * because they run after Read's local variables are gone.
 */
#include "scene/VisitorsSetup.h"

#include <string>

#include "economy/ClickGainHandle.h"
#include "events/Bird.h"
#include "events/Cosmonaut.h"
#include "events/KeepClear.h"
#include "events/MonsterText.h"
#include "events/PlusDrop.h"
#include "platform/Collider2D.h"
#include "platform/ParticleSystem.h"
#include "platform/Rigidbody2D.h"
#include "platform/SpriteRenderer.h"
#include "progression/Unlocks.h"
#include "shell/AutomaticDestroyParticle.h"
#include "shell/DestroyObject.h"

using namespace platform;

namespace {

// A pressable world picture in front of the central object.
void Sprite(GameObject& o, const std::string& name, const std::string& picture, float size) {
    o.name = name;
    o.transform.position.z = VisitorsSetup::kDepth;
    auto& sprite = o.AddComponent<SpriteRenderer>();
    sprite.picture = picture;
    sprite.size = {size, size};
    sprite.sortingOrder = 5;
    // The press radius stays just inside the picture: size 2 gives 0.9, against a half width of 1.
    o.AddComponent<Collider2D>().radius = size * 0.45f;
}

// A short burst of one picture, removed once it has played.
Template Burst(const std::string& name, const std::string& picture, int count) {
    // Captured by copy, since the returned function outlives this call and may run many times.
    return [name, picture, count](GameObject& o) {
        o.name = name;
        o.transform.position.z = VisitorsSetup::kDepth;
        auto& particle = o.AddComponent<ParticleSystem>();
        particle.picture = picture;
        particle.count = count;
        particle.duration = 0.9f;
        // The component watches the particle system on its own object, so the pointer can't
        // outlast what it points to.
        o.AddComponent<AutomaticDestroyParticle>().particle = &particle;
    };
}

void Positive(ContentReader& content, const std::string& where, float seconds) {
    // The negated comparison also reports NaN, which seconds <= 0 would miss.
    if (!(seconds > 0)) content.AddProblem(where, "must be a number of seconds above 0");
}

// Birds and cosmonauts leave only when pressed; a timed removal takes the ones that flew off unpressed.
float ReadLeaveAfter(ContentReader& content, const std::string& object) {
    // Starts at 0 so that a value the read leaves untouched fails the check below.
    float seconds = 0;
    content.Component(object, "DestroyObject").Read("destroyTime", seconds);
    Positive(content, object + ".DestroyObject.destroyTime", seconds);
    return seconds;
}

void LeaveAfter(GameObject& o, float seconds) {
    o.AddComponent<DestroyObject>().destroyTime = seconds;
}

// Shared recipe for visitors that show a message when pressed. Content is read and checked here,
// once, not on each spawn; a problem is reported but a recipe is still returned, so reading
// carries on to the next visitor.
Template Creature(ContentReader& content, const std::string& object, const std::string& picture, float size) {
    float destroyTime = 0;
    std::string key;
    content.Component(object, "MonsterText").Read("destroyTime", destroyTime).Read("key", key);
    Positive(content, object + ".MonsterText.destroyTime", destroyTime);
    if (key.empty()) content.AddProblem(object + ".MonsterText.key", "must name the text shown when pressed");
    return [object, picture, size, destroyTime, key](GameObject& o) {
        Sprite(o, object, picture, size);
        auto& message = o.AddComponent<MonsterText>();
        message.destroyTime = destroyTime;
        message.key = key;
    };
}

// Keeps a recipe that was assigned earlier; an empty function tests as false and is the only case
// that gets filled.
void SetIfEmpty(Template& target, const Template& recipe) {
    if (!target) target = recipe;
}

}  // namespace

// Every creature is read even after a problem, so a single pass reports the mistakes of all of
// them.
VisitorsSetup::Templates VisitorsSetup::Read(ContentReader& content) {
    Templates t;

    std::string birdClick;
    content.Component("Bird", "Bird").Read("click", birdClick);
    const float birdLeaves = ReadLeaveAfter(content, "Bird");
    // A recipe inside a recipe: the bird carries its own copy of the feather burst, to be used on
    // another object later.
    const Template feathers = Burst("BirdFeathers", "fxFeather", 10);
    t.bird = [birdClick, birdLeaves, feathers](GameObject& o) {
        Sprite(o, "Bird", "bird", 1.3f);
        auto& bird = o.AddComponent<Bird>();
        bird.click = birdClick;
        bird.particle = feathers;
        LeaveAfter(o, birdLeaves);
    };

    const float cosmonautLeaves = ReadLeaveAfter(content, "Cosmonaut");
    t.cosmonaut = [cosmonautLeaves](GameObject& o) {
        Sprite(o, "Cosmonaut", "cosmonaut", 1.6f);
        o.AddComponent<Cosmonaut>();
        LeaveAfter(o, cosmonautLeaves);
    };

    t.skeleton = Creature(content, "Skeleton", "skeleton", 2.2f);
    t.troll = Creature(content, "Troll", "troll", 2.0f);
    t.orange = Creature(content, "Orange", "orange", 1.7f);
    t.satan = Creature(content, "Satan", "satan", 1.7f);
    t.onion = Creature(content, "Onion", "onion", 1.7f);
    t.donut = Creature(content, "Donut", "donut", 1.7f);

    std::string pick, spawn;
    content.Component("PlusDrop", "PlusDrop").Read("pick", pick).Read("spawn", spawn);
    // Drops that nobody catches fall off the screen; they are removed after a while.
    float dropLeaves = 0;
    content.Component("PlusDrop", "DestroyObject").Read("destroyTime", dropLeaves);
    Positive(content, "PlusDrop.DestroyObject.destroyTime", dropLeaves);
    const Template sparkle = Burst("PlusPick", "fxPlus", 8);
    t.plusDrop = [pick, spawn, dropLeaves, sparkle](GameObject& o) {
        Sprite(o, "PlusDrop", "plusDrop", 0.9f);
        auto& body = o.AddComponent<Rigidbody2D>();
        body.gravityScale = PlusDrop::kFallingGravity;
        auto& drop = o.AddComponent<PlusDrop>();
        drop.pick = pick;
        drop.spawn = spawn;
        // The drop and its body sit on the same object. The reference stays usable while further
        // components are added, as the recipe relies on for the pointer it stores.
        drop.plus = &body;
        drop.pickEffect = sparkle;
        LeaveAfter(o, dropLeaves);
    };
    return t;
}

void VisitorsSetup::Build(SceneContext& context) {
    const Templates t = Read(context.content);

    auto clickObject = context.objects.find("ClickObject");
    // The lookup can fail in three ways: no entry, an entry holding null, or an object without the
    // handler. All end as nullptr and are reported below as one problem.
    ClickGainHandle* click = clickObject != context.objects.end() && clickObject->second
                                 ? clickObject->second->GetComponent<ClickGainHandle>()
                                 : nullptr;
    if (click) {
        // Assigned outright, replacing any recipe already there, unlike the visitors below, which
        // go through SetIfEmpty.
        click->plusDrop = t.plusDrop;
    } else {
        context.content.AddProblem("PlusDrop", "no click handler on ClickObject to spawn the plus drops");
    }

    // The visitors that arrive and stay sit beside the phone, never on it (the fliers cross the screen
    // and are meant to be caught on the way).
    GameObject* phone = clickObject != context.objects.end() ? clickObject->second : nullptr;
    // Wraps a recipe in another that runs it first and then adds KeepClear to the finished object.
    // The phone is captured as a plain pointer, so it must still exist whenever a visitor is
    // spawned.
    auto besidePhone = [phone](const Template& recipe) -> Template {
        return [recipe, phone](GameObject& o) {
            recipe(o);
            o.AddComponent<KeepClear>().target = phone;
        };
    };
    // If the game object has no Unlocks, the visitor recipes are dropped without a reported
    // problem.
    if (auto* unlocks = context.game.GetComponent<Unlocks>()) {
        SetIfEmpty(unlocks->bird, t.bird);
        SetIfEmpty(unlocks->cosmonaut, t.cosmonaut);
        SetIfEmpty(unlocks->skieletion, besidePhone(t.skeleton));
        SetIfEmpty(unlocks->troll, besidePhone(t.troll));
        SetIfEmpty(unlocks->orange, besidePhone(t.orange));
        SetIfEmpty(unlocks->satan, besidePhone(t.satan));
        SetIfEmpty(unlocks->onion, besidePhone(t.onion));
        SetIfEmpty(unlocks->donut, besidePhone(t.donut));
    }
}
