/*
 * Checks moving a save in and out of the game as text. The tests run the complete game scene and
 * work on the live record in PlayerStats::Instance, either by clicking the panels as a player does
 * or by handing text straight to TextSaveManagear. An import has two steps: Gameloaded judges the
 * text and, if it accepts it, opens a question; the record changes only once that question is
 * answered with yes. Refused texts must leave the record as it was and, where the message is
 * checked, say why in the gain information panel.
 */
#include <gtest/gtest.h>

#include "platform/Driver.h"
#include "platform/InputField.h"
#include "platform/Storage.h"
#include "platform/Text.h"
#include "scene/GameScene.h"
#include "shell/GameManagear.h"
#include "state/PlayerStats.h"
#include "state/SaveCodec.h"
#include "state/TextSaveManagear.h"

using namespace platform;

namespace {

// Each test gets its own driver with the scene loaded, one frame run and the settings opened,
// because the export and import buttons are clicked from there.
struct TextSaveFixture : ::testing::Test {
    Driver driver{[](Engine& engine) { GameScene::Build(engine, GameScene::DefaultContentFolder()); }};
    void SetUp() override {
        driver.Load();
        driver.RunFrames(1);
        driver.Click("SettingsButton");
    }
    // The panel must be active and hold an input field: the result of FindActive is dereferenced
    // unchecked, so a closed panel crashes the test instead of failing it.
    InputField& Field(const std::string& panel) {
        return *driver.FindActive(panel)->GetComponentInChildren<InputField>();
    }
};

}  // namespace

using TextSaveTest = TextSaveFixture;

// The copy in before is taken ahead of the export, and attention is zeroed after it, so the final
// comparison can pass only if the import really brought the old values back. The nick has a
// non-ASCII letter to prove that UTF-8 survives the trip.
TEST_F(TextSaveTest, ExportThenImportGivesBackTheSameRecord) {
    PlayerStats::Instance->actualAttention = 4242.5;
    PlayerStats::Instance->characterNick = "żaba";
    PlayerStats::Instance->lastTime = 123456;
    PlayerStatsInstance before = *PlayerStats::Instance;
    ASSERT_TRUE(driver.Click("ExportSaveButton"));
    std::string exported = Field("TextSavePanel").text();
    // The first blank, line break or '=' has to be the first '='. Without padding both searches
    // give npos, which is equal too.
    EXPECT_EQ(exported.find_first_of(" \n="), exported.find('='));  // one line, padding only at the end
    ASSERT_TRUE(driver.Click("TextSaveCopy"));
    PlayerStats::Instance->actualAttention = 0;

    ASSERT_TRUE(driver.Click("ImportSaveButton"));
    ASSERT_TRUE(driver.Click("TextLoadPaste"));
    EXPECT_EQ(Field("TextLoadPanel").text(), exported);
    ASSERT_TRUE(driver.Click("TextLoadConfirm"));
    ASSERT_TRUE(driver.Click("ImportConfirmYes"));
    EXPECT_EQ(*PlayerStats::Instance, before);
    // A finished import empties the field but leaves its panel open, otherwise Field could not
    // find it here.
    EXPECT_EQ(Field("TextLoadPanel").text(), "");
    EXPECT_EQ(driver.FindActive("GainInformationPanelText")->GetComponent<Text>()->text,
              GameManagear::TranslateText("GameLoaded"));
}

// Goes round the panels and calls the two import steps directly. The cash differs between the
// rounds, 99 and then 7, so the Base64 round cannot pass on what the raw JSON round left behind.
TEST_F(TextSaveTest, ImportTakesRawJsonAndIgnoresSurroundingWhiteSpace) {
    PlayerStatsInstance other;
    other.actualCash = 99;
    auto* manager = driver.scene().Find("Game")->GetComponent<TextSaveManagear>();
    manager->Gameloaded("\n  " + SaveCodec::ToJson(other) + "  \r\n");
    manager->ConfirmImport();
    EXPECT_EQ(PlayerStats::Instance->actualCash, 99);
    other.actualCash = 7;
    manager->Gameloaded("\t" + GameManagear::Base64Encode(SaveCodec::ToJson(other)) + "\n");
    manager->ConfirmImport();
    EXPECT_EQ(PlayerStats::Instance->actualCash, 7);
}

// Each text fails at a different point: 49 characters is one short of the limit, '!' is not in the
// Base64 alphabet, the third decodes to something that is not JSON, and the last is JSON with a
// string where a number belongs. The refused text stays in the field.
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

