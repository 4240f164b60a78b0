#pragma once

#include "platform/Clock.h"
#include "platform/Math.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "state/PlayerStatsInstance.h"

// Who comes onto the screen, when and where: at start the one-off creatures (each once per game, when
// the player first has the cash or attention for it), a 1-in-25 visitor (the cosmonaut before 06:00,
// the skeleton from then on) and, in the morning while jokes remain, the bird; at 06:00 the troll, once
// per launch. Each comes as a copy of its template, at its place with the template's own z and no
// rotation.
class Visitors {
  public:
    // The templates, which the scene sets on Unlocks.
    struct Cast {
        const platform::Template& bird;
        const platform::Template& cosmonaut;
        const platform::Template& donut;
        const platform::Template& onion;
        const platform::Template& orange;
        const platform::Template& satan;
        const platform::Template& skieletion;
        const platform::Template& troll;
    };

    // The start's arrivals; the bird comes while birdJoke is at most maxBird.
    static void ComeAtStart(platform::Scene& scene, platform::Random& random, PlayerStatsInstance& record,
                            const Cast& cast, const platform::LocalDateTime& now, int maxBird);
    // Every frame with no panel open: the troll at 06:00, once per launch.
    void ComeEachFrame(platform::Scene& scene, const Cast& cast, const platform::LocalDateTime& now);

    // A copy of a template at (x, y) with the template's own z and no rotation; nothing for an empty one.
    static void Spawn(platform::Scene& scene, const platform::Template& recipe, platform::Vec2 at);

  private:
    bool spawnedTroll = false;  // the troll came during this launch
};
