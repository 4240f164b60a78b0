/*
 * Brings visitors into the scene when the record and the local time meet their conditions. Repeats
 * are prevented in two places: the creatures' flags are in the player record, while the troll's
 * flag is in this object and starts afresh with it. Every arrival goes through Spawn.
 */
#include "progression/Visitors.h"

#include "platform/GameObject.h"

using namespace platform;

namespace {

// Where they appear, in world units.
constexpr Vec2 kCreatureSpot{-0.14f, 0.17f};
constexpr Vec2 kCosmonautSpot{10.45f, 3.0f};
constexpr Vec2 kSkeletonSpot{7.58f, 0.59f};
constexpr Vec2 kBirdSpot{11.8f, 2.57f};
constexpr Vec2 kTrollSpot{0.35f, 0.35f};

void SpawnCreatures(Scene& scene, PlayerStatsInstance& s, const Visitors::Cast& cast) {
    struct Creature {
        bool due;
        const Template& recipe;
        bool& shown;
    };
    // Several can be due at one start: 12,000 cash and 2,000,000 attention bring the first three,
    // all at the same spot.
    const Creature creatures[] = {
        {s.actualCash >= 5000, cast.orange, s.showedOrange},
        {s.actualCash >= 10000, cast.satan, s.showedSatan},
        {s.actualAttention >= 1000000, cast.onion, s.showedOnion},
        {s.actualAttention >= 100000000, cast.donut, s.showedDonut},
    };
    for (const Creature& c : creatures) {
        if (!c.due || c.shown) continue;
        Visitors::Spawn(scene, c.recipe, kCreatureSpot);
        // The loop variable is const, but this member is a reference, so the write reaches the
        // player record.
        c.shown = true;
    }
}

}  // namespace

void Visitors::ComeAtStart(Scene& scene, Random& random, PlayerStatsInstance& record, const Cast& cast,
                           const LocalDateTime& now, int maxBird) {
    SpawnCreatures(scene, record, cast);
    if (random.Range(0, 25) == 10) {
        if (now.hour < 6)
            Spawn(scene, cast.cosmonaut, kCosmonautSpot);
        else
            Spawn(scene, cast.skieletion, kSkeletonSpot);
    }
    if (record.actualBirdDay != now.day && record.birdJoke <= maxBird && (now.hour == 6 || now.hour == 7))
        Spawn(scene, cast.bird, kBirdSpot);
}

void Visitors::ComeEachFrame(Scene& scene, const Cast& cast, const LocalDateTime& now) {
    if (now.hour != 6 || now.minute != 0 || spawnedTroll) return;
    spawnedTroll = true;
    Spawn(scene, cast.troll, kTrollSpot);
}

void Visitors::Spawn(Scene& scene, const Template& recipe, Vec2 at) {
    if (!recipe) return;
    float z = 0;
    // The position passed in has z 0, so the template's own z is noted while the recipe runs and
    // put back afterwards.
    GameObject& copy = scene.Instantiate(
        [&](GameObject& o) {
            recipe(o);
            z = o.transform.position.z;
        },
        {at.x, at.y, 0});
    copy.transform.position.z = z;
    copy.transform.rotation = 0;
}
