#include <gtest/gtest.h>

#include <set>

#include "platform/Button.h"
#include "scene/SavedSceneFixture.h"
#include "shell/GameManagear.h"
#include "shell/HelpInformations.h"

using namespace platform;

using HelpButtonsTest = SavedSceneFixture;

// Every help text has a button where its subject is, and pressing it shows that text (or, now and then,
// the joke) on the information panel.
TEST_F(HelpButtonsTest, EveryHelpTextHasAButtonThatShowsIt) {
    save.actualRank = 1;
    Start();
    CloseMessages();
    std::set<std::string> keys;
    driver->scene().ForEachObject([&](GameObject& o) {
        if (auto* help = o.GetComponent<HelpInformations>()) {
            keys.insert(help->helpKey);
            EXPECT_NE(o.GetComponent<Button>(), nullptr) << o.name;
        }
    });
    std::set<std::string> expected;
    for (const std::string& key : driver->engine().localization().Keys("en"))
        if (key.rfind("UI_HelpText", 0) == 0) expected.insert(key);
    EXPECT_EQ(expected.size(), 17u);
    EXPECT_EQ(keys, expected);

    struct Case {
        const char* open;  // the control that opens the panel, or nothing for the main screen
        const char* help;
        const char* key;
    };
    for (Case c :
         {Case{"", "AttentionIcon", "UI_HelpTextAttention"}, Case{"", "RankHelp", "UI_HelpTextRanks"},
          Case{"ShopButton", "ShopPanelHelp", "UI_HelpTextShop"},
          Case{"SettingsButton", "SettingsPanelHelp", "UI_HelpTextSettings"}}) {
        if (*c.open) {
            ASSERT_TRUE(driver->Click(c.open)) << c.open;
        }
        ASSERT_TRUE(driver->Click(c.help)) << c.help;
        ASSERT_NE(driver->FindActive("InformationPanel"), nullptr) << c.help;
        const std::string shown = TextOf("InformationPanelText");
        EXPECT_TRUE(shown == GameManagear::TranslateText(c.key) ||
                    shown == GameManagear::TranslateText("HelpJoke"))
            << c.help << ": " << shown;
        CloseMessages();
    }
}
