#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "economy/ShopManagear.h"
#include "platform/Canvas.h"
#include "platform/Driver.h"
#include "platform/Text.h"
#include "progression/Unlocks.h"
#include "shell/GameManagear.h"
#include "shell/GuiHandle.h"
#include "state/PlayerStats.h"
#include "state/SaveCodec.h"
#include "support/TestScene.h"

// A small game for the collectibles: the state owner, the shell, Unlocks with the information panel
// (counted by the panel guard), a canvas for panels, and whatever a test adds before the game starts.
// The game starts from `save` (past the introduction, at noon, so that no message of its own opens the
// panel) and can be relaunched from what it saved, as a player closing and reopening it.
struct CollectiblesFixture : TestGame {
    static constexpr int64_t kNoon = 1767268800;  // 2026-01-01 12:00 UTC

    platform::GameObject* canvas = nullptr;
    platform::GameObject* informationPanel = nullptr;
    platform::Text* information = nullptr;
    std::string language = "en";

    // Scene content a test adds under the canvas and the world root before the game starts.
    std::function<void(platform::Engine&, platform::GameObject& canvas, platform::GameObject& world)> extra;

    PlayerStatsInstance save = [] {
        PlayerStatsInstance r;
        r.actualInformation = 3;
        r.characterNick = "tester";
        return r;
    }();

    // Writes `save` and starts the game from it.
    void StartGame() {
        WriteSaveRecord(save);
        Launch();
    }

    // Quits the running game (which saves) and starts it again from its own save.
    void Relaunch() {
        driver->Quit();
        driver.reset();
        Launch();
    }

    void Launch() {
        TestGame::Launch(
            [this](platform::Engine& engine) {
                engine.localization().LoadTable("en", R"json({
                    "LennyFaces":"(o_o),(^_^),(x_x)","Cash":"cash",
                    "LennyInformation0":"needs zero","LennyInformation1":"needs one","LennyInformation2":"needs two",
                    "LennyUnlockedRequiments0":"got zero","LennyUnlockedRequiments1":"got one",
                    "UI_FaceBaseNow":"before boosters now {0}",
                    "2HiddenTreasure0":"line 0","2HiddenTreasure1":"line 1","2HiddenTreasure2":"line 2",
                    "2HiddenTreasure3":"line 3","2HiddenTreasure4":"line 4"})json");
                engine.localization().LoadTable("pl", R"json({
                    "LennyFaces":"(o_o),(^_^),(x_x)","Cash":"gotówki",
                    "LennyInformation0":"potrzeba zero","LennyUnlockedRequiments0":"jest zero"})json");
                engine.settings().SetString("language", language);
                engine.localization().SetLanguage(language);
                Build(engine);
            },
            kNoon);
    }

    void Build(platform::Engine& engine) {
        using namespace platform;
        TestScene::Singletons singletons = TestScene::AddSingletons(engine);
        canvas = &TestScene::AddCanvas(engine.scene());
        GameObject& world = engine.scene().CreateObject("World");

        if (extra) extra(engine, *canvas, world);

        // Built last, so it is drawn over every other panel, as in the game.
        std::tie(informationPanel, information) =
            TestScene::AddInformationPanel(*canvas, *singletons.unlocks);
    }

    PlayerStatsInstance& record() { return *PlayerStats::Instance; }
    bool informationShown() { return informationPanel->activeSelf(); }
    void CloseInformation() { informationPanel->SetActive(false); }
    int guard() { return GameManagear::Instance->guiActivated; }
};
