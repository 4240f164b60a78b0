/*
 * Derives an effect's progress from its start in game time, so no counter is advanced per frame.
 */
#include "platform/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"

namespace platform {

void ParticleSystem::Play() {
    playing_ = true;
    startedAt_ = engine().time().time;
}

double ParticleSystem::elapsed() const {
    return playing_ ? engine().time().time - startedAt_ : 0;
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play();
}

void ParticleSystem::Update() {
    // A looping effect keeps playing, its elapsed time growing past duration.
    if (playing_ && !loop && elapsed() >= duration) playing_ = false;
}

}  // namespace platform
