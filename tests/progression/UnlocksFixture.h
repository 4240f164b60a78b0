#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/Driver.h"
#include "platform/Text.h"
#include "progression/Unlocks.h"
#include "shell/GameManagear.h"
#include "shell/GuiHandle.h"
#include "state/PlayerStats.h"
#include "state/SaveCodec.h"
#include "state/SavingBlock.h"
#include "support/TestScene.h"

// Unix seconds of a local moment (the fixture's clock runs at UTC).
inline int64_t LocalUnix(int year, unsigned month, unsigned day, int hour = 12, int minute = 0,
                         int second = 0) {
    using namespace std::chrono;
    sys_days date = year_month_day{std::chrono::year{year}, std::chrono::month{month}, std::chrono::day{day}};
    return date.time_since_epoch().count() * 86400LL + hour * 3600 + minute * 60 + second;
}

// The state owner, the shell and Unlocks in a small scene: the information panel and the character
// panel (hidden, both counted in the panel guard), the feature controls and the night list (hidden),
// and creature templates that name their copies and stand at z = 3. Every text of the table is its
// key in brackets ("[RankInformation0]"), so tests read how texts were joined.
struct UnlocksFixture : TestGame {
    uint32_t seed = 12345;

    platform::GameObject* informationPanel = nullptr;
    platform::Text* information = nullptr;
    platform::GameObject* characterPanel = nullptr;
    platform::GameObject* quest = nullptr;
    platform::GameObject* dailyReward = nullptr;
    platform::GameObject* question = nullptr;
    platform::GameObject* risik = nullptr;
    platform::GameObject* nightList = nullptr;

    static constexpr float kTemplateZ = 3;

    // A save present before the game starts.
    void WriteSave(const PlayerStatsInstance& record) { WriteSaveRecord(record); }
    // A save of a player past the introduction, with changes.
    template <typename Edit>
    void WriteSaveWith(Edit edit) {
        PlayerStatsInstance record;
        record.actualInformation = 3;
        edit(record);
        WriteSave(record);
    }

    static std::string Table() {
        std::vector<std::string> keys = {
            "Information0", "Information1",         "Information2", "PrestigeTip",
            "SpecialHour",  "CosmonautDay",         "pluskwa42",    "NightList",
            "Attention",    "NightModeInformation", "admin"};
        for (int r = 0; r <= 4; ++r) keys.push_back("RankInformation" + std::to_string(r));
        for (int r = 0; r <= 12; ++r) keys.push_back("NightModeEvent" + std::to_string(r));
        for (int r = 0; r <= 11; ++r) keys.push_back("NightModeCheck" + std::to_string(r));
        std::string json = R"({"UsersNames":"ann,bob","LennyFaces":"x")";
        for (auto& key : keys) json += ",\"" + key + "\":\"[" + key + "]\"";
        return json + "}";
    }

    // Builds the scene at a local moment and runs its first frame (every Awake and Start, one Update).
    void StartGame(int64_t unixNow = LocalUnix(2026, 3, 10), bool runFirstFrame = true) {
        driver.reset();
        MakeDriver(
            [this](platform::Engine& engine) {
                engine.localization().LoadTable("en", Table());
                engine.localization().SetLanguage("en");
                engine.random().Seed(seed);
                Build(engine);
            },
            unixNow);
        driver->Load();
        if (runFirstFrame) driver->RunFrames(1);
    }
    // Saves as quitting does, then starts again at another moment with the same folders.
    void Restart(int64_t unixNow) {
        driver->Quit();
        StartGame(unixNow);
    }

    platform::Template Creature(const std::string& name) {
        return [name](platform::GameObject& o) {
            o.name = name;
            o.transform.position.z = kTemplateZ;
            o.transform.rotation = 45;  // the spawn puts it upright
        };
    }

    platform::GameObject& HiddenPanel(platform::GameObject& root, const std::string& name) {
        return TestScene::HiddenPanel(root, name);
    }
    platform::GameObject& Hidden(platform::GameObject& root, const std::string& name) {
        platform::GameObject& o = root.AddChild(name);
        o.SetActive(false);
        return o;
    }

    void Build(platform::Engine& engine) {
        using namespace platform;
        // No shop and no music: only the shell and the unlock schedule.
        TestScene::Singletons singletons = TestScene::AddSingletons(engine, {.shop = false, .music = false});
        GameObject& root = *singletons.root;
        Unlocks& unlocks = *singletons.unlocks;
        unlocks.maxBird = 14;
        unlocks.maxQuest = 10;
        unlocks.maxQuestion = 29;
        std::tie(informationPanel, information) = TestScene::AddInformationPanel(root, unlocks);
        characterPanel = &HiddenPanel(root, "CreateCharacterPanel");
        characterPanel->AddComponent<SavingBlock>();
        unlocks.CreateCharacterPanel = characterPanel;
        unlocks.quest = quest = &Hidden(root, "QuestButton");
        unlocks.dailyRewardButton = dailyReward = &Hidden(root, "DailyRewardButton");
        unlocks.questionButton = question = &Hidden(root, "QuestionButton");
        unlocks.risikActions = risik = &Hidden(root, "RisikActions");
        unlocks.nightList = nightList = &Hidden(root, "NightList");
        unlocks.bird = Creature("bird");
        unlocks.cosmonaut = Creature("cosmonaut");
        unlocks.skieletion = Creature("skeleton");
        unlocks.troll = Creature("troll");
        unlocks.orange = Creature("orange");
        unlocks.satan = Creature("satan");
        unlocks.onion = Creature("onion");
        unlocks.donut = Creature("donut");
    }

    PlayerStatsInstance& record() { return *PlayerStats::Instance; }
    int guard() const { return GameManagear::Instance->guiActivated; }
    void ClosePanels() {
        informationPanel->SetActive(false);
        characterPanel->SetActive(false);
    }
    // The spawned copies with this name.
    std::vector<platform::GameObject*> Spawned(const std::string& name) {
        std::vector<platform::GameObject*> found;
        driver->scene().ForEachObject([&](platform::GameObject& o) {
            if (o.name == name) found.push_back(&o);
        });
        return found;
    }
};
