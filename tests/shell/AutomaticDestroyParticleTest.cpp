/*
 * Checks that an effect object is removed once its particle system's duration has passed. The
 * component may be given the particle system or find it on its own object or on a child. Each case
 * starts a fresh game and looks for the object just before and just after the end.
 */
#include <gtest/gtest.h>

#include "platform/ParticleSystem.h"
#include "shell/AutomaticDestroyParticle.h"
#include "state/StateFixture.h"

using AutomaticDestroyParticleTest = StateFixture;

TEST_F(AutomaticDestroyParticleTest, RemovesTheEffectWhenItsDurationIsOver) {
    struct Case {
        const char* what;
        bool setParticle;
        bool particleOnChild;
    };
    for (Case c : {Case{"particle set", true, false}, Case{"particle on its object", false, false},
                   Case{"particle below its object", false, true}}) {
        StartGame();
        platform::GameObject& effect = driver->scene().CreateObject("Effect");
        platform::GameObject& holder = c.particleOnChild ? effect.AddChild("Sparks") : effect;
        auto& particle = holder.AddComponent<platform::ParticleSystem>();
        particle.duration = 1.5f;
        auto& removal = effect.AddComponent<AutomaticDestroyParticle>();
        if (c.setParticle) removal.particle = &particle;
        // With a duration of 1.5 s the effect must still exist at 1.4 s and be gone at 1.6 s.
        driver->Advance(1.4);
        EXPECT_NE(driver->FindActive("Effect"), nullptr) << c.what;
        driver->Advance(0.2);
        EXPECT_EQ(driver->FindActive("Effect"), nullptr) << c.what;
        driver.reset();
    }
}

TEST_F(AutomaticDestroyParticleTest, AnObjectWithoutAnEffectDoesNotLinger) {
    StartGame();
    driver->scene().CreateObject("Empty").AddComponent<AutomaticDestroyParticle>();
    // With no particle system there is no duration to wait for, so one frame is enough.
    driver->RunFrames(1);
    EXPECT_EQ(driver->FindActive("Empty"), nullptr);
}
