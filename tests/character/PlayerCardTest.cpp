#include <gtest/gtest.h>

#include "platform/Image.h"
#include "scene/SavedSceneFixture.h"

namespace {

using PlayerCardTest = SavedSceneFixture;

TEST_F(PlayerCardTest, TheMainScreenShowsTheCharactersFaceAndNickOnceItExists) {
    Start(1767272400, false);  // a new game: no character yet
    EXPECT_EQ(driver->FindActive("PlayerCard"), nullptr);
    ASSERT_TRUE(driver->Click("Portrait2"));
    ASSERT_TRUE(driver->Type("NickField", "Kotek"));
    ASSERT_TRUE(driver->Type("CityField", "Opole"));
    driver->RunFrames(2);
    ASSERT_TRUE(driver->ClickWhenReady("CreateCharacterButton"));
    driver->RunFrames(2);
    ASSERT_NE(driver->FindActive("PlayerCard"), nullptr);
    EXPECT_EQ(TextOf("PlayerCardNick"), record().characterNick);
    EXPECT_EQ(driver->FindActive("PlayerCardFace")->GetComponent<platform::Image>()->picture, "character2");
    // The card opens the statistics, where the nick stands too.
    CloseMessages();
    ASSERT_TRUE(driver->Click("PlayerCard"));
    EXPECT_NE(driver->FindActive("StatisticsPanel"), nullptr);
}

}  // namespace
