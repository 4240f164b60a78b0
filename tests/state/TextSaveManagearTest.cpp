#include <gtest/gtest.h>

#include "platform/Driver.h"
#include "platform/InputField.h"
#include "scene/GameScene.h"
#include "shell/GameManagear.h"
#include "state/PlayerStats.h"
#include "state/SaveCodec.h"
#include "state/TextSaveManagear.h"

using namespace platform;

namespace {

struct TextSaveFixture : ::testing::Test {
    Driver driver{[](Engine& engine) { GameScene::Build(engine, GameScene::DefaultContentFolder()); }};
    void SetUp() override {
        driver.Load();
        driver.RunFrames(1);
        driver.Click("SettingsButton");
    }
    InputField& Field(const std::string& panel) {
        return *driver.FindActive(panel)->GetComponentInChildren<InputField>();
    }
};

}  // namespace

using TextSaveTest = TextSaveFixture;

TEST_F(TextSaveTest, ExportThenImportGivesBackTheSameRecord) {
    PlayerStats::Instance->actualAttention = 4242.5;
    PlayerStats::Instance->characterNick = "żaba";
    PlayerStats::Instance->lastTime = 123456;
    PlayerStatsInstance before = *PlayerStats::Instance;
    ASSERT_TRUE(driver.Click("ExportSaveButton"));
    std::string exported = Field("TextSavePanel").text();
    EXPECT_EQ(exported.find_first_of(" \n="), exported.find('='));  // one line, padding only at the end
    ASSERT_TRUE(driver.Click("TextSaveCopy"));
    PlayerStats::Instance->actualAttention = 0;

    ASSERT_TRUE(driver.Click("ImportSaveButton"));
    ASSERT_TRUE(driver.Click("TextLoadPaste"));
    EXPECT_EQ(Field("TextLoadPanel").text(), exported);
    ASSERT_TRUE(driver.Click("TextLoadConfirm"));
    EXPECT_EQ(*PlayerStats::Instance, before);
    EXPECT_EQ(Field("TextLoadPanel").text(), "");
    EXPECT_EQ(driver.FindActive("GainInformationPanelText")->GetComponent<Text>()->text,
              GameManagear::TranslateText("GameLoaded"));
}

TEST_F(TextSaveTest, ImportTakesRawJsonAndIgnoresSurroundingWhiteSpace) {
    PlayerStatsInstance other;
    other.actualCash = 99;
    auto* manager = driver.scene().Find("Game")->GetComponent<TextSaveManagear>();
    manager->Gameloaded("\n  " + SaveCodec::ToJson(other) + "  \r\n");
    EXPECT_EQ(PlayerStats::Instance->actualCash, 99);
    other.actualCash = 7;
    manager->Gameloaded("\t" + GameManagear::Base64Encode(SaveCodec::ToJson(other)) + "\n");
    EXPECT_EQ(PlayerStats::Instance->actualCash, 7);
}

TEST_F(TextSaveTest, ShortOrUnreadableTextsChangeNothing) {
    driver.Click("ImportSaveButton");
    PlayerStats::Instance->actualAttention = 5;
    for (std::string text :
         {std::string(49, 'A'), std::string(80, '!'), GameManagear::Base64Encode(std::string(60, 'x')),
          std::string("{\"actualAttention\": \"not a number\", \"padding\": \"................\"}")}) {
        Field("TextLoadPanel").SetText(text);
        driver.Click("TextLoadConfirm");
        EXPECT_EQ(PlayerStats::Instance->actualAttention, 5) << text;
        EXPECT_EQ(Field("TextLoadPanel").text(), text);
    }
}
