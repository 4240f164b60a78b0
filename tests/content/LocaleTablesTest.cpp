#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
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

// The quick reader of the tables gives every text exactly as a general JSON parser reads it.
TEST(LocaleTables, ReadAsAGeneralJsonParserReadsThem) {
    const auto folder = GameScene::DefaultContentFolder() / "locale";
    platform::Localization localization;
    ASSERT_TRUE(localization.LoadDirectory(folder).empty());
    for (const char* code : {"en", "pl"}) {
        std::ifstream in(folder / (std::string(code) + ".json"), std::ios::binary);
        const nlohmann::json table = nlohmann::json::parse(in);
        ASSERT_TRUE(localization.SetLanguage(code));
        EXPECT_EQ(localization.Keys(code).size(), table.size()) << code;
        for (const auto& [key, text] : table.items()) {
            EXPECT_EQ(localization.Get(key), text.get<std::string>()) << code << ": " << key;
        }
    }
}
