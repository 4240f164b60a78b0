#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "frontend/DrawList.h"
#include "frontend/RichText.h"
#include "platform/Driver.h"
#include "platform/Text.h"
#include "scene/GameScene.h"
#include "shell/GameManagear.h"
#include "state/PlayerStats.h"
#include "state/SaveCodec.h"
#include "support/TestScene.h"

// The real game scene from the shipped content, started over a saved record (by default one past the
// introduction, so that no message is waiting) or as a new game, in temporary folders that are removed
// afterwards.
struct SavedSceneFixture : TestGame {
    std::vector<std::string> problems;
    PlayerStatsInstance save = [] {
        PlayerStatsInstance r;
        r.actualInformation = 3;
        r.characterNick = "tester";
        r.characterCity = "lodz";
        r.gameLanguage = "en";
        return r;
    }();

    void Start(int64_t unixNow = 1767272400 /* 2026-01-01 13:00 UTC */, bool fromSave = true) {
        std::filesystem::create_directories(folders.data);
        if (fromSave) WriteSaveRecord(save);
        MakeDriver(
            [this](platform::Engine& engine) {
                problems = GameScene::Build(engine, GameScene::DefaultContentFolder());
            },
            unixNow);
        ASSERT_TRUE(problems.empty()) << problems.front();
        driver->Load();
        driver->RunFrames(2);
    }
    PlayerStatsInstance& record() { return *PlayerStats::Instance; }
    // Closes every open panel the way a player would: the back key closes messages and lists; a
    // decision waits for an answer, and gets a no.
    void CloseMessages() {
        for (int i = 0; i < 20 && GameManagear::Instance && GameManagear::Instance->guiActivated > 0; ++i) {
            if (driver->ClickWhenReady("DecisionNo")) continue;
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
    std::string ReadSave() { return ReadSaveText(); }
    // How every label that reads `plain` is drawn (its runs of styled text), as both front ends get it.
    std::vector<std::vector<app::TextRun>> DrawnRuns(const std::string& plain) {
        const app::DrawList list = app::DrawList::Collect(driver->scene(), app::Layout(1920, 1080), {});
        std::vector<std::vector<app::TextRun>> shown;
        for (const app::DrawItem& item : list.items()) {
            if (item.kind == app::DrawKind::Label && app::RichText::PlainText(item.text) == plain)
                shown.push_back(app::RichText::Parse(item.text));
        }
        return shown;
    }
};
