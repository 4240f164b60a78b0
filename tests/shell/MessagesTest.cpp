/*
 * Checks the shared message service, which writes into panels that belong to other objects. An
 * owner attaches its panel and label fields to one of two slots; Show then opens that panel and
 * replaces its text, and Append adds to it. The service refers to the owner's fields themselves,
 * so an owner must detach before it goes away.
 */
#include <gtest/gtest.h>

#include "platform/Driver.h"
#include "shell/Messages.h"

using namespace platform;

namespace {

// Two owners' fields, as Unlocks and ShopManagear hold them.
struct Owner {
    GameObject* panel = nullptr;
    Text* label = nullptr;
};

struct MessagesTest : ::testing::Test {
    Driver driver{[](Engine&) {}};
    Owner information, gain;
    void SetUp() override {
        for (Owner* owner : {&information, &gain}) {
            owner->panel = &driver.scene().CreateObject("Panel");
            owner->panel->SetActive(false);
            owner->label = &owner->panel->AddChild("Label").AddComponent<Text>();
        }
        driver.RunFrames(1);
    }
    // The attachments are static and outlast a test, while the owners are members of the fixture;
    // left attached, the next test would reach fields that no longer exist.
    void TearDown() override {
        Messages::Detach(Messages::Panel::Information, information.panel);
        Messages::Detach(Messages::Panel::GainInformation, gain.panel);
    }
};

}  // namespace

TEST_F(MessagesTest, AMessageOpensItsOwnPanelReplacesTheTextAndResultLinesAddToIt) {
    Messages::Show("ignored before the panel is attached");
    EXPECT_FALSE(Messages::Ready());
    EXPECT_FALSE(information.panel->activeSelf());

    Messages::Attach(Messages::Panel::Information, information.panel, information.label);
    Messages::Attach(Messages::Panel::GainInformation, gain.panel, gain.label);
    Messages::Show("first");
    Messages::Show("second");
    Messages::Append("\n+ 5");
    EXPECT_TRUE(Messages::IsOpen());
    EXPECT_EQ(information.label->text, "second\n+ 5");
    EXPECT_FALSE(gain.panel->activeSelf());
    EXPECT_EQ(gain.label->text, "");

    Messages::Show("saved", Messages::Panel::GainInformation);
    EXPECT_TRUE(Messages::IsOpen(Messages::Panel::GainInformation));
    EXPECT_EQ(gain.label->text, "saved");
    EXPECT_EQ(information.label->text, "second\n+ 5");
}

TEST_F(MessagesTest, TheServiceReadsTheOwnersFieldsAtEachMessageAndOnlyTheirOwnerDetachesThem) {
    Owner later;
    // Both fields are still null when attached. The message below arrives only because the service
    // looks at them again at that moment.
    Messages::Attach(Messages::Panel::Information, later.panel, later.label);
    later = information;  // the scene fills the fields after the owner attached them
    Messages::Show("late");
    EXPECT_EQ(information.label->text, "late");

    Messages::Attach(Messages::Panel::Information, information.panel, information.label);
    // After the copy, both owners hold the same panel pointer. The call is ignored because the
    // service tells owners apart by the field they attached, not by the panel it points to.
    Messages::Detach(Messages::Panel::Information, later.panel);  // an old owner going away
    EXPECT_TRUE(Messages::Ready());
    Messages::Detach(Messages::Panel::Information, information.panel);
    EXPECT_FALSE(Messages::Ready());
}
