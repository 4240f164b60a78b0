/*
 * Drives the character creation panel through simulated typing, clicks and frames, and checks the
 * refusals, the stored record and the lower-casing of text underneath. The fixture builds a small
 * scene whose create button calls CreateCharacter, and its Create helper fills both fields, picks
 * a portrait and clicks. The outcome is then read from the panel, the message text and the record
 * behind PlayerStats::Instance. A successful creation closes the panel, so tests that create
 * several characters in one scene open it again before each attempt.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "character/CharacterCreate.h"
#include "character/TextCase.h"
#include "platform/Driver.h"
#include "platform/Image.h"
#include "progression/Unlocks.h"
#include "shell/GameManagear.h"
#include "shell/GuiHandle.h"
#include "state/PlayerStats.h"
#include "state/SavingBlock.h"

using namespace platform;

namespace {

// The character panel of a new game, open over a small scene with the state owner and the shell.
struct CharacterFixture : ::testing::Test {
    // Set by Build, which the driver runs: declared before it.
    CharacterCreate* creator = nullptr;
    GameObject* panel = nullptr;
    Driver driver{[this](Engine& engine) {
        // The message texts are their own keys in brackets, so a test can tell from the shown text
        // which key was used.
        engine.localization().LoadTable("en", R"({"UsersNames":"NightOwl,Scroller","LennyFaces":"x",
            "NormalCity":"[NormalCity]","ZovozeJoke":"[ZovozeJoke]","DeleteAccount":"[DeleteAccount]",
            "PopularPlusNicks":"alex,sam, max","PopularBotsNicks":"bot,sam"})");
        engine.localization().SetLanguage("en");
        Build(engine);
    }};

    void Build(Engine& engine) {
        Scene& scene = engine.scene();
        scene.SetExecutionOrder<PlayerStats>(-1000);
        scene.SetExecutionOrder<GameManagear>(-900);
        GameObject& root = scene.CreateObject("Game");
        root.AddComponent<PlayerStats>();
        root.AddComponent<GameManagear>();
        auto& unlocks = root.AddComponent<Unlocks>();
        panel = &root.AddChild("CreateCharacterPanel");
        panel->AddComponent<GuiHandle>();
        panel->AddComponent<SavingBlock>();
        unlocks.CreateCharacterPanel = panel;
        creator = &panel->AddComponent<CharacterCreate>();
        // The position in characterButtons is the number passed to ChoseCharacter and later stored
        // as characterId. Each portrait needs an Image, because dimming is read from its colour.
        for (int i = 0; i < 4; ++i) {
            GameObject& portrait = panel->AddChild("Portrait" + std::to_string(i));
            portrait.AddComponent<Image>();
            creator->characterButtons.push_back(&portrait);
        }
        creator->nick = &panel->AddChild("Nick").AddComponent<InputField>();
        creator->city = &panel->AddChild("City").AddComponent<InputField>();
        creator->information = &panel->AddChild("Message").AddComponent<Text>();
        GameObject& create = panel->AddChild("Create");
        creator->create = &create.AddComponent<Button>();
        // Tests reach CreateCharacter through this listener, so a button that is not interactable
        // also stops the creation, as it would for a player.
        creator->create->AddListener([this] { creator->CreateCharacter(); });
    }
    void SetUp() override {
        driver.Load();
        driver.RunFrames(1);
    }
    // Fills the panel and presses create; false if the button did not react.
    bool Create(const std::string& nick, const std::string& city, int portrait = 1) {
        driver.Type("Nick", nick);
        driver.Type("City", city);
        creator->ChoseCharacter(portrait);
        // The button follows the fields and the portrait with the frame, so one has to pass
        // between filling the panel and clicking.
        driver.RunFrames(1);
        return driver.Click("Create");
    }
    PlayerStatsInstance& record() { return *PlayerStats::Instance; }
    // The index is not checked: portrait must be 0 to 3.
    float Alpha(int portrait) { return creator->characterButtons[portrait]->GetComponent<Image>()->color.a; }
};

}  // namespace

TEST(TextCase, LowerCasesAsciiLatinOneAndEveryPolishCapital) {
    struct Case {
        const char* in;
        const char* out;
    };
    // Small letters, digits, signs and emoji must come through unchanged. The result may have
    // fewer bytes than the input: İ takes two bytes in UTF-8, its small form i only one.
    const Case cases[] = {
        {"ŁÓDŹ", "łódź"},
        {"ĄĆĘŁŃÓŚŹŻ", "ąćęłńóśźż"},
        {"Radom RADOM radom", "radom radom radom"},
        {"ÀÉÎÕÜÞ×", "àéîõüþ×"},  // the multiplication sign has no small form
        {"ČĎĚŇŘŠŤŮŽ", "čďěňřšťůž"},
        {"İŸ", "iÿ"},
        {"ß ąź 123 ( ͡° ͜ʖ ͡°) 👍", "ß ąź 123 ( ͡° ͜ʖ ͡°) 👍"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(TextCase::ToLower(c.in), c.out) << c.in;
}

TEST(TextCase, KeepsBytesThatAreNotUtf8) {
    // The literals are split because a hex escape swallows every hex digit after it: "\xC5B" would
    // be read as one escape, not as a byte followed by B. C5 lacks its second byte, E2 82 lacks
    // its third, and C1 81 is an overlong spelling of A that must not turn into a.
    const std::string broken = std::string("A\xC5") + "B\xFF\xE2\x82" + "C\xC1\x81";  // cut, stray, overlong
    EXPECT_EQ(TextCase::ToLower(broken), std::string("a\xC5") + "b\xFF\xE2\x82" + "c\xC1\x81");
}

using CharacterCreateTest = CharacterFixture;

TEST_F(CharacterCreateTest, CreateNeedsANickACityAndAPortrait) {
    struct Case {
        const char* nick;
        const char* city;
        bool portrait;
        bool interactable;
    };
    const Case cases[] = {{"", "Kraków", true, false},
                          {"ola", "", true, false},
                          {"ola", "Kraków", false, false},
                          {"ola", "Kraków", true, true}};
    for (const Case& c : cases) {
        // Without the reset, the portrait chosen for an earlier row would still count in the row
        // that expects none.
        creator->chosedChracter.reset();
        driver.Type("Nick", c.nick);
        driver.Type("City", c.city);
        if (c.portrait) creator->ChoseCharacter(3);
        driver.RunFrames(1);
        EXPECT_EQ(creator->create->interactable, c.interactable) << c.nick << "/" << c.city;
    }
}

TEST_F(CharacterCreateTest, RefusalsComeInTheirOrderAndLeaveEverythingAsTyped) {
    struct Case {
        const char* nick;
        const char* city;
        const char* message;
    };
    // The accepted row has to stay last: it stores a nick, and every refused row expects
    // characterNick to be still empty. The row with qklkmisu shows that a refused city also wins
    // over the quitting nick.
    const Case cases[] = {
        {"Anna", "Radom", "[NormalCity]"},       {"anna", "RADOM", "[NormalCity]"},
        {"anna", "ŁÓDŹ", "[NormalCity]"},        {"anna", "SOSNOWIEC", "[NormalCity]"},
        {"Czerwik", "Kraków", "[ZovozeJoke]"},   {"ZOVOZE", "Kraków", "[ZovozeJoke]"},
        {"czerwikov", "Kraków", "[ZovozeJoke]"}, {"Czerwik", "łódź", "[NormalCity]"},  // the city comes first
        {"qklkmisu", "radom", "[NormalCity]"},   {"czerwik ", "Kraków", ""},  // not an exact match: accepted
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nick);
        panel->SetActive(true);
        // Cleared so that a message left by the previous row cannot pass for this row's result.
        creator->information->text.clear();
        ASSERT_TRUE(Create(c.nick, c.city));
        EXPECT_EQ(creator->information->text, c.message);
        bool refused = std::string(c.message) != "";
        EXPECT_EQ(panel->activeSelf(), refused);
        if (refused) {
            EXPECT_EQ(creator->nick->text(), c.nick);
            EXPECT_EQ(creator->city->text(), c.city);
            EXPECT_EQ(record().characterNick, "");
        }
    }
}

TEST_F(CharacterCreateTest, TheQuittingNickQuitsAfterThreeSecondsAndSavesNothing) {
    // The city must be an accepted one, since the city is judged before the nick. The capitals
    // show that this nick is matched without regard to case.
    ASSERT_TRUE(Create("QKLKMISU", "Kraków"));
    EXPECT_EQ(creator->information->text, "[DeleteAccount]");
    EXPECT_TRUE(panel->activeSelf());
    // Brackets the delay: nothing may happen at 2.9 seconds, and 0.2 more brings the clock to 3.1,
    // just past the three.
    driver.Advance(2.9);
    EXPECT_FALSE(driver.engine().application().quitRequested);
    driver.Advance(0.2);
    EXPECT_TRUE(driver.engine().application().quitRequested);
    driver.Quit();  // the quit notices reach every component; the open panel keeps the save unwritten
    EXPECT_FALSE(std::filesystem::exists(driver.engine().storage().PathOf("Save.json")));
    EXPECT_EQ(record().characterNick, "");
}

TEST_F(CharacterCreateTest, ChoosingAPortraitDimsTheOthersAndSetsTheGender) {
    // Two choices in a row show that the dimming is undone as well: portrait 0 is dimmed by the
    // first choice and must be back at full alpha after the second, while portrait 2 goes dim.
    creator->ChoseCharacter(2);
    creator->ChoseCharacter(0);
    EXPECT_EQ(Alpha(0), 1.0f);
    for (int i = 1; i < 4; ++i) EXPECT_EQ(Alpha(i), 144.0f / 255.0f) << i;
    struct Case {
        int portrait;
        const char* gender;
    };
    for (Case c : {Case{0, "Female"}, Case{1, "Female"}, Case{2, "Male"}, Case{3, "Male"}}) {
        // The creation in the previous round closed the panel.
        panel->SetActive(true);
        ASSERT_TRUE(Create("ola", "Kraków", c.portrait));
        EXPECT_EQ(record().characterId, c.portrait);
        EXPECT_EQ(record().gender, c.gender);
    }
}

TEST_F(CharacterCreateTest, ACharacterIsStoredInLowerCaseAndThePanelCloses) {
    ASSERT_TRUE(Create("ŻÓŁW_Ninja", "GDAŃSK", 2));
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(creator->information->text, "");
    EXPECT_EQ(record().characterNick, "żółw_ninja");
    EXPECT_EQ(record().characterCity, "gdańsk");
    // This nick is on neither popular list, so attention and both boosters keep their starting
    // values.
    EXPECT_EQ(record().actualAttention, 0);
    EXPECT_EQ(record().clickAttentionBooster, 1.0f);
    EXPECT_EQ(record().idleAttentionBooster, 1.0f);
}

TEST_F(CharacterCreateTest, PopularNicksGetAHeadStart) {
    struct Case {
        const char* nick;
        double attention;
        float clickBooster, idleBooster;
    };
    // The plus list gives 25 attention and a click booster, the bots list 50 and an idle booster.
    // A nick on both ends at 50, not 75, but gets both boosters. The boosters are written as float
    // sums because they are compared exactly.
    const Case cases[] = {
        {"Alex", 25, 1.0f + 0.1f, 1.0f},
        {"bot", 50, 1.0f, 1.0f + 0.1f},
        {"sam", 50, 1.0f + 0.1f, 1.0f + 0.1f},  // on both lists
        {"max", 0, 1.0f, 1.0f},                 // listed after ", ": the pieces are not trimmed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nick);
        // A start of 7 separates setting from adding: adding 25 would give 32. It also shows that
        // an unlisted nick leaves attention alone, which the table marks with 0.
        record().actualAttention = 7;
        record().clickAttentionBooster = 1;
        record().idleAttentionBooster = 1;
        panel->SetActive(true);
        ASSERT_TRUE(Create(c.nick, "Kraków"));
        EXPECT_EQ(record().actualAttention, c.attention == 0 ? 7 : c.attention);  // set, not added
        EXPECT_EQ(record().clickAttentionBooster, c.clickBooster);
        EXPECT_EQ(record().idleAttentionBooster, c.idleBooster);
    }
}

TEST_F(CharacterCreateTest, TheRandomNickComesFromTheUserNames) {
    for (int i = 0; i < 10; ++i) {
        // The draw is random, so either name passes; the loop does not require both to turn up.
        creator->GetRandomName();
        EXPECT_TRUE(creator->nick->text() == "NightOwl" || creator->nick->text() == "Scroller")
            << creator->nick->text();
    }
}
