#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/Driver.h"
#include "platform/Text.h"
#include "scene/GameScene.h"
#include "shell/GameManagear.h"
#include "state/PlayerStats.h"
#include "state/SaveCodec.h"

// The real game scene from the shipped content, started over a saved record (by default one past the
// introduction, so that no message is waiting) or as a new game, in temporary folders that are removed
// afterwards.
struct SavedSceneFixture : ::testing::Test {
    platform::EngineFolders folders = platform::Driver::TemporaryFolders();
    std::unique_ptr<platform::Driver> driver;
    std::vector<std::string> problems;
    PlayerStatsInstance save = [] {
        PlayerStatsInstance r;
        r.actualInformation = 3;
        r.characterNick = "tester";
        r.characterCity = "lodz";
        r.gameLanguage = "en";
        return r;
    }();

    void TearDown() override {
        driver.reset();
        std::filesystem::remove_all(folders.data.parent_path());
    }
    void Start(int64_t unixNow = 1767272400 /* 2026-01-01 13:00 UTC */, bool fromSave = true) {
        std::filesystem::create_directories(folders.data);
        if (fromSave) std::ofstream(folders.data / "Save.json", std::ios::binary) << SaveCodec::ToJson(save);
        driver = std::make_unique<platform::Driver>(
            [this](platform::Engine& engine) {
                problems = GameScene::Build(engine, GameScene::DefaultContentFolder());
            },
            folders);
        ASSERT_TRUE(problems.empty()) << problems.front();
        driver->SetClock(unixNow);
        driver->Load();
        driver->RunFrames(2);
    }
    PlayerStatsInstance& record() { return *PlayerStats::Instance; }
    // Closes every open panel the way a player would: the back key closes messages and lists; a
    // decision waits for an answer, and gets a no.
    void CloseMessages() {
        for (int i = 0; i < 20 && GameManagear::Instance && GameManagear::Instance->guiActivated > 0; ++i) {
            if (driver->Click("DecisionNo")) continue;
            driver->PressBack();
        }
    }
    std::string TextOf(const std::string& name) {
        platform::GameObject* o = driver->FindActive(name);
        return o && o->GetComponent<platform::Text>() ? o->GetComponent<platform::Text>()->text
                                                      : "<" + name + "?>";
    }
    int Count(const std::string& name) {
        int n = 0;
        driver->scene().ForEachObject([&](platform::GameObject& o) { n += o.name == name; });
        return n;
    }
    std::string ReadSave() {
        std::ifstream in(folders.data / "Save.json", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};
