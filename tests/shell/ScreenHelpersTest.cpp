/*
 * Checks small helper components of the screens: help that writes to a shared panel, a button that
 * unlocks after a wait, a sound source kept at the player's volume and a label that rises and
 * fades. The timed tests build their objects in the running scene and then move the clock on,
 * because the components act when their object is enabled or when a step passes. The effects
 * volume comes from the player record, so a change to that one field must reach the sources.
 */
#include <gtest/gtest.h>

#include "platform/AudioSource.h"
#include "platform/Button.h"
#include "shell/ButtonWaitForActivate.h"
#include "shell/FloatingText.h"
#include "shell/HelpInformations.h"
#include "shell/SetSFX.h"
#include "state/StateFixture.h"

using namespace platform;

namespace {

// The state scene with the information panel that help buttons write to.
struct ScreenHelpersTest : StateFixture {
    GameObject* informationPanel = nullptr;
    Text* information = nullptr;

    // Loading waits until the end: the second argument of StartGame leaves it to this method, so
    // the text table, the language and the panel are in place first.
    void StartWithInformationPanel() {
        StartGame(1767225600, false);
        driver->engine().localization().LoadTable(
            "en", R"({"UsersNames":"a","LennyFaces":"b","HelpJoke":"joke","UI_HelpTextShop":"shop help"})");
        driver->engine().localization().SetLanguage("en");
        std::tie(informationPanel, information) =
            TestScene::AddInformationPanel(*driver->scene().Find("Game"), *Unlocks::Instance);
        driver->Load();
        driver->RunFrames(1);
    }
};

}  // namespace

TEST_F(ScreenHelpersTest, HelpShowsItsTextAboutOnceInTwentyFiveAJokeAndNeverCoversAMessage) {
    StartWithInformationPanel();
    auto& help = driver->scene().CreateObject("ShopHelp").AddComponent<HelpInformations>();
    help.helpKey = "UI_HelpTextShop";
    int jokes = 0, helps = 0;
    constexpr int kPresses = 5000;
    for (int i = 0; i < kPresses; ++i) {
        help.ShowHelpPanel();
        ASSERT_TRUE(informationPanel->activeSelf());
        (information->text == "joke" ? jokes : helps) += 1;
        ASSERT_TRUE(information->text == "joke" || information->text == "shop help") << information->text;
        // Help leaves an open panel alone, as the end of this test shows, so without closing it
        // the next press would write nothing.
        informationPanel->SetActive(false);
    }
    // Whole-number division: 5000 / 25 is 200 and 200 / 3 is 66, so 134 to 266 jokes pass, a
    // margin wider than 3 sigma.
    EXPECT_NEAR(jokes, kPresses / 25, kPresses / 25 / 3);  // 200 expected; 3 sigma is about 42

    information->text = "Saved!";
    informationPanel->SetActive(true);
    for (int i = 0; i < 50; ++i) help.ShowHelpPanel();
    EXPECT_EQ(information->text, "Saved!");
}

TEST_F(ScreenHelpersTest, ADelayedButtonWaitsAfterEveryOpeningOfItsPanel) {
    StartGame();
    GameObject& panel = driver->scene().CreateObject("Panel");
    Button& button = panel.AddChild("Claim").AddComponent<Button>();
    panel.SetActive(false);
    auto& wait = panel.AddComponent<ButtonWaitForActivate>();
    wait.click = &button;
    wait.waitTime = 1.5f;
    for (int opening = 0; opening < 2; ++opening) {
        panel.SetActive(true);
        EXPECT_FALSE(button.interactable) << opening;
        EXPECT_FALSE(button.Click());
        // 1.4 s falls short of the 1.5 s wait and 1.6 s passes it; the tenth on each side leaves
        // room for the length of a step.
        driver->Advance(1.4);
        EXPECT_FALSE(button.interactable) << opening;
        driver->Advance(0.2);
        EXPECT_TRUE(button.interactable) << opening;
        panel.SetActive(false);
    }
    // Closed and reopened within the wait: the wait starts over instead of finishing early.
    panel.SetActive(true);
    driver->Advance(1.0);
    panel.SetActive(false);
    panel.SetActive(true);
    // 2.0 s since the first opening but only 1.0 s since the second; the 0.6 s below make 1.6 s
    // and end the wait.
    driver->Advance(1.0);
    EXPECT_FALSE(button.interactable);
    driver->Advance(0.6);
    EXPECT_TRUE(button.interactable);
}

