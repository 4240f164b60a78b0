#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "economy/ShopItem.h"
#include "economy/ShopManagear.h"
#include "economy/StudyItem.h"
#include "platform/Engine.h"
#include "platform/Storage.h"
#include "platform/Text.h"
#include "scene/SavedSceneFixture.h"
#include "state/RecordRanges.h"
#include "state/SaveCodec.h"
#include "state/TextSaveManagear.h"

using namespace platform;
using Json = nlohmann::ordered_json;

namespace {

// How a hostile record sets every field of one type.
struct Extreme {
    const char* name;
    Json integer;  // int fields
    Json longInt;  // long fields
    Json real;     // double fields
    Json single;   // float fields
    std::string text;
};

// Fifteen mebibytes, 15,728,640 characters of one byte each.
std::string LongText() {
    return std::string(15 * 1024 * 1024, 'n');
}

// Every field of a fresh record set to one extreme of its type (arrays element by element).
std::string HostileSave(const Extreme& extreme) {
    // Starting from a serialised default record means that each field the codec writes is visited,
    // including ones added later.
    Json record = Json::parse(SaveCodec::ToJson(PlayerStatsInstance{}));
    const auto spoil = [&](Json& value, const std::string& key) {
        // JSON numbers do not tell int from long or float from double, so the type is chosen by
        // field name. A field in none of the lists gets the int extreme, so a new long, float or
        // double field has to be added here.
        static const char* const kLongs[] = {"lastTime", "savedCheatTime", "secondsInWorkLeft"};
        static const char* const kFloats[] = {"clickAttentionBooster",
                                              "idleAttentionBooster",
                                              "musicVolume",
                                              "nightClickMultipler",
                                              "sfxVolume",
                                              "shopPriceMultipler",
                                              "shopProgressMultipler"};
        static const char* const kDoubles[] = {"actualAttenionIdleGain",      "actualAttention",
                                               "actualAttentionClickGain",    "actualCash",
                                               "actualCashIdleGain",          "cashEarnedLimit",
                                               "shopGivedAttentionClickGain", "shopGivedAttentionIdleGain",
                                               "shopGivedCashIdleGain"};
        const auto in = [&](const auto& names) { return std::ranges::find(names, key) != std::end(names); };
        // The nick takes the whole text (the largest the save may be); the other strings a piece of it.
        if (value.is_string()) value = key == "characterNick" ? extreme.text : extreme.text.substr(0, 4096);
        // Strings are finished by now and true/false values are left as they are.
        if (!value.is_number()) return;
        value = in(kLongs)     ? extreme.longInt
                : in(kFloats)  ? extreme.single
                : in(kDoubles) ? extreme.real
                               : extreme.integer;
    };
    for (auto& [key, value] : record.items()) {
        if (value.is_array()) {
            // Elements have no name of their own, so they take their type from the array's key.
            for (Json& element : value) spoil(element, key);
        } else {
            spoil(value, key);
        }
    }
    return record.dump();
}

// For floating-point types the lowest value is -max(), because min() is the smallest positive
// number. "minus one" uses -1000.0 for doubles and puts control and direction characters into the
// text.
const Extreme kExtremes[] = {
    {"lowest", std::numeric_limits<int32_t>::min(), std::numeric_limits<int64_t>::min(),
     -std::numeric_limits<double>::max(), -std::numeric_limits<float>::max(), ""},
    {"highest", std::numeric_limits<int32_t>::max(), std::numeric_limits<int64_t>::max(),
     std::numeric_limits<double>::max(), std::numeric_limits<float>::max(), LongText()},
    {"minus one", -1, -1, -1000.0, -1.0, "\x01ąę\u202e\t"},
    {"zero", 0, 0, 0.0, 0.0, "x"},
};

struct HostileSaveTest : SavedSceneFixture {
    // The import asks before it replaces the game: the player says yes.
    void ConfirmImport() { driver->Click("ImportConfirmYes"); }

    RecordBounds Bounds() { return driver->scene().Find("Game")->GetComponent<PlayerStats>()->bounds; }

    // Plays a little: frames, presses, a pause away, purchases in the shop and the study.
    void Play() {
        // An open panel holds the phone back, so messages are closed before the presses.
        CloseMessages();
        for (int i = 0; i < 30; ++i) driver->Press("ClickObject");
        driver->RunFrames(120);
        driver->Pause();
        // The clock moves on by 259,200 seconds, three days, between Pause() and Resume(), so the
        // game comes back to a long absence.
        driver->SetClock(driver->engine().clock().UnixSeconds() + 3 * 86400);
        driver->Resume();
        driver->RunFrames(60);
        CloseMessages();
        for (ShopItem* item : driver->scene().FindComponents<ShopItem>()) {
            // BuyUpgrade() is not told which item to buy, so the item's panel has to be opened
            // first.
            item->OpenBuyPanel();
            ShopManagear::Instance->BuyUpgrade();
        }
        for (StudyItem* item : driver->scene().FindComponents<StudyItem>()) item->Study();
        driver->RunFrames(10);
    }

