/*
 * Checks the prestige reset from two sides: played in the full game scene over a saved record, and
 * built alone from short JSON texts to see which content problems it reports. The scene tests fill
 * in save first and then call Start, which writes that record, builds the scene and runs two
 * frames. Expected wording comes from GameManagear::TranslateText, so a test compares keys and
 * numbers, not fixed sentences. The content tests play nothing: ProblemsOf builds the screen and
 * returns what the reader collected.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/PrestigeSystem.h"
#include "platform/Driver.h"
#include "scene/ContentReader.h"
#include "scene/PrestigeScreen.h"
#include "scene/SavedSceneFixture.h"
#include "scene/SceneContext.h"

using namespace platform;

namespace {

using PrestigeScreenTest = SavedSceneFixture;

// The tip at start, once the fifth shop item is maxed before the first reset: the invitation only when the
// reset can be done, else the first thing it still needs.
TEST_F(PrestigeScreenTest, TheStartTipInvitesToTheResetOnlyWhenItCanBeDoneElseSaysWhatIsMissing) {
    // The shipped first reset: shop items 0 to 6 at 500, 300, 300, 300, 250, 400 and 250; 10 shifts as
    // Meme Moderator; at 1000 idle attention a second, 36M attention.
    struct Case {
        std::string what;
        int32_t item0, shifts;
        double attention;
        // The translation key of the expected tip; values[0] takes the place of {0} in its text,
        // values[1] that of {1}, and so on.
        std::string key;
        std::vector<std::string> values;
    };
    // Each case after the first spoils one requirement and leaves the others met, so the tip can
    // only be about that one. With 1e6 attention against a cost of 36M, 35.00M is missing.
    const Case cases[] = {
        {"ready", 500, 10, 1e8, "PrestigeTip", {}},
        {"an item short of its maximum", 499, 10, 1e8, "PrestigeTipShop", {"7"}},
        {"shifts missing", 500, 3, 1e8, "PrestigeTipWork", {"Meme Moderator", "3", "10"}},
        {"attention missing", 500, 10, 1e6, "PrestigeTipAttention", {"35.00M"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int32_t maxima[] = {500, 300, 300, 300, 250, 400, 250};
        for (int i = 0; i < 7; ++i) save.shopProgress[i] = maxima[i];
        // Set after the loop, which puts item 0 back to 500 on each pass; save is shared by the
        // cases, so every value a case changes has to be written again.
        save.shopProgress[0] = c.item0;
        save.workProgress[1] = c.shifts;
        save.actualAttenionIdleGain = 1000;
        save.actualAttention = c.attention;
        save.actualRank = 2;
        // The value the record holds once the store page was opened from the rating prompt, so
        // this much attention does not bring that prompt up.
        save.ratedGame = 2;
        save.lastTime = save.savedCheatTime = 1767272400;  // no time away to pay first
        Start(1767272400);
        std::string expected = GameManagear::TranslateText(c.key);
        for (size_t v = 0; v < c.values.size(); ++v) {
            const std::string mark = "{" + std::to_string(v) + "}";
            // Stops the case when the text lacks the placeholder: replace with npos as its
            // position would throw. In the shifts case {0}, {1} and {2} become Meme Moderator, 3
            // and 10.
            ASSERT_NE(expected.find(mark), std::string::npos) << expected;
            expected.replace(expected.find(mark), mark.size(), c.values[v]);
        }
        ASSERT_NE(driver->FindActive("InformationPanel"), nullptr);
        EXPECT_EQ(TextOf("InformationPanelText"), "  " + expected);
        // The driver goes before the folder it works in, and the next Start creates the folder
        // again, so no case loads what an earlier one stored.
        driver.reset();
        std::filesystem::remove_all(folders.data);
    }
}

// A save that meets the shipped first reset: the leading shop items at their maximum, the job done often
// enough and the attention for the cost.
TEST_F(PrestigeScreenTest, TheFirstResetOfTheShippedContentCanBeReachedAndDone) {
    Start();
    // The shipped values, kept before this first scene goes.
    struct {
        // Copies, because the component they come from is destroyed with the driver below.
        std::vector<int32_t> shopItems, maxBasicShopUpgrade, workIndex, workProgress, givedMaxLevels;
    } shipped;
    const PrestigeSystem* p = driver->scene().FindComponents<PrestigeSystem>().at(0);
    shipped = {p->shopItems, p->maxBasicShopUpgrade, p->workIndex, p->workProgress, p->givedMaxLevels};
    driver.reset();

    // A count, not an index: the reset needs items 0 to items - 1. The maxima are indexed by shop
    // item, while workIndex, workProgress and givedMaxLevels are indexed by reset, here 0.
    const int32_t items = shipped.shopItems.at(0);
    EXPECT_GE(items, 1);
    for (int32_t i = 0; i < items; ++i) save.shopProgress[i] = shipped.maxBasicShopUpgrade.at(i);
    save.workProgress[shipped.workIndex.at(0)] = shipped.workProgress.at(0);
    save.actualAttenionIdleGain = 1000;
    save.actualAttention = 1e8;
    save.actualRank = 2;
    save.ratedGame = 2;
    // The second start is the one under test; it writes the record just filled in from the shipped
    // values.
    Start();
    CloseMessages();
    ASSERT_TRUE(driver->Click("PrestigeButton"));
    ASSERT_NE(driver->FindActive("PrestigePanel"), nullptr);
    EXPECT_EQ(TextOf("PrestigeInformation"), GameManagear::TranslateText("PrestigeInformation"));
    EXPECT_EQ(TextOf("PrestigeCost"), "36.00M");
    ASSERT_TRUE(driver->Click("PrestigeDelete"));
    // First the question: what goes, what stays, what this reset gives. Cancelling changes nothing.
    ASSERT_NE(driver->FindActive("ConfirmPanel"), nullptr);
    const std::string question = TextOf("ConfirmPanelText");
    for (const char* key : {"UI_PrestigeResets", "UI_PrestigeKeeps", "UI_PrestigeGainBoosters"})
        EXPECT_NE(question.find(GameManagear::TranslateText(key)), std::string::npos)
            << key << ": " << question;
    // The trailing space ends the number, so a gain of 10 would not be matched by a text that says
    // +100.
    EXPECT_NE(question.find("+" + std::to_string(shipped.givedMaxLevels.at(0)) + " "), std::string::npos)
        << question;
    ASSERT_TRUE(driver->Click("ConfirmNo"));
    EXPECT_EQ(record().deletedAccounts, 0);
    EXPECT_GE(record().actualAttention, 1e8);  // still growing, not reset
    // Works without pressing PrestigeButton again, so the answer no must leave the prestige panel
    // open beneath the question.
    ASSERT_TRUE(driver->Click("PrestigeDelete"));
    ASSERT_TRUE(driver->Click("ConfirmYes"));
    EXPECT_EQ(driver->FindActive("ConfirmPanel"), nullptr);
    EXPECT_EQ(driver->FindActive("PrestigePanel"), nullptr);
    EXPECT_EQ(record().deletedAccounts, 1);
    EXPECT_EQ(record().actualAttention, 0);
    EXPECT_EQ(record().givedMaxUpgradeLevels, shipped.givedMaxLevels.at(0));
    EXPECT_EQ(driver->FindActive("RatingPanel"), nullptr);  // the store was visited already

    // Now the shop asks for the raised maxima before the next reset.
    ASSERT_TRUE(driver->Click("PrestigeButton"));
    // The same label showed PrestigeInformation before the reset. The panel closed with the
    // confirmed reset, hence the new press on PrestigeButton.
    EXPECT_EQ(TextOf("PrestigeInformation"), GameManagear::TranslateText("PrestigeShopInformation"));
}

// Builds only the prestige screen from a content text and lists what it found wrong.
std::vector<std::string> ProblemsOf(const std::string& json) {
    std::vector<std::string> problems;
    // No Load and no frames follow, so only problems found while building are listed.
    Driver driver([&](Engine& engine) {
        ContentReader content;
        content.LoadText(json, "scene.json");
        Scene& scene = engine.scene();
        GameObject& game = scene.CreateObject("Game");
        GameObject& world = scene.CreateObject("World");
        GameObject& canvas = scene.CreateObject("Canvas");
        GameObject& bar = canvas.AddChild("FeatureBar");
        SceneContext context{engine, content, game, world, canvas, bar, {}};
        PrestigeScreen::Build(context);
        // Copied out here because content lives only as long as this callback.
        problems = content.problems();
    });
    return problems;
}

// Wraps a PrestigeSystem value in the least content it is checked against. Text in more lands
// right after the PrestigePanel object, so it must begin with a comma.
std::string Content(const std::string& prestige, const std::string& more = "") {
    // The limits the cases run into: items 0 and 1 can be had before the first reset and ShopItem2
    // comes with it, so reset 0 may ask for two items and reset 1 for three. With maxProgress 4,
    // job 0 passes with 5 shifts and is refused with 6.
    return R"({"ShopItem0": {"ShopItem": {"itemIndex": 0, "maxLevel": 100}},
               "ShopItem1": {"ShopItem": {"itemIndex": 1, "maxLevel": 50}},
               "ShopItem2": {"ShopItem": {"itemIndex": 2, "maxLevel": 50}},
               "Work0": {"WorkHandle": {"workIndex": 0, "maxProgress": 4}},
               "ShopPanel": {"ShopItemUnlocks": {"prestigeTotalItemsUnlocked": [1, 1], "shopItems": ["ShopItem2"]}},
               "PrestigePanel": {"PrestigeSystem": )" +
           prestige + "}" + more + "}";
}

TEST(PrestigeScreenContent, ValuesThatMakeAResetUnreachableAreNamed) {
    const std::string good =
        R"({"maxDeletedAccounts": 2, "shopItems": [2, 3], "maxBasicShopUpgrade": [100, 50, 50],
        "workIndex": [0, 0], "workProgress": [5, 5], "givedMaxLevels": [10, 10], "raisedGains": [0.5, 1.0],
        "shopMultipler": [0.1, 0.1]})";
    // The baseline has to be free of problems, or the single problem expected of each case below
    // would prove nothing.
    EXPECT_EQ(ProblemsOf(Content(good)), std::vector<std::string>{});

    struct Case {
        std::string from, to;
        // The start of the message after the object and component name; the rest of the wording is
        // left open.
        const char* named;
    };
    const Case cases[] = {
        {"[100, 50, 50]", "[100, 60, 50]",
         "maxBasicShopUpgrade[1]: 60 is above ShopItem1.ShopItem.maxLevel 50"},
        {"\"shopItems\": [2, 3]", "\"shopItems\": [3, 3]",
         "shopItems[0]: reset 0 needs shop item 2, which the shop"},
        {"\"workProgress\": [5, 5]", "\"workProgress\": [5, 6]",
         "workProgress[1]: job 0 cannot be done 6 times"},
        {"\"workIndex\": [0, 0]", "\"workIndex\": [0, 3]", "workProgress[1]: job 3 cannot be done 5 times"},
        {"\"workIndex\": [0, 0]", "\"workIndex\": [0, 25]", "workIndex[1]: must be a job index 0 to 24"},
        {"\"raisedGains\": [0.5, 1.0]", "\"raisedGains\": [0.5]", "raisedGains: needs at least 2 entries"},
        {"\"shopItems\": [2, 3]", "\"shopItems\": [2, 4]", "shopItems[1]: 4 items must be 0 to 25"},
        {"\"maxDeletedAccounts\": 2", "\"maxDeletedAccounts\": 0", "maxDeletedAccounts: 0 is below"},
        {"\"givedMaxLevels\": [10, 10]", "\"givedMaxLevels\": [10, -1]", "givedMaxLevels[1]: -1 is below"},
    };
    for (const Case& c : cases) {
        std::string changed = good;
        ASSERT_NE(changed.find(c.from), std::string::npos) << c.from;
        changed.replace(changed.find(c.from), c.from.size(), c.to);
        const auto problems = ProblemsOf(Content(changed));
        // Exactly one: a bad value must not set off follow-up reports. Job index 25, for instance,
        // is named as out of range and not also as a job that cannot be done.
        ASSERT_EQ(problems.size(), 1u) << c.to << (problems.empty() ? "" : ": " + problems[0]);
        EXPECT_NE(problems[0].find(std::string("scene.json: PrestigePanel.PrestigeSystem.") + c.named),
                  std::string::npos)
            << problems[0];
    }
    const auto missing = ProblemsOf(R"({"Other": {}})");
    ASSERT_FALSE(missing.empty());
    EXPECT_NE(missing[0].find("PrestigePanel"), std::string::npos);
}

}  // namespace
