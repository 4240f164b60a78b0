/*
 * Starts the game on a prepared data folder, drives it through ticks, pauses, quits and failing
 * writes, and checks the live record, the on-screen texts and the files left on disk. A test that
 * needs an existing save or settings file writes it before StartGame, because loading happens
 * during the start. Changes go in through record(), reach the disk through Quit or
 * PlayerStats::Save, and are read back with SaveCodec or by a second start. A test that starts the
 * game twice drops the first driver with driver.reset() before the next StartGame. Clock values
 * are passed in explicitly wherever a check depends on time, so day numbers and file names can be
 * predicted.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include "state/RecordRanges.h"
#include "state/SaveCodec.h"
#include "state/StateFixture.h"

namespace fs = std::filesystem;

using PlayerStatsTest = StateFixture;

TEST_F(PlayerStatsTest, FreshGameWritesSixtyFourKeysOfDefaultsOnQuit) {
    StartGame(1767225600);
    EXPECT_EQ(record().actualAttention, 0);
    EXPECT_EQ(record().actualAttentionClickGain, 1.0);
    driver->Quit();
    std::string text = ReadSave();
    auto parsed = SaveCodec::FromJson(text);
    ASSERT_TRUE(parsed.record) << parsed.error;
    PlayerStatsInstance expected;
    // The start time is midnight on a January 1st, 31 days before the February 1st used further
    // down, so the stored day of the month is 1.
    expected.actuaCashLimitDay = 1;
    expected.lastTime = 1767225600;
    expected.savedCheatTime = 1767225600;
    expected.gender = "Female";
    expected.gameLanguage = "en";
    EXPECT_EQ(*parsed.record, expected);
    // rfind with position 0 can match only at the very start, so this is a prefix check. With the
    // next line it pins the first and last keys of the text, and so the order they are written in.
    EXPECT_EQ(text.rfind("{\"actuaCashLimitDay\":", 0), 0u);
    EXPECT_NE(text.find("\"wrritedPosts\":0}"), std::string::npos);
    // The save is written compactly. The check holds only while no default text value contains a
    // space itself.
    EXPECT_EQ(text.find(' '), std::string::npos);
}

// What a tick pays is TickRulesTest's table; here the tick runs every second on the live record.
TEST_F(PlayerStatsTest, TickPaysIdleGainsEverySecond) {
    StartGame();
    record().actualAttenionIdleGain = 2;
    record().actualCashIdleGain = 0.5;
    const double before = record().actualAttention;
    driver->Advance(3.0);
    // Three seconds at 2 per second give 6 attention, measured against the value before the ticks.
    // Cash is compared directly, 3 * 0.5 = 1.5, so it also relies on a new game starting with no
    // cash.
    EXPECT_DOUBLE_EQ(record().actualAttention - before, 3 * 2.0);
    EXPECT_DOUBLE_EQ(record().actualCash, 3 * 0.5);
}

TEST_F(PlayerStatsTest, HudShowsShortNumbersEachFrame) {
    StartGame();
    record().actualAttention = 1500;
    record().actualCash = 999;
    // One frame is enough to refresh both texts. The two values sit on either side of the first
    // suffix: 1500 is shortened to 1.50K, while 999 is still written out with two decimals.
    driver->RunFrames(1);
    EXPECT_EQ(attentionText->text, "1.50K");
    EXPECT_EQ(cashText->text, "$999.00");
}

TEST_F(PlayerStatsTest, DailyCashLimitResetsOnlyOnADifferentDayOfMonth) {
    PlayerStatsInstance saved;
    saved.actuaCashLimitDay = 1;
    saved.cashEarnedLimit = 40;
    WriteSave(SaveCodec::ToJson(saved));
    StartGame(1767225600 + 31 * 86400);  // February 1st: the same day number a month later
    EXPECT_EQ(record().cashEarnedLimit, 40);
    // Quit writes the record with day 1 and the 40 still in it, so the next start has something to
    // reset.
    driver->Quit();
    driver.reset();
    StartGame(1767225600 + 32 * 86400);  // February 2nd
    EXPECT_EQ(record().cashEarnedLimit, 0);
    EXPECT_EQ(record().actuaCashLimitDay, 2);
}

TEST_F(PlayerStatsTest, FirstResumeIsOnlyCountedAndLaterOnesRestartTheAwayClock) {
    StartGame(1000000);
    driver->Pause();
    EXPECT_EQ(record().lastTime, 1000000);
    // An hour passes before the first resume. If that resume restarted the away clock, lastTime
    // would already read 1003600 at the next check; only the second resume may move it there.
    driver->SetClock(1003600);
    driver->Resume();  // the notice right after start
    EXPECT_EQ(record().lastTime, 1000000);
    driver->Resume();
    EXPECT_EQ(record().lastTime, 1003600);
}

TEST_F(PlayerStatsTest, TheStartsResumeIsCountedEvenBehindTheOfflineGainPanel) {
    StartGame(1000000);
    idlePanel->SetActive(true);  // the start paid for time away
    // This resume has to be counted although the panel is open. Otherwise the resume after the
    // real absence would be taken for the first one, and lastTime would stay at 1000000.
    driver->Resume();            // the notice right after start
    idlePanel->SetActive(false);
    driver->Pause();
    driver->SetClock(1003600);
    driver->Resume();  // a real absence: the away clock restarts
    EXPECT_EQ(record().lastTime, 1003600);
}

TEST_F(PlayerStatsTest, SavingWaitsWhileCharacterCreationOrOfflineGainIsOpen) {
    StartGame(5000);
    for (platform::GameObject* panel : {characterPanel, idlePanel}) {
        // Each round begins without a save file, so finding none afterwards proves that neither
        // Quit nor the save button wrote one while this panel was open.
        fs::remove(folders.data / "Save.json");
        panel->SetActive(true);
        driver->Quit();
        EXPECT_FALSE(fs::exists(folders.data / "Save.json"));
        PlayerStats::Save->PlayerSaveWithInformation();
        EXPECT_EQ(notice->text, "Game saved!");
        EXPECT_FALSE(fs::exists(folders.data / "Save.json"));
        panel->SetActive(false);
    }
    // With both panels closed again a save does reach the disk, which shows that the open panels
    // were what held it back.
    PlayerStats::Save->SavePlayerStats();
    EXPECT_TRUE(fs::exists(folders.data / "Save.json"));
}

TEST_F(PlayerStatsTest, RecordWithEveryFieldSetSurvivesQuitAndRestart) {
    StartGame(2000000000);
    PlayerStatsInstance& s = record();
    // Seventeen significant digits, as many as a double can need to come back unchanged from
    // decimal text.
    s.actualAttention = 1.2345678901234567e300;
    s.actualCash = -0.0;
    // The Polish letters take two bytes each in UTF-8, so 20 characters make 28 bytes and a limit
    // counted in bytes would differ. The quotes and the backslash must also be escaped in JSON.
    s.characterNick = "zażółć \"gęśl\" \\ jaźń";  // 20 characters, the most a nick may have
    s.idleAttentionBooster = 3.4028235e38f;
    s.lennyUnlock[99] = 1;
    s.secretUnlock[34] = RecordRanges::kCounterLimit;
    s.shopProgressMultipler[24] = 1.0e-40f;  // a subnormal float
    // The farthest time ahead that the window covers. The second start uses the same clock value,
    // so the distance is still exactly kTimeWindowSeconds when the record is loaded.
    s.secondsInWorkLeft = 2000000000 + RecordRanges::kTimeWindowSeconds;
    s.wrritedPosts = RecordRanges::kCounterLimit;
    s.lowerSettings = true;
    // A copy taken before Quit, so any field that quitting or loading altered shows up as a
    // difference. Only lastTime is then set by hand, to the clock value at the quit.
    PlayerStatsInstance expected = s;
    driver->Quit();
    expected.lastTime = 2000000000;
    driver.reset();
    StartGame(2000000000, false);
    driver->Load();
    EXPECT_EQ(record(), expected);
    // Needed besides the comparison above, because -0.0 == 0.0 is true and a lost sign would go
    // unnoticed there.
    EXPECT_TRUE(std::signbit(record().actualCash));
}

TEST_F(PlayerStatsTest, NotANumberAndInfinityStillWriteAReadableSave) {
    StartGame();
    record().actualAttention = std::numeric_limits<double>::quiet_NaN();
    record().actualCash = std::numeric_limits<double>::infinity();
    record().clickAttentionBooster = -std::numeric_limits<float>::infinity();
    driver->Quit();
    auto parsed = SaveCodec::FromJson(ReadSave());
    ASSERT_TRUE(parsed.record) << parsed.error;
    // JSON has no way to write NaN or infinity, so the values come back replaced: NaN as 0, an
    // infinity as the largest finite value of its sign. For the negative float that is lowest(),
    // since min() is the smallest positive normal value.
    EXPECT_EQ(parsed.record->actualAttention, 0);
    EXPECT_EQ(parsed.record->actualCash, std::numeric_limits<double>::max());
    EXPECT_EQ(parsed.record->clickAttentionBooster, std::numeric_limits<float>::lowest());
}

TEST_F(PlayerStatsTest, DamagedSaveIsKeptAsideAndTheGameStartsFresh) {
    // Each text fails in its own way: empty, not JSON, cut short, a list at the top level, or a
    // value of the wrong type, length or size. The binary entry passes its length of 8 explicitly,
    // because its first byte is zero and would otherwise end the string at once.
    const std::string corpus[] = {
        "",
        "not json at all",
        "{\"actualAttention\": 12",
        "[1,2,3]",
        "{\"actualAttention\": \"lots\"}",
        "{\"studyProgress\": [1,2,3]}",
        "{\"actualClicks\": 1e20}",
        std::string("\x00\xff\xfe\x01\x89PNG", 8),
        "{\"characterNick\": {\"nested\": true}}",
    };
    for (const std::string& text : corpus) {
        // Every round uses the same clock value, so a file kept aside by the previous round would
        // have the very name checked below and has to go first.
        fs::remove_all(folders.data);
        WriteSave(text);
        StartGame(1700000000);
        EXPECT_EQ(record().actualAttention, 0) << text;
        EXPECT_TRUE(fs::exists(folders.data / "Save.json.unreadable-1700000000")) << text;
        EXPECT_FALSE(fs::exists(folders.data / "Save.json")) << text;
        EXPECT_EQ(gainText->text, "Old save kept aside");
        driver->Advance(2);
        EXPECT_EQ(record().actualAttention, 0);  // the tick runs and nothing breaks
        driver.reset();
    }
}

TEST_F(PlayerStatsTest, HugeSaveIsKeptAsideWithoutBeingParsed) {
    // The text is well-formed JSON whose value merely sits behind 17 MiB of spaces, so its syntax
    // gives no reason to refuse it.
    WriteSave("{\"wrritedPosts\":" + std::string(17 * 1024 * 1024, ' ') + "1}");
    StartGame(1700000000);
    EXPECT_TRUE(fs::exists(folders.data / "Save.json.unreadable-1700000000"));
}

// A save of an older game may lack a few keys (never so many that it falls below the minimum).
TEST_F(PlayerStatsTest, MissingKeysKeepDefaultsAndUnknownKeysAreIgnored) {
    PlayerStatsInstance saved;
    saved.actualAttention = 77.5;
    saved.actualAttentionClickGain = 9;
    saved.menuFade = false;
    std::string text = SaveCodec::ToJson(saved);
    for (const std::string key : {"\"actualAttentionClickGain\":", "\"menuFade\":"}) {
        const std::size_t at = text.find(key);
        ASSERT_NE(at, std::string::npos) << key;
        // Removes the key, its value and the comma after it, for example the 17 characters of
        // "menuFade":false, with its quotes. This works only for a key that is not the last one
        // and whose value contains no comma.
        text.erase(at, text.find(',', at) + 1 - at);
    }
    // Goes in right after the opening brace; the trailing comma joins it to the first real key.
    text.insert(1, "\"somethingNew\": [1, {\"x\": 2}], ");
    WriteSave("  " + text + "\n");
    StartGame();
    // 77.5 proves that the file was really loaded, so the two defaults below come from the missing
    // keys and not from a fresh game. The saved 9 and false were chosen to differ from those
    // defaults.
    EXPECT_EQ(record().actualAttention, 77.5);
    EXPECT_EQ(record().actualAttentionClickGain, 1.0);
    EXPECT_TRUE(record().menuFade);
}

TEST_F(PlayerStatsTest, FailedWriteKeepsTheOldSaveAndTellsThePlayerOnce) {
    StartGame();
    record().actualAttention = 10;
    PlayerStats::Save->SavePlayerStats();
    std::string good = ReadSave();
    driver->engine().storage().SetWriteFaultForTesting(true);
    record().actualAttention = 20;
    PlayerStats::Save->SavePlayerStats();
    EXPECT_EQ(ReadSave(), good);
    EXPECT_EQ(gainText->text, "Could not save");
    // The panel is closed and the text emptied so that a second message from the next failed save
    // could not be mistaken for the first.
    gainPanel->SetActive(false);
    gainText->text = "";
    PlayerStats::Save->SavePlayerStats();
    EXPECT_EQ(gainText->text, "");  // told once
    driver->Advance(2);
    EXPECT_EQ(record().actualAttention, 20);  // the game goes on
}

TEST_F(PlayerStatsTest, AFirstSaveThatFailsNeverSaysAnEarlierSaveIsKept) {
    StartGame();
    // The wording depends on whether a save already exists, so the test first makes sure that
    // starting the game has not written one.
    ASSERT_FALSE(driver->engine().storage().Exists("Save.json"));
    driver->engine().storage().SetWriteFaultForTesting(true);
    PlayerStats::Save->SavePlayerStats();
    EXPECT_EQ(gainText->text, "Could not save, and nothing is kept");
    PlayerStats::Save->PlayerSaveWithInformation();
    EXPECT_EQ(gainText->text, "Could not save, and nothing is kept");
    // Once a save is there, a failure keeps it.
    driver->engine().storage().SetWriteFaultForTesting(false);
    PlayerStats::Save->SavePlayerStats();
    driver->engine().storage().SetWriteFaultForTesting(true);
    PlayerStats::Save->PlayerSaveWithInformation();
    EXPECT_EQ(gainText->text, "Could not save");
}

TEST_F(PlayerStatsTest, TheSaveButtonNeverSaysSavedAfterAFailedWrite) {
    StartGame();
    PlayerStats::Save->SavePlayerStats();  // an earlier save, which a failed write keeps
    driver->engine().storage().SetWriteFaultForTesting(true);
    for (int press = 0; press < 3; ++press) {
        PlayerStats::Save->PlayerSaveWithInformation();
        EXPECT_EQ(gainText->text, "Could not save") << press;
    }
    driver->engine().storage().SetWriteFaultForTesting(false);
    // Closed by hand, so if the panel is open after the next save, that save must have opened it.
    gainPanel->SetActive(false);
    PlayerStats::Save->PlayerSaveWithInformation();
    EXPECT_EQ(notice->text, "Game saved!");
    EXPECT_FALSE(gainPanel->activeSelf()) << "a save that worked takes none of the next taps";
}

TEST_F(PlayerStatsTest, ASaveTooLargeToLoadBackIsNotWritten) {
    StartGame();
    PlayerStats::Save->SavePlayerStats();
    const std::string good = ReadSave();
    // The nick alone is as long as the largest text allowed, so the keys and punctuation around it
    // push the save over the limit.
    record().characterNick = std::string(SaveCodec::kMaxTextBytes, 'n');
    PlayerStats::Save->PlayerSaveWithInformation();
    EXPECT_EQ(ReadSave(), good);
    EXPECT_EQ(gainText->text, "Could not save");
}

TEST_F(PlayerStatsTest, AnUnreadableSaveGivesWayToTheNewestReadableBackup) {
    StartGame(1700000000);
    // Each save moves the earlier ones back by one. After four of them Save.json holds 4, backup-1
    // holds 3, backup-2 holds 2 and backup-3 holds 1.
    for (double attention : {1.0, 2.0, 3.0, 4.0}) {
        record().actualAttention = attention;
        PlayerStats::Save->SavePlayerStats();
    }
    driver.reset();
    // The save and its newest backup are damaged; the next one holds attention 2.
    WriteSave("{\"actualAttention\": 12");
    std::ofstream(folders.data / "Save.json.backup-1", std::ios::binary) << "garbage";
    StartGame(1700000000);
    EXPECT_EQ(record().actualAttention, 2);
    EXPECT_TRUE(fs::exists(folders.data / "Save.json.unreadable-1700000000"));
    EXPECT_NE(gainText->text.find("Save.json.backup-2"), std::string::npos) << gainText->text;
    driver.reset();

    // With no backup readable either, a fresh game, and the player is told.
    for (int n = 1; n <= 3; ++n)
        std::ofstream(folders.data / ("Save.json.backup-" + std::to_string(n)), std::ios::binary) << "{";
    // Valid JSON, but a list and not an object, so it is refused like the cut-off text before it.
    WriteSave("[]");
    StartGame(1700000000);
    EXPECT_EQ(record().actualAttention, 0);
    EXPECT_EQ(gainText->text, "Old save kept aside");
    // Both damaged saves of the same second are kept.
    EXPECT_TRUE(fs::exists(folders.data / "Save.json.unreadable-1700000000"));
    // The clock value is the same as at the previous start, so the plain name is already taken and
    // the second file gets the suffix -2.
    EXPECT_TRUE(fs::exists(folders.data / "Save.json.unreadable-1700000000-2"));
}

TEST_F(PlayerStatsTest, UnreadableSettingsAreToldToThePlayer) {
    fs::create_directories(folders.config);
    std::ofstream(folders.config / "settings.json", std::ios::binary) << "{\"language\": ";
    StartGame();
    EXPECT_TRUE(gainPanel->activeSelf());
    EXPECT_EQ(gainText->text, "Settings kept aside");
}

// The load's message is looked up once the player's stored language is applied, not before.
TEST_F(PlayerStatsTest, LoadProblemsAreToldInTheStoredLanguage) {
    fs::create_directories(folders.config);
    std::ofstream(folders.config / "settings.json", std::ios::binary) << "{\"language\":\"pl\"}";
    WriteSave("{\"actualAttention\": 12");
    StartGame(1700000000);
    // The Polish form of the message that other tests expect as "Old save kept aside".
    EXPECT_EQ(gainText->text, "Stary zapis odłożony");
}

// A data folder moved away while the game runs may be made anew and locked by a second game: the first
// one stops saving instead of writing over it, and says so.
TEST_F(PlayerStatsTest, SavingStopsWhenTheDataFolderIsNoLongerTheLockedOne) {
    StartGame(1700000000);
    record().actualAttention = 10;
    PlayerStats::Save->SavePlayerStats();
    platform::Storage& storage = driver->engine().storage();
    ASSERT_TRUE(platform::Storage::IdentityOf(folders.data));
    // The identity has to be taken before the rename below; afterwards the same path leads to a
    // different folder.
    storage.PinFolder(*platform::Storage::IdentityOf(folders.data));
    const fs::path moved = folders.data.parent_path() / "moved-away";
    fs::rename(folders.data, moved);
    fs::create_directories(folders.data);  // another game's folder now
    record().actualAttention = 20;
    PlayerStats::Save->SavePlayerStats();
    EXPECT_EQ(gainText->text, "Saving stopped");
    gainPanel->SetActive(false);
    // Quitting saves as well, so it too must leave the new folder empty. The panel was closed just
    // before, so a repeated message would show as an open panel.
    driver->Quit();
    EXPECT_TRUE(fs::is_empty(folders.data));
    EXPECT_FALSE(gainPanel->activeSelf());  // told once
    PlayerStats::Save->PlayerSaveWithInformation();
    EXPECT_EQ(gainText->text, "Saving stopped");  // never "saved"
    EXPECT_TRUE(fs::is_empty(folders.data));
    // The last good save went away with the moved folder and must still hold 10; the 20 set after
    // the move may not have reached it.
    std::ifstream in(moved / "Save.json", std::ios::binary);
    auto kept = SaveCodec::FromJson(std::string(std::istreambuf_iterator<char>(in), {}));
    ASSERT_TRUE(kept.record) << kept.error;
    EXPECT_EQ(kept.record->actualAttention, 10);
}
