#include <gtest/gtest.h>

#include "platform/Driver.h"
#include "platform/InputField.h"
#include "scene/GameScene.h"
#include "state/PlayerStats.h"
#include "state/SaveCodec.h"

using namespace platform;

// A player with a game elsewhere brings it in from the first screen, before any character exists: the
// imported game takes over, and the character screen, with nothing left to create, goes away.
TEST(CharacterScreenTest, AGameImportedFromTheFirstScreenReplacesTheNewOneAndEndsCharacterCreation) {
    Driver driver{[](Engine& engine) { GameScene::Build(engine, GameScene::DefaultContentFolder()); }};
    driver.Load();
    driver.RunFrames(3);
    ASSERT_NE(driver.FindActive("CreateCharacterPanel"), nullptr);

    PlayerStatsInstance elsewhere;
    elsewhere.characterNick = "wędrowiec";
    elsewhere.characterCity = "łódź";
    elsewhere.actualAttention = 12345;
    elsewhere.actualInformation = 3;
    driver.engine().application().clipboard = SaveCodec::ToJson(elsewhere);

    ASSERT_TRUE(driver.Click("CharacterImportButton"));
    ASSERT_NE(driver.FindActive("TextLoadPanel"), nullptr);
    ASSERT_TRUE(driver.Click("TextLoadPaste"));
    ASSERT_TRUE(driver.Click("TextLoadConfirm"));
    ASSERT_TRUE(driver.Click("ImportConfirmYes"));
    driver.RunFrames(2);
    EXPECT_EQ(PlayerStats::Instance->characterNick, "wędrowiec");
    EXPECT_EQ(PlayerStats::Instance->actualAttention, 12345);
    EXPECT_EQ(driver.FindActive("CreateCharacterPanel"), nullptr);
}