TEST_F(ScreenHelpersTest, ASoundSourceFollowsTheEffectsVolumeEvenWhilePlaying) {
    StartGame();
    record().sfxVolume = 0.4f;
    GameObject& object = driver->scene().CreateObject("PanelSound");
    object.SetActive(false);
    auto& source = object.AddComponent<AudioSource>();
    source.clip = "whoosh";
    object.AddComponent<SetSFX>().PlayOnStart = true;
    // A reference to the live list: the entry of a playing sound follows its source, so played[0]
    // goes from 0.4 to 0.1 below.
    auto& played = driver->engine().headlessAudio().played;
    played.clear();

    object.SetActive(true);  // plays at once, already at the player's volume
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].clip, "whoosh");
    EXPECT_FLOAT_EQ(played[0].volume, 0.4f);

    record().sfxVolume = 0.1f;  // the slider moves while the sound plays
    driver->Advance(0.02);
    EXPECT_FLOAT_EQ(source.volume(), 0.1f);
    EXPECT_FLOAT_EQ(played[0].volume, 0.1f);

    object.SetActive(false);
    object.SetActive(true);
    EXPECT_EQ(played.size(), 2u) << "every enabling plays again";

    record().sfxVolume = 0;  // muted: a source without PlayOnStart stays quiet until asked
    GameObject& quiet = driver->scene().CreateObject("Quiet");
    quiet.AddComponent<AudioSource>().clip = "buy";
    quiet.AddComponent<SetSFX>();
    driver->Advance(0.02);
    EXPECT_EQ(played.size(), 2u);
    quiet.GetComponent<AudioSource>()->Play();
    EXPECT_FLOAT_EQ(played.back().volume, 0);
}

TEST_F(ScreenHelpersTest, AnEffectsSourceAddedAfterItsVolumeKeeperIsStillFoundAndKeptAtTheVolume) {
    StartGame();
    record().sfxVolume = 0.3f;
    GameObject& object = driver->scene().CreateObject("LateSource");
    object.AddComponent<SetSFX>();
    driver->Advance(0.02);  // steps with no source on the object yet
    auto& source = object.AddComponent<AudioSource>();
    source.clip = "coin";
    driver->Advance(0.02);
    EXPECT_FLOAT_EQ(source.volume(), 0.3f);
    // A second change proves that the source is followed from now on, not set just once when
    // found.
    record().sfxVolume = 0.7f;
    driver->Advance(0.02);
    EXPECT_FLOAT_EQ(source.volume(), 0.7f);
}

TEST_F(ScreenHelpersTest, AFloatingLabelRisesFadesAndGoesAwayInRealTime) {
    StartGame();
    driver->engine().time().timeScale = 0;  // also while the game's time stands still
    GameObject& popup = driver->scene().CreateObject("Popup");
    auto& text = popup.AddComponent<Text>();
    auto& floating = popup.AddComponent<FloatingText>();
    driver->AdvanceRealtime(0.3);
    EXPECT_GT(popup.transform.position.y, 0.2f * floating.riseSpeed);
    EXPECT_FLOAT_EQ(text.canvasAlpha(), 1.0f) << "full strength for its first half";
    // 0.7 s in all, past the half at which fading starts; the next 0.3 s make 1.0 s, and by then
    // the object is no longer active.
    driver->AdvanceRealtime(0.4);
    EXPECT_LT(text.canvasAlpha(), 0.7f);
    driver->AdvanceRealtime(0.3);
    EXPECT_EQ(driver->FindActive("Popup"), nullptr);
}
