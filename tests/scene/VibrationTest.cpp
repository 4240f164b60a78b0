/*
 * Plays purchases, a course and a rank-up in the game and compares the vibrations they cause.
 * StartOn must run first in each test: it saves a rich record, builds the scene with or without a
 * vibrator, and loads it. The other helpers then press the real buttons, and each closes the
 * messages it raised so that the next one can press its own. What the vibrator was asked for
 * gathers in one list, in order.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/Toggle.h"
#include "progression/RankRules.h"
#include "scene/SavedSceneFixture.h"
#include "shell/Vibration.h"

using namespace platform;

namespace {

// The real scene on a device that vibrates (a recording vibrator, as the browser on a phone gives) or
// on one that has nothing to vibrate (the desktop).
struct VibrationTest : SavedSceneFixture {
    // Length in milliseconds of each vibration asked for, oldest first.
    std::vector<int> buzzes;

    // The balances are saved before the driver is made, so the game starts able to pay for
    // everything the tests buy.
    void StartOn(bool vibrates) {
        save.actualAttention = 1e6;
        save.actualCash = 1e6;
        WriteSaveRecord(save);
        MakeDriver(
            [this, vibrates](Engine& engine) {
                // Left unset for a device that cannot vibrate; the scene is built afterwards, so
                // it can already see which kind it runs on.
                if (vibrates) engine.application().vibrator = [this](int ms) { buzzes.push_back(ms); };
                problems = GameScene::Build(engine, GameScene::DefaultContentFolder());
            },
            1767272400);
        ASSERT_TRUE(problems.empty()) << problems.front();
        driver->Load();
        driver->RunFrames(2);
        CloseMessages();
    }
    void BuyShopItem() {
        ASSERT_TRUE(driver->Click("ShopButton"));
        ASSERT_TRUE(driver->Click("ShopItem0Open"));
        driver->RunFrames(1);
        ASSERT_TRUE(driver->Click("ShopBuyButton"));
        CloseMessages();
    }
    void BuyCourse() {
        ASSERT_TRUE(driver->Click("StudyButton"));
        driver->RunFrames(1);
        ASSERT_TRUE(driver->Click("StudyBuy0"));
        CloseMessages();
    }
    // Puts the record exactly on the thresholds of the present rank's rule and lets the game's own
    // frames notice it. The old rank is copied first, because the record's value changes in those
    // frames.
    void RankUp() {
        const RankRules::Rule& rule = RankRules::ForRank(record().actualRank);
        const int32_t rank = record().actualRank;
        record().actualAttention = rule.attention;
        record().workProgress[static_cast<size_t>(rule.workIndex)] = rule.workDone;
        record().deletedAccounts = rule.deletedAccounts;
        driver->RunFrames(2);
        ASSERT_EQ(record().actualRank, rank + 1);
        CloseMessages();
    }
    void SwitchVibration() {
        ASSERT_TRUE(driver->Click("SettingsButton"));
        driver->RunFrames(30);
        GameObject* toggle = driver->FindActive("VibrationToggle");
        ASSERT_NE(toggle, nullptr);
        toggle->GetComponent<Toggle>()->Press();
        CloseMessages();
    }
};

}  // namespace

TEST_F(VibrationTest, PurchasesCoursesAndRankUpsVibrateUntilTheSwitchIsOff) {
    StartOn(true);
    BuyShopItem();
    BuyCourse();
    RankUp();
    // One entry for the item, one for the course and one for the rank-up, in the order they were
    // made.
    EXPECT_EQ(buzzes, (std::vector<int>{Vibration::kPurchaseMilliseconds, Vibration::kPurchaseMilliseconds,
                                        Vibration::kRankUpMilliseconds}));

    buzzes.clear();
    SwitchVibration();
    // The default passed is 1, so reading 0 proves that the switch wrote its setting.
    EXPECT_EQ(driver->engine().settings().GetInt(Vibration::kSetting, 1), 0);
    BuyShopItem();
    BuyCourse();
    RankUp();
    EXPECT_TRUE(buzzes.empty()) << buzzes.size();

    // The switch shows the stored choice, and turning it on again brings the vibrations back.
    SwitchVibration();
    BuyShopItem();
    EXPECT_EQ(buzzes, std::vector<int>{Vibration::kPurchaseMilliseconds});
}

TEST_F(VibrationTest, ADeviceWithoutVibrationHasNoSwitch) {
    StartOn(false);
    ASSERT_TRUE(driver->Click("SettingsButton"));
    driver->RunFrames(30);
    EXPECT_NE(driver->FindActive("LowerSettingsToggle"), nullptr);
    EXPECT_EQ(driver->FindActive("VibrationToggle"), nullptr);
    EXPECT_EQ(driver->FindActive("VibrationLabel"), nullptr);
    CloseMessages();
    BuyShopItem();  // and nothing to call
}
