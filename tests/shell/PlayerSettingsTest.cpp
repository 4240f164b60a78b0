#include <gtest/gtest.h>

#include "platform/Driver.h"
#include "platform/Slider.h"
#include "platform/Text.h"
#include "platform/Toggle.h"
#include "scene/GameScene.h"
#include "shell/GameManagear.h"
#include "shell/PlayerSettings.h"
#include "state/PlayerStats.h"

using namespace platform;

namespace {

// The real scene with its settings panel opened once.
struct SettingsFixture : ::testing::Test {
    Driver driver{[](Engine& engine) { GameScene::Build(engine, GameScene::DefaultContentFolder()); }};
    PlayerSettings* settings = nullptr;
    void SetUp() override {
        driver.Load();
        driver.RunFrames(1);
        ASSERT_TRUE(driver.Click("SettingsButton"));
        settings = PlayerSettings::Instance;
        ASSERT_NE(settings, nullptr);
    }
    template <typename T>
    T& Control(const std::string& name) {
        return *driver.FindActive(name)->GetComponent<T>();
    }
};

}  // namespace

using PlayerSettingsTest = SettingsFixture;

TEST_F(PlayerSettingsTest, FreshGameShowsDefaultValuesWhenOpened) {
    EXPECT_EQ(Control<Slider>("SfxSlider").value(), 1);
    EXPECT_EQ(Control<Slider>("MusicSlider").value(), 0);
    EXPECT_TRUE(Control<Toggle>("AnimationsToggle").isOn());
    EXPECT_FALSE(Control<Toggle>("LowerSettingsToggle").isOn());
}

TEST_F(PlayerSettingsTest, ChoosingPolishStoresItAndSwitchesTheLabelsAtOnce) {
    auto lists = GameManagear::Instance->userNames;
    ASSERT_TRUE(driver.Click("LanguagePolish"));
    EXPECT_EQ(driver.engine().settings().GetString("language"), "pl");
    EXPECT_EQ(PlayerStats::Instance->gameLanguage, "pl");
    EXPECT_EQ(driver.engine().localization().CurrentCode(), "pl");
    driver.RunFrames(1);
    EXPECT_EQ(driver.FindActive("SettingsPanelTitle")->GetComponent<Text>()->text,
              driver.engine().localization().Get("UI_SettingsTitle"));
    EXPECT_EQ(GameManagear::Instance->userNames, lists);  // built once at start-up
}

TEST_F(PlayerSettingsTest, ControlsWriteTheRecordAndApplyAtOnce) {
    Control<Slider>("MusicSlider").SetValue(-30);
    EXPECT_EQ(PlayerStats::Instance->musicVolume, -30);
    EXPECT_EQ(driver.engine().headlessAudio().musicDb, -30);
    Control<Slider>("SfxSlider").SetValue(0.25f);
    EXPECT_EQ(PlayerStats::Instance->sfxVolume, 0.25f);
    Control<Toggle>("LowerSettingsToggle").Press();
    EXPECT_TRUE(PlayerStats::Instance->lowerSettings);
    EXPECT_EQ(driver.engine().application().qualityLevel, 0);
    Control<Toggle>("LowerSettingsToggle").Press();
    EXPECT_EQ(driver.engine().application().qualityLevel, 1);
    Control<Toggle>("AnimationsToggle").Press();
    EXPECT_FALSE(PlayerStats::Instance->menuFade);
}

TEST_F(PlayerSettingsTest, OutsideLinksOpenTheConfiguredAddresses) {
    driver.Click("ContactButton");
    driver.Click("RateGameButton");
    GameManagear::Instance->amazonCompile = true;
    driver.Click("RateGameButton");
    driver.Click("AchievementsButton");
    auto& opened = driver.engine().application().openedUrls;
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(opened[0].rfind("mailto:" + settings->contactEmail + "?subject=My%20Subject&body=", 0), 0u);
    EXPECT_EQ(opened[1], settings->androidStoreUrl);
    EXPECT_EQ(opened[2], settings->amazonStoreUrl);
    EXPECT_EQ(driver.engine().application().gameServices.achievementScreens, 1);
}

TEST(MailLink, EscapesSpacesAsPercentTwentyAndKeepsTheBodyExact) {
    const std::pair<const char*, const char*> cases[] = {{"My Subject", "My%20Subject"},
                                                         {"a+b", "a%2Bb"},
                                                         {"\r x", "%0D%20x"},
                                                         {"add/change?", "add%2Fchange%3F"},
                                                         {"zażółć", "za%C5%BC%C3%B3%C5%82%C4%87"}};
    for (auto& [text, escaped] : cases) EXPECT_EQ(PlayerSettings::MyEscapeURL(text), escaped) << text;
    PlayerSettings settings;
    settings.contactEmail = "me@example.org";
    EXPECT_EQ(settings.MailLink(),
              "mailto:me@example.org?subject=My%20Subject&body=%0D%20Found%20any%20bug%3F%20Got%20idea%"
              "20what%20I%20can%20"
              "add%2Fchange%20in-game%2C%20got%20any%20business%20%20question%3F%20Write%20it%20here.");
}
