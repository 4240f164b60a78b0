#include <gtest/gtest.h>

#include <set>

#include "platform/Localization.h"
#include "scene/GameScene.h"

// Both shipped languages hold exactly the same keys, and no text is empty.
TEST(LocaleTables, EnglishAndPolishHaveTheSameKeysAndNoEmptyTexts) {
    platform::Localization localization;
    auto errors = localization.LoadDirectory(GameScene::DefaultContentFolder() / "locale");
    ASSERT_TRUE(errors.empty()) << errors.front();
    auto en = localization.Keys("en");
    auto pl = localization.Keys("pl");
    std::set<std::string> enSet(en.begin(), en.end()), plSet(pl.begin(), pl.end());
    for (auto& key : en) EXPECT_TRUE(plSet.count(key)) << "pl.json lacks " << key;
    for (auto& key : pl) EXPECT_TRUE(enSet.count(key)) << "en.json lacks " << key;
    for (const char* code : {"en", "pl"}) {
        localization.SetLanguage(code);
        for (auto& key : localization.Keys(code)) {
            // Separator entries of lists may be empty on purpose; every other text says something.
            EXPECT_FALSE(localization.Get(key).empty()) << code << ": " << key;
        }
    }
}
