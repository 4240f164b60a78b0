#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/TextRenderer.h"
#include "frontend/Layout.h"
#include "platform/Localization.h"
#include "platform/Text.h"
#include "progression/RankBadge.h"
#include "progression/RankRules.h"
#include "scene/SavedSceneFixture.h"
#include "scene/UiFactory.h"
#include "shell/LocalizedText.h"
#include "state/NumberFormat.h"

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

// A label that keeps its size, or gives up no more than a few points of it where a small window needs
// them.
bool KeepsItsSize(const platform::Text& label) {
    return !label.bestFit || label.minSize * 5 >= label.fontSize * 4;
}

// Texts that once shrank to fit and were hard to read: the achievements' conditions and the settings'
// choices and links keep their size, so the tests below measure them in both languages.
TEST_F(SceneTextFitTest, AchievementConditionsAndSettingsChoicesKeepTheirSize) {
    Start();
    int conditions = 0;
    driver->scene().ForEachObject([&](platform::GameObject& o) {
        const std::string& name = o.name;
        if (name.rfind("Achievement", 0) != 0 || name.size() < 9 ||
            name.compare(name.size() - 9, 9, "Condition") != 0)
            return;
        ++conditions;
        EXPECT_TRUE(KeepsItsSize(*o.GetComponent<platform::Text>())) << name;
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
            if (!label || !KeepsItsSize(*label) || localized->key.empty()) continue;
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

// In a window smaller than the reference (down to the smallest the player can make) hinted letters take
// relatively more room, and a line that just fits the reference canvas (where the test above measures
// it) may wrap. A text that keeps its size must then still fit its box; a line more than the box has
// room for falls onto its neighbours (an achievement's condition onto its row's edge). Texts that keep
// their lines there are left to the test above: a pixel of rounding in a small window is no fault.
TEST_F(SceneTextFitTest, FixedSizeTextsStayInTheirBoxesInASmallWindow) {
    Start();
    FontSet fonts;
    ASSERT_TRUE(fonts.Ok()) << fonts.Error();
    TextRenderer reference(nullptr, fonts);
    TextRenderer measure(nullptr, fonts);
    const platform::Localization& texts = driver->engine().localization();
    int measured = 0;
    for (const std::string language : {"en", "pl"}) {
        ASSERT_TRUE(driver->engine().localization().SetLanguage(language));
        for (const LocalizedText* localized : driver->scene().FindComponents<LocalizedText>()) {
            const platform::Text* label = localized->label;
            if (!label || !KeepsItsSize(*label) || localized->key.empty()) continue;
            TextStyle style;
            style.fontSize = label->fontSize;
            style.bold = label->bold;
            style.bestFit = label->bestFit;
            style.minSize = label->minSize;
            const platform::Vec2 box = label->gameObject().transform.size;
            const std::string shown = localized->prefix + texts.Get(localized->key) + localized->suffix;
            const int lines = reference.Measure(shown, box.x, box.y, style).lines;
            // From the smallest window (480 points wide, where the canvas is drawn no smaller than half a
            // point a pixel) to the default one (1280).
            for (int windowWidth : {480, 560, 640, 720, 854, 960, 1280}) {
                const float scale = Layout(windowWidth, windowWidth * 9 / 16).scale();
                measure.SetScale(scale);
                const TextMetrics m = measure.Measure(shown, box.x, box.y, style);
                EXPECT_TRUE(m.lines <= lines || m.fits)
                    << language << " at " << windowWidth << " points: " << label->gameObject().name << " ("
                    << shown << ") needs " << m.width << "x" << m.height << " px in " << box.x * scale << "x"
                    << box.y * scale << ", " << m.lines << " lines at size "
                    << m.fontSize << "; " << lines << " in the reference canvas";
                ++measured;
            }
        }
    }
    EXPECT_GT(measured, 40 * 7);
}

// The way to the next rank is written under its bar, in a plate with round ends: wherever the text is
// wider than the bar it runs into an end's curve, and at small windows (where hinted letters take
// relatively more room) out of the plate. Every text the bar can show, with the longest amounts in
// both notations, stays within the bar's width on one line at every window size.
TEST_F(SceneTextFitTest, RankProgressTextStaysUnderItsBarAtEveryWindowSize) {
    Start();
    FontSet fonts;
    ASSERT_TRUE(fonts.Ok()) << fonts.Error();
    TextRenderer measure(nullptr, fonts);
    const platform::Text* label = driver->scene().Find("RankProgressText")->GetComponent<platform::Text>();
    const platform::Vec2 box = label->gameObject().transform.size;
    const float barWidth = driver->scene().Find("RankProgressBar")->transform.size.x;
    TextStyle style;
    style.fontSize = label->fontSize;
    style.bold = label->bold;
    style.bestFit = label->bestFit;
    style.minSize = label->minSize;
    style.horizontal = HorizontalAlign::Center;
    // What the bar shows for each rank: the whole amount, the longest one just under a suffix's
    // change, the work and prestige counts, and the top of the ladder.
    std::vector<PlayerStatsInstance> records;
    for (int rank = 0; rank <= RankRules::kHighestRank; ++rank) {
        PlayerStatsInstance r;
        r.actualRank = rank;
        records.push_back(r);
        if (rank == RankRules::kHighestRank) break;
        const RankRules::Rule& rule = RankRules::ForRank(rank);
        for (double left : {rule.attention, rule.attention / 1000 - 0.001, rule.attention / 100 - 0.001,
                            rule.attention / 10 - 0.001, rule.attention * 0.9999}) {
            r.actualAttention = rule.attention - left;
            records.push_back(r);
        }
        r.actualAttention = rule.attention;
        r.workProgress[rule.workIndex] = rule.workDone - 1;
        records.push_back(r);
        r.workProgress[rule.workIndex] = rule.workDone;
        r.deletedAccounts = rule.deletedAccounts - 1;
        if (rule.deletedAccounts > 0) records.push_back(r);
    }
    int measured = 0;
    for (const std::string language : {"en", "pl"}) {
        ASSERT_TRUE(driver->engine().localization().SetLanguage(language));
        for (NumberNotation notation : {NumberNotation::Suffixes, NumberNotation::Scientific}) {
            GameManagear::Instance->SetNumberNotation(notation);
            // From the smallest window the player can make (480 points wide, where the canvas is drawn
            // no smaller than half a point a pixel) to a full HD screen.
            for (int windowWidth : {480, 560, 640, 854, 960, 1280, 1600, 1920}) {
                const float scale = Layout(windowWidth, windowWidth * 9 / 16).scale();
                measure.SetScale(scale);
                for (const PlayerStatsInstance& r : records) {
                    const std::string shown = RankBadge::NextRankProgress(r).text;
                    if (shown.empty()) continue;
                    const TextMetrics m = measure.Measure(shown, box.x, box.y, style);
                    EXPECT_TRUE(m.fits && m.lines == 1 && m.width <= std::lround(barWidth * scale))
                        << language << " at " << windowWidth << " points: \"" << shown << "\" is " << m.width
                        << " px in " << m.lines << " lines at size " << m.fontSize << ", the bar "
                        << barWidth * scale << " px";
                    ++measured;
                }
            }
        }
    }
    EXPECT_GT(measured, 200);
}

}  // namespace
}  // namespace app
