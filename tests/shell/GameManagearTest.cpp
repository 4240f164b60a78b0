/*
 * Exercises the game manager in a running scene: clock checks, the back key, panel counting,
 * language choice, and what it applies from the save and settings. Helpers for texts, numbers,
 * Base64 and plural forms are tested alongside, some of them with no manager at all. Most scene
 * tests call StartGame first and then read the manager or the record. Where a stored value must be
 * seen at start-up, it is written before the game loads.
 */
#include <gtest/gtest.h>

#include "platform/Strings.h"
#include "scene/ScopedEnvironment.h"
#include "shell/DurationText.h"
#include "shell/StringExtensions.h"
#include "state/SaveCodec.h"
#include "state/StateFixture.h"

using GameManagearTest = StateFixture;

TEST_F(GameManagearTest, CheckCheatFollowsTheLatestClockAndMarksARollback) {
    StartGame(1000000);
    // First run: the clock is stored and nothing is marked.
    EXPECT_EQ(record().savedCheatTime, 1000000);
    EXPECT_EQ(record().playerAbuse, 0);
    EXPECT_EQ(driver->engine().settings().GetLong("checkTime"), 1000000);
    // The high half is stored too, although 1000000 fits into the low half alone.
    EXPECT_TRUE(driver->engine().settings().HasKey("checkTime_highBits"));

    driver->SetClock(1000000 - 3600);
    // An hour back gives 996400, and even 61 s more stays far below the saved 1000000, so the
    // check finds a clock set back.
    driver->Advance(61);  // the next 60-second check
    EXPECT_EQ(record().playerAbuse, 1);
    EXPECT_EQ(record().savedCheatTime, 1000000);

    driver->SetClock(1000000);
    // Being level with the saved time does not clear the mark; the clock has to pass it, which
    // happens one second later.
    GameManagear::Instance->CheckCheat();  // equal: nothing changes
    EXPECT_EQ(record().playerAbuse, 1);
    driver->SetClock(1000001);
    GameManagear::Instance->CheckCheat();
    EXPECT_EQ(record().playerAbuse, 0);
    EXPECT_EQ(record().savedCheatTime, 1000001);
}

TEST_F(GameManagearTest, BackKeyTwiceWithinFiveSecondsQuits) {
    struct Case {
        double secondsApart;
        bool quits;
    };
    // Four seconds lies inside the five-second window and six outside it, so the same flag tells
    // both whether the notice is still up and whether the second press quits.
    for (Case c : {Case{4, true}, Case{6, false}}) {
        StartGame();
        platform::GameObject& notice = driver->engine().scene().CreateObject("ExitNotice");
        notice.SetActive(false);
        GameManagear::Instance->exitNotice = &notice;
        driver->PressBack();
        EXPECT_TRUE(notice.activeSelf()) << "the first press says how to quit";
        driver->Advance(c.secondsApart);
        EXPECT_EQ(notice.activeSelf(), c.quits) << "the notice lasts the five seconds of the window";
        EXPECT_FALSE(driver->engine().application().quitRequested);
        driver->PressBack();
        EXPECT_EQ(driver->engine().application().quitRequested, c.quits) << c.secondsApart;
        // Past the window the press is a new first one: the notice shows again.
        EXPECT_TRUE(notice.activeSelf() || c.quits);
        driver.reset();
    }
}

TEST_F(GameManagearTest, BackKeyClosesAPanelAndDoesNotCountTowardQuitting) {
    StartGame();
    settingsPanel->SetActive(true);
    EXPECT_EQ(GameManagear::Instance->guiActivated, 1);
    driver->PressBack();
    EXPECT_FALSE(settingsPanel->activeSelf());
    EXPECT_EQ(GameManagear::Instance->guiActivated, 0);
    // The earlier press was used up by the panel, so this one is the first that counts and must
    // not quit.
    driver->PressBack();
    EXPECT_FALSE(driver->engine().application().quitRequested);
}

TEST_F(GameManagearTest, OneBackKeyPressClosesOnlyThePanelOpenedLast) {
    StartGame();
    gainPanel->GetComponent<GuiHandle>()->backButtonDisable = true;
    gainPanel->SetActive(true);
    // Settings is opened second, so the first press must close it and leave the gain panel for the
    // next press.
    settingsPanel->SetActive(true);
    driver->PressBack();
    EXPECT_FALSE(settingsPanel->activeSelf());
    EXPECT_TRUE(gainPanel->activeSelf());
    driver->PressBack();
    EXPECT_FALSE(gainPanel->activeSelf());
    EXPECT_FALSE(driver->engine().application().quitRequested);
}

