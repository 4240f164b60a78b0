#include <gtest/gtest.h>

#include "frontend/DrawList.h"
#include "frontend/LabelPlacement.h"
#include "scene/SavedSceneFixture.h"
#include "shell/ChoiceMark.h"
#include "shell/TextSize.h"

using namespace platform;

namespace {

struct TextSizeTest : SavedSceneFixture {
    // The text scale the front ends lay out the last label of the frame with.
    float DrawnScale() {
        const app::DrawList list = app::DrawList::Collect(driver->scene(), app::Layout(1920, 1080), {});
        float found = 0;
        for (const app::DrawItem& item : list.items()) {
            if (item.kind == app::DrawKind::Label) found = app::LabelPlacement::StyleOf(item).textScale;
        }
        return found;
    }
    // Presses Normal or Large in the settings; the chosen one is then marked, the other not.
    void Choose(const std::string& button, const std::string& other) {
        ASSERT_TRUE(driver->Click(button));
        driver->RunFrames(1);
        EXPECT_TRUE(Marked(button));
        EXPECT_FALSE(Marked(other));
    }
    bool Marked(const std::string& name) {
        GameObject* choice = driver->FindActive(name);
        return choice && choice->GetComponent<ChoiceMark>()->selected();
    }
};

}  // namespace

// The choice applies at once, stays out of the save, and is there again at the next start.
TEST_F(TextSizeTest, LargeTextAppliesAtOnceAndAgainAtTheNextStart) {
    Start();
    CloseMessages();
    EXPECT_EQ(driver->scene().textScale, 1.0f);
    EXPECT_EQ(DrawnScale(), 1.0f);
    ASSERT_TRUE(driver->Click("SettingsButton"));
    driver->RunFrames(30);

    Choose("TextSizeLarge", "TextSizeNormal");
    EXPECT_EQ(driver->engine().settings().GetString(TextSize::kSetting), "large");
    EXPECT_EQ(driver->scene().textScale, TextSize::kLargeScale);
    EXPECT_EQ(DrawnScale(), TextSize::kLargeScale);
    PlayerStats::Save->SavePlayerStats();
    EXPECT_EQ(ReadSave().find(TextSize::kSetting), std::string::npos);

    driver.reset();
    Start();
    EXPECT_EQ(driver->scene().textScale, TextSize::kLargeScale);
    EXPECT_EQ(DrawnScale(), TextSize::kLargeScale);

    CloseMessages();
    ASSERT_TRUE(driver->Click("SettingsButton"));
    driver->RunFrames(30);
    EXPECT_TRUE(Marked("TextSizeLarge"));
    Choose("TextSizeNormal", "TextSizeLarge");
    EXPECT_EQ(driver->engine().settings().GetString(TextSize::kSetting), "normal");
    EXPECT_EQ(driver->scene().textScale, 1.0f);
    EXPECT_EQ(DrawnScale(), 1.0f);
}
