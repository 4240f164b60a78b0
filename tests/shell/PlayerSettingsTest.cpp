#include <gtest/gtest.h>

#include "platform/Driver.h"
#include "platform/Slider.h"
#include "platform/Text.h"
#include "platform/Toggle.h"
#include "scene/GameScene.h"
#include "shell/ChoiceMark.h"
#include "shell/GameManagear.h"
#include "shell/PlayerSettings.h"
#include "state/PlayerStats.h"

using namespace platform;

namespace {

// The real scene with its settings panel opened once.
struct SettingsFixture : ::testing::Test {
    Driver driver{[](Engine& engine) { GameScene::Build(engine, GameScene::DefaultContentFolder()); }};
    // Set by SetUp once the panel is open; it points at the scene's own object, which the fixture
    // must not delete.
    PlayerSettings* settings = nullptr;
    void SetUp() override {
        driver.Load();
        driver.RunFrames(1);
        ASSERT_TRUE(driver.Click("SettingsButton"));
        settings = PlayerSettings::Instance;
        ASSERT_NE(settings, nullptr);
    }
    // The named object must be active and carry a Text, since neither lookup is checked for null.
    std::string TextOf(const std::string& name) {
        return driver.FindActive(name)->GetComponent<Text>()->text;
    }
    // Gives the live control, so a test can both read and move it; the same precondition as TextOf
    // holds.
    template <typename T>
    T& Control(const std::string& name) {
        return *driver.FindActive(name)->GetComponent<T>();
    }
};

}  // namespace

using PlayerSettingsTest = SettingsFixture;

TEST_F(PlayerSettingsTest, FreshGameShowsDefaultValuesWhenOpened) {
    EXPECT_EQ(Control<Slider>("SfxSlider").value(), 1);
    // Music volume is in decibels, so 0 means unchanged loudness, not silence.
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
    // The stored choice is checked before this frame, the visible label after it.
    driver.RunFrames(1);
    EXPECT_EQ(driver.FindActive("SettingsPanelTitle")->GetComponent<Text>()->text,
              driver.engine().localization().Get("UI_SettingsTitle"));
    EXPECT_EQ(GameManagear::Instance->userNames, lists);  // built once at start-up
}

TEST_F(PlayerSettingsTest, ControlsWriteTheRecordAndApplyAtOnce) {
    Control<Slider>("MusicSlider").SetValue(-30);
    EXPECT_EQ(PlayerStats::Instance->musicVolume, -30);
    // The slider's -30 reaches the audio as -30 dB, with no conversion on the way.
    EXPECT_EQ(driver.engine().headlessAudio().musicDb, -30);
    Control<Slider>("SfxSlider").SetValue(0.25f);
    EXPECT_EQ(PlayerStats::Instance->sfxVolume, 0.25f);
    // The toggle starts off, so the first press selects quality level 0 and the second goes back
    // to 1.
    Control<Toggle>("LowerSettingsToggle").Press();
    EXPECT_TRUE(PlayerStats::Instance->lowerSettings);
    EXPECT_EQ(driver.engine().application().qualityLevel, 0);
    Control<Toggle>("LowerSettingsToggle").Press();
    EXPECT_EQ(driver.engine().application().qualityLevel, 1);
    Control<Toggle>("AnimationsToggle").Press();
    EXPECT_FALSE(PlayerStats::Instance->menuFade);
}

TEST_F(PlayerSettingsTest, OutsideLinksOpenTheConfiguredAddressesAndSaySo) {
    Application& application = driver.engine().application();
    // Returning true reports that the link was opened, so the game has no reason to show or copy
    // the address.
    application.urlOpener = [](const std::string&) { return true; };
    driver.Click("ContactButton");
    EXPECT_EQ(TextOf("NoticeText"), driver.engine().localization().Get("UI_NoticeOpeningBrowser"));
    driver.Click("RateGameButton");
    // The flag is changed between two presses of the same button, which shows that the store is
    // chosen at the press.
    GameManagear::Instance->amazonCompile = true;
    driver.Click("RateGameButton");
    auto& opened = application.openedUrls;
    // Fatal on purpose: the lines below index the list.
    ASSERT_EQ(opened.size(), 3u);
    // A result of 0 from rfind with position 0 means "starts with"; the body is left to the
    // MailLink test.
    EXPECT_EQ(opened[0].rfind("mailto:" + settings->contactEmail + "?subject=My%20Subject&body=", 0), 0u);
    EXPECT_EQ(opened[1], settings->androidStoreUrl);
    EXPECT_EQ(opened[2], settings->amazonStoreUrl);
    EXPECT_EQ(application.clipboard, "") << "nothing copied while a browser opens the links";
    EXPECT_EQ(driver.FindActive("InformationPanel"), nullptr);
}