TEST_F(GameManagearTest, PanelGuardCountsOpenPanelsAndNeverGoesBelowZero) {
    StartGame();
    settingsPanel->SetActive(true);
    gainPanel->SetActive(true);
    EXPECT_EQ(GameManagear::Instance->guiActivated, 2);
    // Two panels are still open while the count says none; closing them would bring it to -2 if it
    // were not held at zero.
    GameManagear::Instance->guiActivated = 0;  // as if something reset it
    settingsPanel->SetActive(false);
    gainPanel->SetActive(false);
    EXPECT_EQ(GameManagear::Instance->guiActivated, 0);

    gainPanel->SetActive(true);
    // The toggle opens a panel only when no other is open. The gain panel blocks it here, and once
    // that is closed the same call succeeds.
    settingsPanel->GetComponent<GuiHandle>()->DisbaleOrEnable();
    EXPECT_FALSE(settingsPanel->activeSelf());  // another panel is open
    gainPanel->SetActive(false);
    settingsPanel->GetComponent<GuiHandle>()->DisbaleOrEnable();
    EXPECT_TRUE(settingsPanel->activeSelf());
}

TEST_F(GameManagearTest, PanelsOpenAtHalfScaleWithAnimationsAndFullScaleWithout) {
    StartGame();
    settingsPanel->SetActive(true);
    EXPECT_FLOAT_EQ(settingsPanel->transform.localScale.x, 0.5f);
    EXPECT_TRUE(settingsPanel->GetComponent<platform::Animator>()->enabled());
    // Thirty frames give the opening animation time to bring the panel from half to full size.
    driver->RunFrames(30);
    EXPECT_FLOAT_EQ(settingsPanel->transform.localScale.x, 1.0f);
    settingsPanel->SetActive(false);

    // With animations off nothing would enlarge the panel afterwards, so it has to open at full
    // scale with its animator disabled.
    record().menuFade = false;
    settingsPanel->SetActive(true);
    EXPECT_FLOAT_EQ(settingsPanel->transform.localScale.y, 1.0f);
    EXPECT_FALSE(settingsPanel->GetComponent<platform::Animator>()->enabled());
    // A panel without an animator never stays small.
    record().menuFade = true;
    gainPanel->SetActive(true);
    EXPECT_FLOAT_EQ(gainPanel->transform.localScale.x, 1.0f);
}

TEST_F(GameManagearTest, LanguageComesFromTheStoredSettingThenTheDevice) {
    struct Case {
        const char* stored;
        const char* device;
        const char* current;
        const char* gameLanguage;
        const char* storedAfter;
    };
    const Case cases[] = {
        {"", "pl", "pl", "pl", "pl"},
        {"", "de", "en", "", ""},
        {"en", "pl", "en", "en", "en"},
        {"pl", "en", "pl", "pl", "pl"},
    };
    for (const Case& c : cases) {
        // The game is built but not yet loaded, so the stored and device languages can be set
        // before the first frame makes the choice.
        StartGame(1767225600, false);
        if (*c.stored) driver->engine().settings().SetString("language", c.stored);
        driver->engine().localization().SetDeviceLanguage(c.device);
        driver->RunFrames(1);
        // A stored language beats the device's. Without one, a device set to \"pl\" is followed
        // and stored, while \"de\", which the game lacks, falls back to English and is not stored
        // as a choice.
        EXPECT_EQ(driver->engine().localization().CurrentCode(), c.current) << c.stored << "/" << c.device;
        EXPECT_EQ(record().gameLanguage, c.gameLanguage) << c.stored << "/" << c.device;
        EXPECT_EQ(driver->engine().settings().GetString("language"), c.storedAfter);
        driver.reset();
        // The language just stored would otherwise be read back by the next case.
        std::filesystem::remove_all(folders.config);
    }
}

TEST_F(GameManagearTest, ListsAreSplitAtEveryCommaWhenTheManagerWakes) {
    StartGame();
    // Entries are taken exactly as they stand between commas, so the blank before \"bob\" is kept.
    EXPECT_EQ(GameManagear::Instance->userNames, (std::vector<std::string>{"anna", " bob", "", "cyd"}));
    EXPECT_EQ(GameManagear::Instance->lennyFaces, (std::vector<std::string>{"(o_o)", "(^_^)"}));
    EXPECT_EQ(platform::Split("", ','), std::vector<std::string>{""});
}

TEST_F(GameManagearTest, StartAppliesMusicQualityAndGenderFromTheSave) {
    PlayerStatsInstance saved;
    saved.musicVolume = -20;
    saved.lowerSettings = true;
    saved.characterId = 2;
    // The save must be on disk before StartGame, since the values are applied during start-up.
    WriteSave(SaveCodec::ToJson(saved));
    StartGame();
    float volume = 0;
    ASSERT_TRUE(driver->engine().musicMixer().GetFloat("Volume", volume));
    // The volume is in decibels and must reach both the mixer parameter and the audio output
    // behind it.
    EXPECT_EQ(volume, -20);
    EXPECT_EQ(driver->engine().headlessAudio().musicDb, -20);
    EXPECT_EQ(driver->engine().application().qualityLevel, 0);
    EXPECT_EQ(record().gender, "Male");
}