    // What no record may break, whatever it held.
    void ExpectInvariants(const char* name) {
        SCOPED_TRACE(name);
        const PlayerStatsInstance& r = record();
        const RecordBounds bounds = Bounds();
        for (double balance : {r.actualAttention, r.actualCash, r.actualAttenionIdleGain,
                               r.actualCashIdleGain, r.actualAttentionClickGain}) {
            EXPECT_TRUE(std::isfinite(balance) && balance >= 0) << balance;
        }
        // A balance this large must still be shown as something other than a plain zero.
        if (r.actualAttention > 1e36) {
            EXPECT_NE(TextOf("AttentionText"), "0");
        }
        EXPECT_GE(r.maxIdeGainDay, 1);
        EXPECT_GE(r.shopPriceMultipler, 1.0f);
        EXPECT_LE(r.actualRank, bounds.highestRank);
        EXPECT_LE(r.ratedGame, 2);
        EXPECT_GE(r.ratedGame, 0);
        for (std::size_t i = 0; i < 25; ++i) {
            EXPECT_GE(r.shopProgress[i], 0);
            // Levels given to the player raise the shop's ceiling, so they are added to the item's
            // own maximum. The study has no such addition.
            EXPECT_LE(r.shopProgress[i], bounds.shopMaxLevel[i] + r.givedMaxUpgradeLevels);
            EXPECT_GE(r.studyProgress[i], 0);
            EXPECT_LE(r.studyProgress[i], bounds.studyMaxLevel[i]);
        }
        // The limit is in characters and size() is in bytes; a UTF-8 character takes up to four.
        EXPECT_LE(r.characterNick.size(), 4 * RecordRanges::kNickCharacters);
        EXPECT_LE(r.characterCity.size(), 4 * RecordRanges::kCityCharacters);
        // Counters may go on rising after loading: one that starts at the limit passes it during
        // the presses in Play(), and the extra 1000 leaves room for that.
        for (int32_t counter : {r.actualClicks, r.daysPlayed, r.totalWorkProgress, r.totalDoneRisikActions})
            EXPECT_TRUE(counter >= 0 && counter <= RecordRanges::kCounterLimit + 1000) << counter;
    }

    // With nothing to spend, nothing may be bought.
    void ExpectNoFreePurchase() {
        // No frames run in this method, so idle gains cannot refill the balances between the
        // attempts.
        record().actualAttention = 0;
        record().actualCash = 0;
        const auto shop = record().shopProgress;
        const auto study = record().studyProgress;
        for (ShopItem* item : driver->scene().FindComponents<ShopItem>()) {
            item->OpenBuyPanel();
            ShopManagear::Instance->BuyUpgrade();
        }
        for (StudyItem* item : driver->scene().FindComponents<StudyItem>()) item->Study();
        EXPECT_EQ(record().shopProgress, shop);
        EXPECT_EQ(record().studyProgress, study);
        EXPECT_GE(record().actualAttention, 0);
        EXPECT_GE(record().actualCash, 0);
    }
};

}  // namespace

TEST_F(HostileSaveTest, AHostileSaveFileLoadsIntoRangeAndPlays) {
    for (const Extreme& extreme : kExtremes) {
        SCOPED_TRACE(extreme.name);
        // Clears what the previous round saved. The folder is made again at once because the save
        // text is written before Start().
        std::filesystem::remove_all(folders.data);
        std::filesystem::create_directories(folders.data);
        WriteSaveText(HostileSave(extreme));
        Start(1767272400, false);
        Play();
        ExpectInvariants(extreme.name);
        ExpectNoFreePurchase();
        driver.reset();
    }
}

TEST_F(HostileSaveTest, AHostilePastedTextImportsIntoRangeAndPlays) {
    for (const Extreme& extreme : kExtremes) {
        SCOPED_TRACE(extreme.name);
        std::filesystem::remove_all(folders.data);
        Start();
        CloseMessages();
        auto* manager = driver->scene().FindComponents<TextSaveManagear>().front();
        manager->Gameloaded(HostileSave(extreme));
        // Until the player agrees, the fresh game stays in place, and the checks below would test
        // that one instead of the pasted record.
        ConfirmImport();
        Play();
        ExpectInvariants(extreme.name);
        ExpectNoFreePurchase();
        driver.reset();
    }
}