TEST_F(PlayerSettingsTest, WithoutABrowserTheAddressIsShownAndCopied) {
    struct Case {
        const char* button;
        // A pointer to member lets the table name the field, while its value is read from the live
        // settings.
        std::string PlayerSettings::*shown;
    };
    // For the contact button the bare address is expected, not the whole mailto link with subject
    // and body.
    for (Case c : {Case{"PrivacyButton", &PlayerSettings::privacyPolicyUrl},
                   Case{"SocialAButton", &PlayerSettings::facebookUrl},
                   Case{"ContactButton", &PlayerSettings::contactEmail}}) {
        // Having no opener and having one that fails must end the same way.
        for (bool hasOpener : {false, true}) {
            Application& application = driver.engine().application();
            application.urlOpener = nullptr;
            if (hasOpener) application.urlOpener = [](const std::string&) { return false; };  // it failed
            // Otherwise the copy from the round before could pass for this one.
            application.clipboard.clear();
            ASSERT_TRUE(driver.Click(c.button));
            const std::string& shown = settings->*c.shown;
            ASSERT_FALSE(shown.empty());
            EXPECT_EQ(application.clipboard, shown) << c.button;
            ASSERT_NE(driver.FindActive("InformationPanel"), nullptr) << c.button;
            EXPECT_NE(TextOf("InformationPanelText").find(shown), std::string::npos)
                << TextOf("InformationPanelText");
            // The panel must be gone before the next round, or finding it there would prove
            // nothing.
            ASSERT_TRUE(driver.ClickWhenReady("InformationPanelClose"));
        }
    }
}

TEST_F(PlayerSettingsTest, WithoutGameServicesTheGameListsItsAchievementsAndHidesLeaderboards) {
    EXPECT_EQ(driver.FindActive("LeaderboardsButton"), nullptr);
    // With 60 clicks one achievement of the 21 is unlocked, and another that needs 1000 shows
    // 60/1000.
    PlayerStats::Instance->actualClicks = 60;
    // The clock is moved before the list is opened, because the unlock is expected to carry this
    // date.
    driver.SetClock(1767225600 + 86400 * 40);  // 2026-02-10
    ASSERT_TRUE(driver.Click("AchievementsButton"));
    EXPECT_NE(driver.FindActive("AchievementsPanel"), nullptr);
    const Localization& texts = driver.engine().localization();
    EXPECT_EQ(TextOf("AchievementVelmorStatus"), texts.Get("UI_AchievementUnlockedOn") + " 2026-02-10");
    EXPECT_EQ(TextOf("AchievementClickMonsterStatus"), texts.Get("UI_Progress") + " 60/1000");
    EXPECT_EQ(TextOf("AchievementWTFStatus"), texts.Get("UI_AchievementLocked"));
    EXPECT_EQ(TextOf("AchievementsSummary"), texts.Get("UI_AchievementsUnlocked") + " 1/21");
    EXPECT_EQ(driver.engine().settings().GetString("achievementVelmor"), "2026-02-10");
    // The list shown is the game's own; the platform's achievement screen was not asked for.
    EXPECT_EQ(driver.engine().application().gameServices.achievementScreens, 0);
    ASSERT_TRUE(driver.Click("AchievementsPanelClose"));
    EXPECT_EQ(driver.FindActive("AchievementsPanel"), nullptr);
    EXPECT_NE(driver.FindActive("SettingsPanel"), nullptr);
}