TEST_F(TextSaveTest, TextsThatAreNotASaveAreRefusedWithAMessage) {
    driver.Click("ImportSaveButton");
    PlayerStats::Instance->actualAttention = 5;
    // Well-formed JSON, but with keys of a different file: parsing alone must not be enough to be
    // taken for a save.
    const std::string settingsFile =
        "{\"checkTime_highBits\": 0, \"checkTime_lowBits\": 1767225600, \"language\": \"pl\"}";
    // Has real record fields such as actualCash, yet too few of them to count as a save.
    const std::string fewKeys =
        "{\"actualCash\":1e9,\"characterNick\":\"somebody else entirely\",\"gameLanguage\":\"en\"}";
    // All of these have at least 50 characters, so the answer is ImportFailed and not
    // ImportTooShort. The last is one byte over the size limit.
    for (const std::string& text : {std::string(80, '!'), GameManagear::Base64Encode(std::string(60, 'x')),
                                    settingsFile, GameManagear::Base64Encode(settingsFile), fewKeys,
                                    std::string(TextSaveManagear::kMaxPastedBytes + 1, 'A')}) {
        // Cut to 60 characters because the oversized text would flood a failure message.
        SCOPED_TRACE(text.substr(0, 60));
        // Hides the message of the round before; left open, it would satisfy the checks below even
        // if this text brought no message.
        if (GameObject* told = driver.FindActive("GainInformationPanel")) told->SetActive(false);
        Field("TextLoadPanel").SetText(text);
        driver.Click("TextLoadConfirm");
        EXPECT_EQ(driver.FindActive("ImportConfirmPanel"), nullptr);
        EXPECT_EQ(PlayerStats::Instance->actualAttention, 5);
        ASSERT_NE(driver.FindActive("GainInformationPanelText"), nullptr);
        EXPECT_EQ(driver.FindActive("GainInformationPanelText")->GetComponent<Text>()->text,
                  GameManagear::TranslateText("ImportFailed"));
    }
}

// Under 50 characters a text is too short to be a save, and the player hears so; the rule counts
// characters, not bytes.
TEST_F(TextSaveTest, TheShortTextRuleCountsCharactersNotBytes) {
    auto* manager = driver.scene().Find("Game")->GetComponent<TextSaveManagear>();
    struct Case {
        int characters;
        const char* message;
    };
    // 49 letters take 98 bytes, so a rule counting bytes would let them through. 50 letters pass
    // the length rule and are then refused as unreadable, which gives the other message.
    for (Case c : {Case{0, "ImportTooShort"}, Case{49, "ImportTooShort"}, Case{50, "ImportFailed"}}) {
        SCOPED_TRACE(c.characters);
        if (GameObject* told = driver.FindActive("GainInformationPanel")) told->SetActive(false);
        std::string polish;
        for (int i = 0; i < c.characters; ++i) polish += "ż";  // two bytes each
        manager->Gameloaded(polish);
        EXPECT_EQ(driver.FindActive("ImportConfirmPanel"), nullptr);
        ASSERT_NE(driver.FindActive("GainInformationPanelText"), nullptr);
        EXPECT_EQ(driver.FindActive("GainInformationPanelText")->GetComponent<Text>()->text,
                  GameManagear::TranslateText(c.message));
    }
    // If both keys had the same translation, the loop above could not tell the two refusals apart.
    EXPECT_NE(GameManagear::TranslateText("ImportTooShort"), GameManagear::TranslateText("ImportFailed"));
}

TEST_F(TextSaveTest, TheImportAsksFirstAndKeepsTheReplacedGame) {
    PlayerStats::Instance->actualAttention = 1500;
    PlayerStats::Instance->actualRank = 1;
    PlayerStatsInstance pasted;
    pasted.actualAttention = 2.5e6;
    pasted.actualCash = 12;
    pasted.actualRank = 3;
    auto* manager = driver.scene().Find("Game")->GetComponent<TextSaveManagear>();
    manager->Gameloaded(GameManagear::Base64Encode(SaveCodec::ToJson(pasted)));
    ASSERT_NE(driver.FindActive("ImportConfirmPanel"), nullptr);
    const std::string shown = driver.FindActive("ImportConfirmText")->GetComponent<Text>()->text;
    // The question has to show both games, so that the player can compare them: the rank and
    // attention of each, and the pasted cash.
    for (const std::string& part :
         {GameManagear::TranslateText("RankName1"), GameManagear::TranslateText("RankName3"),
          GameManagear::FormatNumber(1500, true), GameManagear::FormatNumber(2.5e6, true),
          GameManagear::FormatNumber(12, false)})
        EXPECT_NE(shown.find(part), std::string::npos) << part << " in " << shown;
    // No: nothing changes.
    ASSERT_TRUE(driver.Click("ImportConfirmNo"));
    // The yes round below relies on this too: the game it replaces must still be the one with 1500
    // attention.
    EXPECT_EQ(PlayerStats::Instance->actualAttention, 1500);
    EXPECT_EQ(driver.FindActive("ImportConfirmPanel"), nullptr);
    // Yes: the pasted game is live and the one it replaced is on disk.
    manager->Gameloaded(GameManagear::Base64Encode(SaveCodec::ToJson(pasted)));
    ASSERT_TRUE(driver.Click("ImportConfirmYes"));
    EXPECT_EQ(PlayerStats::Instance->actualAttention, 2.5e6);
    Storage& storage = driver.engine().storage();
    // The name ends in the clock's second at the time of the import, so the clock must not reach
    // another second before this line.
    const std::string keptName =
        std::string(TextSaveManagear::kBeforeImportName) + "-" + std::to_string(driver.clock().UnixSeconds());
    auto kept = SaveCodec::FromJson(storage.ReadAllText(keptName).text);
    ASSERT_TRUE(kept.record) << kept.error;
    // The old values, not the pasted 2.5e6 and rank 3, show that the file was made from the record
    // before it was replaced.
    EXPECT_EQ(kept.record->actualAttention, 1500);
    EXPECT_EQ(kept.record->actualRank, 1);
}
