/*
 * Schedules the removal once, at start, so a duration changed later has no effect on it.
 */
#include "shell/AutomaticDestroyParticle.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"

void AutomaticDestroyParticle::Start() {
    if (!particle) particle = gameObject().GetComponentInChildren<platform::ParticleSystem>();
    scene().Destroy(gameObject(), particle ? particle->duration : 0.0);
}
