#include <gtest/gtest.h>

#include <string>

#include "app/TextRenderer.h"
#include "platform/Localization.h"
#include "platform/Text.h"
#include "scene/SavedSceneFixture.h"
#include "scene/UiFactory.h"
#include "shell/LocalizedText.h"

namespace app {
namespace {

using SceneTextFitTest = SavedSceneFixture;

// The captions of the main screen's controls, all at one size.
constexpr const char* kCaptions[] = {
    "ShopButtonLabel",         "StudyButtonLabel", "WorkButtonLabel",        "StatisticsButtonLabel",
    "PrestigeButtonLabel",     "QuestButtonLabel", "DailyRewardButtonLabel", "QuestionButtonLabel",
    "RisikActionsButtonLabel", "NightListLabel"};

TEST_F(SceneTextFitTest, ControlCaptionsShareOneSizeAndNeverShrink) {
    Start();
    for (const char* name : kCaptions) {
        platform::GameObject* object = driver->scene().Find(name);
        ASSERT_NE(object, nullptr) << name;
        const auto* text = object->GetComponent<platform::Text>();
        ASSERT_NE(text, nullptr) << name;
        EXPECT_EQ(text->fontSize, UiFactory::kCaptionSize) << name;
        EXPECT_FALSE(text->bestFit) << name;
        EXPECT_GT(text->outlineWidth, 0) << name << " has no outline to read over the sky";
    }
}

// Texts that once shrank to fit and were hard to read: the achievements' conditions and the settings'
// choices and links keep their size, so the test below measures them in both languages.
TEST_F(SceneTextFitTest, AchievementConditionsAndSettingsChoicesKeepTheirSize) {
    Start();
    int conditions = 0;
    driver->scene().ForEachObject([&](platform::GameObject& o) {
        const std::string& name = o.name;
        if (name.rfind("Achievement", 0) != 0 || name.size() < 9 ||
            name.compare(name.size() - 9, 9, "Condition") != 0)
            return;
        ++conditions;
        EXPECT_FALSE(o.GetComponent<platform::Text>()->bestFit) << name;
    });
    EXPECT_GT(conditions, 10);
    for (const char* name : {"LanguageEnglishLabel", "LanguagePolishLabel", "NotationSuffixesLabel",
                             "NotationScientificLabel", "PrivacyButtonLabel", "ContactButtonLabel"}) {
        platform::GameObject* object = driver->scene().Find(name);
        ASSERT_NE(object, nullptr) << name;
        EXPECT_FALSE(object->GetComponent<platform::Text>()->bestFit) << name;
    }
}

// A label that keeps its size (no best fit) must hold its text in every language: whole words inside
// its box, in as many lines as the box has room for. Long Polish names and captions are the cases
// that matter; a new text too long for its place fails here instead of running over its neighbours.
TEST_F(SceneTextFitTest, EveryFixedSizeTextFitsItsBoxInBothLanguages) {
    Start();
    FontSet fonts;
    ASSERT_TRUE(fonts.Ok()) << fonts.Error();
    TextRenderer measure(nullptr, fonts);
    const platform::Localization& texts = driver->engine().localization();
    int measured = 0;
    bool sawCaption = false, sawJobName = false, sawCondition = false;
    for (const std::string language : {"en", "pl"}) {
        ASSERT_TRUE(driver->engine().localization().SetLanguage(language));
        for (const LocalizedText* localized : driver->scene().FindComponents<LocalizedText>()) {
            const platform::Text* label = localized->label;
            if (!label || label->bestFit || localized->key.empty()) continue;
            const std::string& name = label->gameObject().name;
            TextStyle style;
            style.fontSize = label->fontSize;
            style.bold = label->bold;
            const platform::Vec2 box = label->gameObject().transform.size;
            const std::string shown = localized->prefix + texts.Get(localized->key) + localized->suffix;
            const TextMetrics m = measure.Measure(shown, box.x, box.y, style);
            EXPECT_TRUE(m.fits) << language << ": " << name << " (" << shown << ") needs " << m.width << "x"
                                << m.height << " in " << box.x << "x" << box.y;
            ++measured;
            sawCaption |= name == "RisikActionsButtonLabel";
            sawJobName |= name == "WorkName7";
            sawCondition |= name == "AchievementTitsInGrainCondition";
        }
    }
    EXPECT_TRUE(sawCaption && sawJobName && sawCondition)
        << "the captions, the row names and the achievements' conditions were not measured";
    EXPECT_GT(measured, 40);
}

}  // namespace
}  // namespace app
