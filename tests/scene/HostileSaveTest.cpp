/*
 * Gives the game records whose fields hold extreme values and checks that it still starts, plays
 * and sells nothing for free. HostileSave() turns each entry of kExtremes into save text; one test
 * writes it as the save file before the start, the other pastes it into a running game. Both then
 * play a little, check the limits and try to buy with empty balances. That last step overwrites
 * the balances, so it has to follow the limit checks. Each round ends by destroying the driver, so
 * the next one starts a new game.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "economy/ShopItem.h"
#include "economy/ShopManagear.h"
#include "economy/StudyItem.h"
#include "platform/Engine.h"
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
