#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/Driver.h"
#include "platform/Text.h"
#include "progression/Unlocks.h"
#include "scene/ContentReader.h"
#include "scene/VisitorsSetup.h"
#include "shell/GameManagear.h"
#include "shell/GuiHandle.h"
#include "state/PlayerStats.h"
#include "state/SaveCodec.h"
#include "state/StateFixture.h"

// The state scene with the information panel and one more panel (both counted by the panel guard) and the
// visitors' templates as the game builds them, from a small scene content.
struct VisitorFixture : StateFixture {
    platform::GameObject* informationPanel = nullptr;
    platform::Text* information = nullptr;
    platform::GameObject* otherPanel = nullptr;
    VisitorsSetup::Templates templates;

    static constexpr const char* kContent = R"json({
        "Bird": {"Bird": {"click": "bird"}, "DestroyObject": {"destroyTime": 120}},
        "Cosmonaut": {"DestroyObject": {"destroyTime": 120}},
        "Skeleton": {"MonsterText": {"destroyTime": 40, "key": "MonsterSkeleton"}},
        "Troll": {"MonsterText": {"destroyTime": 40, "key": "MonsterTroll"}},
        "Orange": {"MonsterText": {"destroyTime": 3, "key": "MonsterOrange"}},
        "Satan": {"MonsterText": {"destroyTime": 60, "key": "MonsterSatan"}},
        "Onion": {"MonsterText": {"destroyTime": 60, "key": "MonsterOnion"}},
        "Donut": {"MonsterText": {"destroyTime": 60, "key": "MonsterDonut"}},
        "PlusDrop": {"PlusDrop": {"pick": "pop", "spawn": "whoosh"}, "DestroyObject": {"destroyTime": 12}}
    })json";

    // A record past the introduction, so that no message holds the visitors back.
    static PlayerStatsInstance Record() {
        PlayerStatsInstance r;
        r.actualInformation = 3;
        return r;
    }

    void Start(const PlayerStatsInstance& saved = Record(), int64_t unixNow = 1767225600 + 10 * 3600) {
        ContentReader content;
        ASSERT_TRUE(content.LoadText(kContent, "scene.json"));
        templates = VisitorsSetup::Read(content);
        ASSERT_TRUE(content.problems().empty()) << content.problems().front();

        WriteSave(SaveCodec::ToJson(saved));
        Launch(
            [&](platform::Engine& engine) {
                engine.localization().LoadTable("en", R"json({"UsersNames":"a","LennyFaces":"b",
                    "BirdJoke0":"joke 0","BirdJoke3":"joke 3","Cosmonaut":"Hello from orbit",
                    "PlusDrop":"Catch the plus!","MonsterOrange":"I am an orange"})json");
                engine.localization().SetLanguage("en");
                Build(engine);
                platform::GameObject& root = *engine.scene().Find("Game");
                std::tie(informationPanel, information) =
                    TestScene::AddInformationPanel(root, *root.GetComponent<Unlocks>());
                otherPanel = &TestScene::HiddenPanel(root, "OtherPanel");
            },
            unixNow);
    }

    platform::GameObject& Spawn(const platform::Template& recipe, platform::Vec3 at) {
        return driver->scene().Instantiate(recipe, at);
    }
    // True while an active object of this name is in the scene (removals happen at the end of a frame).
    bool Present(const std::string& name) { return driver->FindActive(name) != nullptr; }
    // A press on a fresh copy while another panel is open: the copy stays and nothing changes.
    void ExpectPressIgnoredWhileAPanelIsOpen(const platform::Template& recipe, const std::string& name) {
        Spawn(recipe, {1, 1, 0});
        otherPanel->SetActive(true);
        const PlayerStatsInstance before = record();
        ASSERT_TRUE(driver->Press(name));
        driver->RunFrames(1);
        EXPECT_TRUE(Present(name));
        EXPECT_EQ(record(), before);
        EXPECT_FALSE(informationPanel->activeInHierarchy());
        otherPanel->SetActive(false);
    }
    // A copy nobody presses is still there just before seconds of game time and gone just after.
    void ExpectRemovedAfter(const platform::Template& recipe, const std::string& name, double seconds) {
        Spawn(recipe, {1, 1, 0});
        driver->Advance(seconds - 0.1);
        EXPECT_TRUE(Present(name));
        driver->Advance(0.2);
        EXPECT_FALSE(Present(name));
    }
    const std::vector<platform::HeadlessAudio::Played>& played() {
        return driver->engine().headlessAudio().played;
    }
};
