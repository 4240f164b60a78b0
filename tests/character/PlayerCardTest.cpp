#include <gtest/gtest.h>

#include <string>
#include <vector>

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

// A nick made of markup is drawn as the characters the player typed, at the label's own size, on the
// main screen's card and in the statistics alike, in the window and in the browser (both lay out the
// draw list's text with the same parser).
TEST_F(PlayerCardTest, ANickOfMarkupIsShownAsTyped) {
    const std::string nick = "<b>w</b><size=300>x";
    save.characterNick = nick;
    Start();
    CloseMessages();
    const std::vector<app::TextRun> asTyped{app::TextRun{nick, false, false, std::nullopt, std::nullopt}};
    EXPECT_EQ(TextOf("PlayerCardNick"), nick);
    EXPECT_EQ(DrawnRuns(nick), (std::vector<std::vector<app::TextRun>>{asTyped})) << "on the card";
    ASSERT_TRUE(driver->Click("StatisticsButton"));
    EXPECT_EQ(TextOf("StatisticsRow6Value"), nick);
    EXPECT_EQ(DrawnRuns(nick), (std::vector<std::vector<app::TextRun>>{asTyped, asTyped}))
        << "on the card and in the statistics";
}

}  // namespace