TEST_F(PlayerSettingsTest, ChoiceButtonsMarkTheLanguageAndTheNotationInUse) {
    auto marked = [&](const char* name) {
        return driver.FindActive(name)->GetComponent<ChoiceMark>()->selected();
    };
    driver.RunFrames(1);
    EXPECT_TRUE(marked("LanguageEnglish"));
    EXPECT_FALSE(marked("LanguagePolish"));
    EXPECT_TRUE(marked("NotationSuffixes"));
    EXPECT_FALSE(marked("NotationScientific"));

    ASSERT_TRUE(driver.Click("LanguagePolish"));
    ASSERT_TRUE(driver.Click("NotationScientific"));
    // The marks are read only after a frame has run since the presses.
    driver.RunFrames(1);
    EXPECT_FALSE(marked("LanguageEnglish"));
    EXPECT_TRUE(marked("LanguagePolish"));
    EXPECT_TRUE(marked("NotationScientific"));
    EXPECT_EQ(driver.engine().settings().GetString("numberNotation"), "scientific");
    // 1500 is 1.5 times 10^3. The comma comes from Polish, chosen above, and the dollar sign from
    // the false argument, which marks the amount as cash.
    EXPECT_EQ(GameManagear::FormatNumber(1500, false), "$1,50e3");
    ASSERT_TRUE(driver.Click("NotationSuffixes"));
    EXPECT_EQ(driver.engine().settings().GetString("numberNotation"), "suffixes");
    EXPECT_EQ(GameManagear::FormatNumber(1500, false), "$1,50K");
}

// The HUD keeps the counter texts it wrote while the amounts stay the same; a new notation must still
// reach them in the next frame, while the balances do not move.
TEST_F(PlayerSettingsTest, CountersFollowANewNotationInTheNextFrame) {
    // A reference, so the amounts set below go into the record the game itself uses.
    PlayerStatsInstance& s = *PlayerStats::Instance;
    s.actualAttention = 1500;
    s.actualCash = 2500;
    driver.RunFrames(1);
    s.actualAttention = 1500;  // the tick may have paid in that frame
    s.actualCash = 2500;
    driver.RunFrames(1);
    EXPECT_EQ(TextOf("AttentionText"), "1.50K");
    EXPECT_EQ(TextOf("CashText"), "$2.50K");

    ASSERT_TRUE(driver.Click("NotationScientific"));
    driver.RunFrames(1);
    EXPECT_EQ(TextOf("AttentionText"), "1.50e3");
    EXPECT_EQ(TextOf("CashText"), "$2.50e3");

    ASSERT_TRUE(driver.Click("NotationSuffixes"));
    driver.RunFrames(1);
    EXPECT_EQ(TextOf("AttentionText"), "1.50K");
}

// A space must become %20, because a plus sign in a mailto link is read as a plus. Other
// characters are escaped byte by byte in UTF-8: "ż" is the bytes C5 BC and gives %C5%BC.
TEST(MailLink, EscapesSpacesAsPercentTwentyAndKeepsTheBodyExact) {
    const std::pair<const char*, const char*> cases[] = {{"My Subject", "My%20Subject"},
                                                         {"a+b", "a%2Bb"},
                                                         {"\r x", "%0D%20x"},
                                                         {"add/change?", "add%2Fchange%3F"},
                                                         {"zażółć", "za%C5%BC%C3%B3%C5%82%C4%87"}};
    for (auto& [text, escaped] : cases) EXPECT_EQ(PlayerSettings::MyEscapeURL(text), escaped) << text;
    PlayerSettings settings;
    settings.contactEmail = "me@example.org";
    // The address goes in unescaped, with its @ kept. The body opens with a carriage return and a
    // space, hence %0D%20, and the double space before "question" stays as two %20.
    EXPECT_EQ(settings.MailLink(),
              "mailto:me@example.org?subject=My%20Subject&body=%0D%20Found%20any%20bug%3F%20Got%20idea%"
              "20what%20I%20can%20"
              "add%2Fchange%20in-game%2C%20got%20any%20business%20%20question%3F%20Write%20it%20here.");
}
