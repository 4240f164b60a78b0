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
#include "state/SavingBlock.h"
#include "support/TestScene.h"

// The state owner and the shell in a small scene: HUD texts, a gain information panel, the offline-gain
// and character panels (hidden), and a settings panel with a GuiHandle and an animator.
struct StateFixture : TestGame {
    platform::Text* attentionText = nullptr;
    platform::Text* cashText = nullptr;
    platform::Text* gainText = nullptr;
    platform::Text* notice = nullptr;  // the short notice's text
    platform::GameObject* gainPanel = nullptr;
    platform::GameObject* idlePanel = nullptr;
    platform::GameObject* characterPanel = nullptr;
    platform::GameObject* settingsPanel = nullptr;

    // A save file present before the game starts.
    void WriteSave(const std::string& text) { WriteSaveText(text); }
    std::string ReadSave() { return ReadSaveText(); }

    // Builds the scene; started runs its first frame (every Awake and Start).
    void StartGame(int64_t unixNow = 1767225600, bool started = true) {
        MakeDriver(
            [&](platform::Engine& engine) {
                engine.localization().LoadTable(
                    "en", R"json({"GameSaved":"Game saved!","SaveFailed":"Could not save",
                    "SaveFailedNothingKept":"Could not save, and nothing is kept",
                    "SaveUnreadable":"Old save kept aside",
                    "SaveRestoredFromBackup":"Backup loaded:","SettingsUnreadable":"Settings kept aside",
                    "SaveFolderMoved":"Saving stopped","ClockBehind":"Clock behind",
                    "UsersNames":"anna, bob,,cyd","LennyFaces":"(o_o),(^_^)"})json");
                engine.localization().LoadTable(
                    "pl", R"({"GameSaved":"Zapisano!","SaveUnreadable":"Stary zapis odłożony",
                    "SaveFolderMoved":"Zapisywanie wstrzymane","UsersNames":"ala","LennyFaces":"x"})");
                engine.localization().SetLanguage("en");
                Build(engine);
            },
            unixNow);
        if (started) {
            driver->Load();
            driver->RunFrames(1);
        }
    }

    void Build(platform::Engine& engine) {
        using namespace platform;
        // The unlock schedule is not under test here: it stays switched off and is only published. The shop
        // and the unlocks run in the order they were added.
        TestScene::Singletons singletons =
            TestScene::AddSingletons(engine, {.idleGain = true, .shopAndUnlocksEarly = false});
        GameObject& root = *singletons.root;
        GameManagear& manager = *singletons.manager;
        Unlocks& unlocks = *singletons.unlocks;
        unlocks.SetEnabled(false);
        Unlocks::Instance = &unlocks;
        attentionText = &root.AddChild("AttentionText").AddComponent<Text>();
        cashText = &root.AddChild("CashText").AddComponent<Text>();
        singletons.stats->attention = attentionText;
        singletons.stats->cash = cashText;
        std::tie(gainPanel, gainText) = TestScene::AddGainPanel(root, *singletons.shop, "Label");
        notice = &TestScene::AddShortNotice(root, root);
        idlePanel = &root.AddChild("IdleGainPanel");
        idlePanel->SetActive(false);
        manager.idleGainPanel = idlePanel;
        idlePanel->AddComponent<SavingBlock>().offlineGain = true;
        characterPanel = &root.AddChild("CreateCharacterPanel");
        characterPanel->SetActive(false);
        characterPanel->AddComponent<SavingBlock>();
        unlocks.CreateCharacterPanel = characterPanel;
        settingsPanel = &root.AddChild("SettingsPanel");
        settingsPanel->SetActive(false);
        settingsPanel->AddComponent<Animator>();
        settingsPanel->AddComponent<GuiHandle>().backButtonDisable = true;
    }

    PlayerStatsInstance& record() { return *PlayerStats::Instance; }
};
