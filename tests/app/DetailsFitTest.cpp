/*
 * Collects one action for each state of every course, job and shop item in the scene, then runs
 * them all once per language and measures the text each leaves in a single shared label. An action
 * first sets the progress in the live record and then asks the item to show itself, so the text is
 * built from that progress. Progress is not reset between actions; each sets the values it names
 * and leaves the rest as earlier ones left them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/FontSet.h"
#include "app/TextFit.h"
#include "economy/ShopItem.h"
#include "economy/StudyItem.h"
#include "economy/WorkHandle.h"
#include "platform/Localization.h"
#include "scene/SavedSceneFixture.h"
#include "scene/UiFactory.h"

namespace app {
namespace {

class DetailsFitTest : public SavedSceneFixture {};

// What the ⓘ of every course, job and shop item writes into the shared message panel, at the states
// that write the most (a next level or shift to describe, a job still locked, a level bought so far),
// fits its box with the real fonts in both languages at body size.
TEST_F(DetailsFitTest, EveryDetailsTextFitsTheMessagePanelAtBodySize) {
    // Large gains and boosters, so the amounts are long.
    save.actualAttenionIdleGain = 123456789.0;
    save.idleAttentionBooster = 12.5f;
    save.clickAttentionBooster = 12.5f;
    Start();
    FontSet fonts;
    ASSERT_TRUE(fonts.Ok()) << fonts.Error();
    FontMeasurer measurer(fonts);
    const platform::Text& label =
        *driver->scene().Find("GainInformationPanelText")->GetComponent<platform::Text>();
    PlayerStatsInstance& s = record();

    struct Shown {
        std::string what;
        // Kept as a function to be run later, because the text has to be written again after each
        // change of language.
        std::function<void()> show;
    };
    std::vector<Shown> shown;
    for (StudyItem* course : driver->scene().FindComponents<StudyItem>()) {
        for (int32_t level : {0, course->maxLevel, course->maxLevel + 1}) {
            shown.push_back({"course " + std::to_string(course->itemIndex) + " at " + std::to_string(level),
                             [course, level, &s] {
                                 s.studyProgress[static_cast<size_t>(course->itemIndex)] = level;
                                 course->ShowProgress();
                             }});
        }
    }
    for (WorkHandle* job : driver->scene().FindComponents<WorkHandle>()) {
        struct State {
            const char* name;
            int32_t progress, total;
        };
        // The same job is shown with no total progress, with a total of 999 but none of its own,
        // and with 999 in both.
        for (State state : {State{"locked", 0, 0}, State{"open", 0, 999}, State{"done", 999, 999}}) {
            shown.push_back({"job " + std::to_string(job->workIndex) + " " + state.name, [job, state, &s] {
                                 s.workProgress[static_cast<size_t>(job->workIndex)] = state.progress;
                                 s.totalWorkProgress = state.total;
                                 job->ShowWorkProgress();
                             }});
        }
    }
    for (ShopItem* item : driver->scene().FindComponents<ShopItem>()) {
        for (int32_t level : {0, 99, item->maxLevel}) {
            shown.push_back({"shop item " + std::to_string(item->itemIndex) + " at " + std::to_string(level),
                             [item, level, &s] {
                                 s.shopProgress[static_cast<size_t>(item->itemIndex)] = level;
                                 item->OpenGainInformationPanel();
                             }});
        }
    }
    // Guards against a scene where the searches find little or nothing, which would let the loops
    // below pass without measuring. Each item adds three entries, so at least 34 items are needed:
    // 33 give 99, 34 give 102.
    ASSERT_GT(shown.size(), 100u);
    for (const std::string language : {"en", "pl"}) {
        ASSERT_TRUE(driver->engine().localization().SetLanguage(language));
        for (const Shown& one : shown) {
            one.show();
            // The label is a reference to the live component, so its text here is what the action
            // just wrote.
            const TextFit fit = FitOf(measurer, label.text, label);
            const std::string what = language + ": " + one.what + " (" + label.text.substr(0, 80) + ")";
            EXPECT_TRUE(fit.fits) << what << " needs " << fit.width << "x" << fit.height << " at "
                                  << fit.fontSize;
            // Fitting the box is not enough: a text that fits only below body size fails here.
            EXPECT_GE(fit.fontSize, UiFactory::kBodyText) << what;
            EXPECT_GE(fit.smallest, UiFactory::kSmallestText) << what;
        }
    }
}

}  // namespace
}  // namespace app
