#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "economy/IdleGain.h"
#include "economy/ShopManagear.h"
#include "platform/Animator.h"
#include "platform/Driver.h"
#include "platform/Text.h"
#include "progression/Unlocks.h"
#include "shell/GameManagear.h"
#include "shell/GuiHandle.h"
#include "state/PlayerStats.h"

// The state owner and the shell in a small scene: HUD texts, a gain information panel, the offline-gain
// and character panels (hidden), and a settings panel with a GuiHandle and an animator.
struct StateFixture : ::testing::Test {
    platform::EngineFolders folders = platform::Driver::TemporaryFolders();
    std::unique_ptr<platform::Driver> driver;
    platform::Text* attentionText = nullptr;
    platform::Text* cashText = nullptr;
    platform::Text* gainText = nullptr;
    platform::GameObject* gainPanel = nullptr;
    platform::GameObject* idlePanel = nullptr;
    platform::GameObject* characterPanel = nullptr;
    platform::GameObject* settingsPanel = nullptr;

    void TearDown() override {
        driver.reset();
        std::filesystem::remove_all(folders.data.parent_path());
    }

    // A save file present before the game starts.
    void WriteSave(const std::string& text) {
        std::filesystem::create_directories(folders.data);
        std::ofstream(folders.data / "Save.json", std::ios::binary) << text;
    }
    std::string ReadSave() {
        std::ifstream in(folders.data / "Save.json", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // Builds the scene; started runs its first frame (every Awake and Start).
    void StartGame(int64_t unixNow = 1767225600, bool started = true) {
        platform::EngineFolders keep = folders;
        driver = std::make_unique<platform::Driver>(
            [&](platform::Engine& engine) {
                engine.localization().LoadTable(
                    "en", R"json({"GameSaved":"Game saved!","SaveFailed":"Could not save",
                    "SaveUnreadable":"Old save kept aside","UsersNames":"anna, bob,,cyd","LennyFaces":"(o_o),(^_^)"})json");
                engine.localization().LoadTable(
                    "pl", R"({"GameSaved":"Zapisano!","UsersNames":"ala","LennyFaces":"x"})");
                engine.localization().SetLanguage("en");
                Build(engine);
            },
            keep);
        driver->SetClock(unixNow);
        if (started) {
            driver->Load();
            driver->RunFrames(1);
        }
    }

    void Build(platform::Engine& engine) {
        using namespace platform;
        Scene& scene = engine.scene();
        scene.SetExecutionOrder<PlayerStats>(-1000);
        scene.SetExecutionOrder<GameManagear>(-900);
        GameObject& root = scene.CreateObject("Game");
        auto& stats = root.AddComponent<PlayerStats>();
        auto& manager = root.AddComponent<GameManagear>();
        manager.music = &engine.musicMixer();
        auto& shop = root.AddComponent<ShopManagear>();
        root.AddComponent<IdleGain>();
        // The unlock schedule is not under test here: it stays switched off and is only published, so the
        // save guard can see its character panel.
        auto& unlocks = root.AddComponent<Unlocks>();
        unlocks.SetEnabled(false);
        Unlocks::Instance = &unlocks;
        attentionText = &root.AddChild("AttentionText").AddComponent<Text>();
        cashText = &root.AddChild("CashText").AddComponent<Text>();
        stats.attention = attentionText;
        stats.cash = cashText;
        gainPanel = &root.AddChild("GainInformationPanel");
        gainPanel->SetActive(false);
        gainPanel->AddComponent<GuiHandle>();
        gainText = &gainPanel->AddChild("Label").AddComponent<Text>();
        shop.gainInformationPanel = gainPanel;
        shop.gainInformationInPanel = gainText;
        idlePanel = &root.AddChild("IdleGainPanel");
        idlePanel->SetActive(false);
        manager.idleGainPanel = idlePanel;
        characterPanel = &root.AddChild("CreateCharacterPanel");
        characterPanel->SetActive(false);
        unlocks.CreateCharacterPanel = characterPanel;
        settingsPanel = &root.AddChild("SettingsPanel");
        settingsPanel->SetActive(false);
        settingsPanel->AddComponent<Animator>();
        settingsPanel->AddComponent<GuiHandle>().backButtonDisable = true;
    }

    PlayerStatsInstance& record() { return *PlayerStats::Instance; }
};
