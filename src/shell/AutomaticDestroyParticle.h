#pragma once

#include "platform/Component.h"
#include "platform/ParticleSystem.h"

// Removes its object once its particle effect has played: the removal is scheduled when the component
// starts, after the effect's duration (game time). Without a particle set it uses the first effect on its
// object or below; an object with no effect at all is removed at the end of its first frame.
class AutomaticDestroyParticle : public platform::Component {
  public:
    platform::ParticleSystem* particle = nullptr;

    void Start() override;
};