TEST_F(GameManagearTest, TextLookupFollowsTheLanguageAndNumbersTheCulture) {
    StartGame();
    EXPECT_EQ(GameManagear::TranslateText("GameSaved"), "Game saved!");
    EXPECT_EQ(StringExtensions::Localize("NoSuchKey"), "");
    driver->engine().localization().SetLanguage("pl");
    EXPECT_EQ(StringExtensions::Localize("GameSaved"), "Zapisano!");
    // 1500 is shown as 1.5 thousand with two decimals; only the separator changes with the
    // language, and it does so at the next call.
    EXPECT_EQ(GameManagear::FormatNumber(1500, true), "1,50K");  // Polish writes a decimal comma
    driver->engine().localization().SetLanguage("en");
    EXPECT_EQ(GameManagear::FormatNumber(1500, true), "1.50K");
}

TEST_F(GameManagearTest, TheSeparatorFollowsTheGamesLanguageNotTheEnvironment) {
    for (const char* environment : {"C", "en_US.UTF-8", "pl_PL.UTF-8"}) {
        // The environment is changed before the game starts, so a start-up that took its separator
        // from the locale would show up here.
        ScopedEnvironment locale("LC_ALL", environment);
        StartGame();
        driver->engine().localization().SetLanguage("pl");
        // -0.125 is exact in binary and so a true tie at two decimals: it rounds away from zero to
        // 0.13, where rounding to even would give 0.12. The minus sign follows the dollar sign.
        EXPECT_EQ(GameManagear::FormatNumber(-0.125, false), "$-0,13") << environment;
        driver->engine().localization().SetLanguage("en");
        EXPECT_EQ(GameManagear::FormatNumber(-0.125, false), "$-0.13") << environment;
        driver.reset();
    }
}

TEST_F(GameManagearTest, TheStoredNotationIsReadWhenTheManagerWakes) {
    StartGame(1767225600, false);
    // The notation is read once as the manager wakes, so it must be stored between building the
    // scene and Load.
    driver->engine().settings().SetString("numberNotation", "scientific");
    driver->Load();
    EXPECT_EQ(GameManagear::FormatNumber(2.5e6, false), "$2.50e6");
    EXPECT_EQ(GameManagear::FormatNumber(2.5e40, true), "2.50e40");
    // The field is consulted on each call, so changing it takes effect without a restart.
    GameManagear::Instance->numberNotation = NumberNotation::Suffixes;
    EXPECT_EQ(GameManagear::FormatNumber(2.5e6, false), "$2.50M");
}

TEST(GameManagearStatic, WorkWithoutAManager) {
    EXPECT_EQ(GameManagear::TranslateText("GameSaved"), "");
    // With no manager to ask, numbers fall back to suffixes and a decimal point.
    EXPECT_EQ(GameManagear::FormatNumber(1500, false), "$1.50K");
    EXPECT_GT(GameManagear::GetActualTime(), 1700000000);
    EXPECT_EQ(GameManagear::Base64Encode("zażółć"), "emHFvMOzxYLEhw==");
    EXPECT_EQ(GameManagear::Base64Decode("emHFvMOzxYLEhw=="), "zażółć");
    // Braces, quotes and colons are not in the Base64 alphabet, so plain JSON comes back unchanged
    // instead of being lost.
    EXPECT_EQ(GameManagear::Base64Decode("{\"actualAttention\":1}"), "{\"actualAttention\":1}");
}

TEST(StringExtensionsFill, PutsEachValueWhereItsNumberStandsAndLeavesOtherBracesAlone) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // The number in the braces picks the value, not its position, so a translation may swap or
    // repeat values.
    for (Case c : {Case{"{0} away, {1} paid", "3 days away, 24 hours paid"},
                   Case{"zapłacono {1} z {0}", "zapłacono 24 hours z 3 days"}, Case{"{0}{0}", "3 days3 days"},
                   Case{"{2} {} {x} {", "{2} {} {x} {"},  // no such value, not a number, unclosed
                   Case{"", ""}}) {
        EXPECT_EQ(StringExtensions::Fill(c.text, {"3 days", "24 hours"}), c.expected) << c.text;
    }
}

TEST(DurationTextPluralForm, FollowsPolishGrammarForEveryCount) {
    struct Case {
        int64_t count;
        const char* form;
    };
    // Only 1 itself takes \"One\"; 21 is \"Many\". A last digit of 2 to 4 gives \"Few\", as in 22
    // and 104, unless the last two digits are 12 to 14, as in 112, which gives \"Many\".
    for (Case c : {Case{1, "One"}, Case{2, "Few"}, Case{4, "Few"}, Case{5, "Many"}, Case{0, "Many"},
                   Case{11, "Many"}, Case{12, "Many"}, Case{14, "Many"}, Case{21, "Many"}, Case{22, "Few"},
                   Case{104, "Few"}, Case{112, "Many"}}) {
        EXPECT_STREQ(DurationText::PluralForm(c.count), c.form) << c.count;
    }
}