namespace {

// A save of the fixture's game cut down to its first `keys` keys.
std::string SaveWithKeys(const PlayerStatsInstance& record, std::size_t keys) {
    Json whole = Json::parse(SaveCodec::ToJson(record));
    Json cut = Json::object();
    for (auto& [key, value] : whole.items()) {
        if (cut.size() == keys) break;
        cut[key] = value;
    }
    return cut.dump();
}

std::string FileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The attention of the save in a file, or -1 when it holds no save.
double AttentionIn(const std::filesystem::path& path) {
    auto parsed = SaveCodec::FromSave(FileText(path));
    return parsed.record ? parsed.record->actualAttention : -1;
}

}  // namespace

// Save files that are damaged, or JSON that is not a save, never start a new game over the backups: the
// file is kept aside as it was, the newest backup that reads is loaded, the player is told which, and
// the saves that follow never rotate the game away.
TEST_F(HostileSaveTest, ASaveFileThatIsNoSaveGivesWayToTheNewestBackupThatReads) {
    const std::string full = SaveCodec::ToJson(save);
    struct Case {
        const char* name;
        std::string saveFile;
        std::string backup1;      // empty: a good backup
        double loaded;            // the attention of the game that starts
        const char* backupNamed;  // the backup the player is told of; nullptr: none (the file was a save)
    };
    const Case cases[] = {
        {"an empty object", "{}", "", 3000, "Save.json.backup-1"},
        {"a copy of settings.json",
         R"({"checkTime_highBits":0,"checkTime_lowBits":1767225600,"language":"pl","numberNotation":"short"})",
         "", 3000, "Save.json.backup-1"},
        {"one key", R"({"actualAttention":5})", "", 3000, "Save.json.backup-1"},
        {"one key short of a save", SaveWithKeys(save, SaveCodec::kMinSaveKeys - 1), "", 3000,
         "Save.json.backup-1"},
        {"an array", "[]", "", 3000, "Save.json.backup-1"},
        {"null", "null", "", 3000, "Save.json.backup-1"},
        {"an empty file", "", "", 3000, "Save.json.backup-1"},
        {"cut short", full.substr(0, full.size() / 2), "", 3000, "Save.json.backup-1"},
        {"not text", std::string("\x89PNG\r\n\x1a\n\0\0", 10), "", 3000, "Save.json.backup-1"},
        {"the newest backup is no save either", "{}", R"({"actualAttention":5})", 2000, "Save.json.backup-2"},
        {"the fewest keys a save may have", SaveWithKeys(save, SaveCodec::kMinSaveKeys), "", 0, nullptr},
    };
    const int64_t now = 1767272400;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(folders.data);
        std::filesystem::create_directories(folders.data);
        for (int n = 1; n <= 3; ++n) {
            PlayerStatsInstance older = save;
            older.actualAttention = 1000.0 * (4 - n);  // backup-1 3000, backup-2 2000, backup-3 1000
            std::ofstream(folders.data / Storage::BackupName("Save.json", n), std::ios::binary)
                << (n == 1 && !c.backup1.empty() ? c.backup1 : SaveCodec::ToJson(older));
        }
        WriteSaveText(c.saveFile);
        MakeDriver(
            [this](Engine& engine) {
                problems = GameScene::Build(engine, GameScene::DefaultContentFolder());
            },
            now);
        driver->Load();
        driver->RunFrames(2);
        EXPECT_EQ(record().actualAttention, c.loaded);
        if (c.backupNamed) {
            EXPECT_EQ(record().characterNick, "tester");
            const std::string told = TextOf("GainInformationPanelText");
            EXPECT_NE(told.find(GameManagear::TranslateText("SaveRestoredFromBackup")), std::string::npos)
                << told;
            EXPECT_NE(told.find(c.backupNamed), std::string::npos) << told;
            EXPECT_EQ(FileText(folders.data / ("Save.json.unreadable-" + std::to_string(now))), c.saveFile);
        }
        // Four saves later the game is still the one that was loaded, and what could not be read is
        // still there as it was.
        for (int saves = 0; saves < 4; ++saves) {
            driver->SetClock(now + 60 * (saves + 1));
            PlayerStats::Save->SavePlayerStats();
        }
        EXPECT_EQ(AttentionIn(folders.data / "Save.json"), c.loaded);
        if (c.backupNamed) {
            EXPECT_EQ(FileText(folders.data / ("Save.json.unreadable-" + std::to_string(now))), c.saveFile);
        }
        if (!c.backup1.empty()) {
            EXPECT_EQ(FileText(folders.data / ("Save.json.backup-1.unreadable-" + std::to_string(now))),
                      c.backup1);
        }
        driver.reset();
    }
}

