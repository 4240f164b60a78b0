/*
 * Checks timed removal of an object and the option to remove it early when a panel opens. Both
 * tests advance game frames and look the object up by name, so a missing result means it is gone.
 */
#include <gtest/gtest.h>

#include "shell/DestroyObject.h"
#include "state/StateFixture.h"

using DestroyObjectTest = StateFixture;

TEST_F(DestroyObjectTest, RemovesItsObjectAfterTheTimeHasPassed) {
    StartGame();
    platform::GameObject& figure = driver->scene().CreateObject("Figure");
    figure.AddComponent<DestroyObject>().destroyTime = 2;
    driver->Advance(1.9);
    EXPECT_NE(driver->FindActive("Figure"), nullptr);
    driver->Advance(0.2);
    EXPECT_EQ(driver->FindActive("Figure"), nullptr);
}

TEST_F(DestroyObjectTest, AnOpenPanelRemovesItAtOnceOnlyWhenAsked) {
    for (bool destroyOnGuiEnable : {true, false}) {
        StartGame();
        platform::GameObject& figure = driver->scene().CreateObject("Figure");
        auto& removal = figure.AddComponent<DestroyObject>();
        removal.destroyTime = 10;
        removal.destroyOnGuiEnable = destroyOnGuiEnable;
        // The object lives through two frames with no panel open, so its early removal can only
        // come from the panel.
        driver->RunFrames(2);
        settingsPanel->SetActive(true);
        driver->RunFrames(1);
        EXPECT_EQ(driver->FindActive("Figure") == nullptr, destroyOnGuiEnable) << destroyOnGuiEnable;
        settingsPanel->SetActive(false);
        // Without the option, the opened panel must not cancel the ten-second timer.
        driver->Advance(10.1);
        EXPECT_EQ(driver->FindActive("Figure"), nullptr) << "the timed removal still comes";
        driver.reset();
    }
}
