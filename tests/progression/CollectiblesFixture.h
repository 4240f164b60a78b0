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

// A small game for the collectibles: the state owner, the shell, Unlocks with the information panel
// (counted by the panel guard), a canvas for panels, and whatever a test adds before the game starts.
// The game starts from `save` (past the introduction, at noon, so that no message of its own opens the
// panel) and can be relaunched from what it saved, as a player closing and reopening it.
struct CollectiblesFixture : ::testing::Test {
    static constexpr int64_t kNoon = 1767268800;  // 2026-01-01 12:00 UTC

    platform::EngineFolders folders = platform::Driver::TemporaryFolders();
    std::unique_ptr<platform::Driver> driver;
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

    void TearDown() override {
        driver.reset();
        std::filesystem::remove_all(folders.data.parent_path());
    }

    // Writes `save` and starts the game from it.
    void StartGame() {
        std::filesystem::create_directories(folders.data);
        std::ofstream(folders.data / "Save.json", std::ios::binary) << SaveCodec::ToJson(save);
        Launch();
    }

    // Quits the running game (which saves) and starts it again from its own save.
    void Relaunch() {
        driver->Quit();
        driver.reset();
        Launch();
    }

    void Launch() {
        platform::EngineFolders keep = folders;
        driver = std::make_unique<platform::Driver>(
            [this](platform::Engine& engine) {
                engine.localization().LoadTable("en", R"json({
                    "LennyFaces":"(o_o),(^_^),(x_x)","Cash":"cash",
                    "LennyInformation0":"needs zero","LennyInformation1":"needs one","LennyInformation2":"needs two",
                    "LennyUnlockedRequiments0":"got zero","LennyUnlockedRequiments1":"got one",
                    "2HiddenTreasure0":"line 0","2HiddenTreasure1":"line 1","2HiddenTreasure2":"line 2",
                    "2HiddenTreasure3":"line 3","2HiddenTreasure4":"line 4"})json");
                engine.localization().LoadTable("pl", R"json({
                    "LennyFaces":"(o_o),(^_^),(x_x)","Cash":"gotówki",
                    "LennyInformation0":"potrzeba zero","LennyUnlockedRequiments0":"jest zero"})json");
                engine.settings().SetString("language", language);
                engine.localization().SetLanguage(language);
                Build(engine);
            },
            keep);
        driver->SetClock(kNoon);
        driver->Load();
        driver->RunFrames(1);
    }

    void Build(platform::Engine& engine) {
        using namespace platform;
        Scene& scene = engine.scene();
        scene.SetExecutionOrder<PlayerStats>(-1000);
        scene.SetExecutionOrder<GameManagear>(-900);
        scene.SetExecutionOrder<ShopManagear>(-800);
        scene.SetExecutionOrder<Unlocks>(-700);
        GameObject& root = scene.CreateObject("Game");
        root.AddComponent<PlayerStats>();
        root.AddComponent<GameManagear>().music = &engine.musicMixer();
        root.AddComponent<ShopManagear>();
        auto& unlocks = root.AddComponent<Unlocks>();

        canvas = &scene.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        scene.mainCanvas = canvas;
        GameObject& world = scene.CreateObject("World");

        if (extra) extra(engine, *canvas, world);

        // Built last, so it is drawn over every other panel, as in the game.
        informationPanel = &canvas->AddChild("InformationPanel");
        informationPanel->AddComponent<GuiHandle>();
        information = &informationPanel->AddChild("InformationText").AddComponent<Text>();
        informationPanel->SetActive(false);
        unlocks.informationPanel = informationPanel;
        unlocks.information = information;
    }

    PlayerStatsInstance& record() { return *PlayerStats::Instance; }
    bool informationShown() { return informationPanel->activeSelf(); }
    void CloseInformation() { informationPanel->SetActive(false); }
    int guard() { return GameManagear::Instance->guiActivated; }
};