// Every import keeps the game it replaced under a name of its own: a second import, even in the same
// second or after a restart, never writes over the first one's copy. The newest few are kept.
TEST_F(HostileSaveTest, EveryImportKeepsTheGameItReplaced) {
    Start();  // the player's own game: "tester"
    CloseMessages();
    const auto import = [this](const std::string& nick) {
        PlayerStatsInstance pasted = save;
        pasted.characterNick = nick;
        driver->scene().FindComponents<TextSaveManagear>().front()->Gameloaded(
            GameManagear::Base64Encode(SaveCodec::ToJson(pasted)));
        ConfirmImport();
        CloseMessages();
        EXPECT_EQ(record().characterNick, nick);
    };
    // The games in the kept copies, by nick.
    const auto keptGames = [this] {
        std::vector<std::string> games;
        for (const auto& entry : std::filesystem::directory_iterator(folders.data)) {
            if (!entry.path().filename().string().starts_with(TextSaveManagear::kBeforeImportName)) continue;
            auto parsed = SaveCodec::FromSave(FileText(entry.path()));
            games.push_back(parsed.record ? parsed.record->characterNick : "?");
        }
        std::sort(games.begin(), games.end());
        return games;
    };
    // Import A, start again, import B, play two minutes.
    import("A");
    driver->Quit();
    driver.reset();
    Start(1767272400 + 30, false);
    CloseMessages();
    import("B");
    driver->Advance(120);
    driver->Quit();
    EXPECT_EQ(keptGames(), (std::vector<std::string>{"A", "tester"}));
    // Five more in one second: the newest five copies stay, the oldest ones go.
    for (const char* nick : {"C", "D", "E", "F", "G"}) import(nick);
    EXPECT_EQ(keptGames(), (std::vector<std::string>{"B", "C", "D", "E", "F"}));
    EXPECT_EQ(TextSaveManagear::kBeforeImportKept, 5);
}

// A save that cannot be written (here: over the file size limit, a real write that fails as a full disk
// does) leaves Save.json and its three backups as they were, however often it is tried; the backups
// never become copies of one file.
TEST_F(HostileSaveTest, FailedSavesLeaveTheSaveAndItsBackupsAsTheyWere) {
    Start();
    CloseMessages();
    for (double attention : {1.0, 2.0, 3.0, 4.0}) {
        record().actualAttention = attention;
        PlayerStats::Save->SavePlayerStats();
    }
    const std::vector<std::string> names = {"Save.json", "Save.json.backup-1", "Save.json.backup-2",
                                            "Save.json.backup-3"};
    const auto inode = [this](const std::string& name) {
        struct stat info {};
        return ::stat((folders.data / name).c_str(), &info) == 0 ? info.st_ino : ino_t{0};
    };
    std::vector<std::string> before;
    for (const std::string& name : names) before.push_back(FileText(folders.data / name));

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // A file may grow to 256 bytes here; the save is a few kilobytes. Ignored, the signal becomes
        // the EFBIG a write gets.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{256, 256};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) std::_Exit(2);
        for (int attempt = 0; attempt < 5; ++attempt) {
            record().actualAttention = 10.0 + attempt;
            PlayerStats::Save->PlayerSaveWithInformation();
            if (TextOf("GainInformationPanelText") != GameManagear::TranslateText("SaveFailed"))
                std::_Exit(3);
        }
        std::_Exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << "2: no file size limit; 3: the save button did not say it failed";
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(folders.data))
        if (entry.path().filename().string().starts_with("Save.json"))
            left.push_back(entry.path().filename());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, names);  // no temporary file left either
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_TRUE(FileText(folders.data / names[i]) == before[i])
            << names[i] << " now holds the save of attention " << AttentionIn(folders.data / names[i]);
        for (std::size_t j = i + 1; j < names.size(); ++j) EXPECT_NE(inode(names[i]), inode(names[j]));
    }
    // With room again, the next save rotates as ever.
    record().actualAttention = 5;
    PlayerStats::Save->SavePlayerStats();
    EXPECT_EQ(AttentionIn(folders.data / "Save.json"), 5);
    EXPECT_EQ(AttentionIn(folders.data / "Save.json.backup-1"), 4);
    EXPECT_EQ(AttentionIn(folders.data / "Save.json.backup-3"), 2);
}
