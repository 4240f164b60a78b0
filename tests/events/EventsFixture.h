#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "economy/IdleGain.h"
#include "economy/ShopManagear.h"
#include "platform/Canvas.h"
#include "platform/Driver.h"
#include "platform/Random.h"
#include "platform/Text.h"
#include "progression/Unlocks.h"
#include "services/CourtineHandler.h"
#include "services/ScriptedAdService.h"
#include "shell/GameManagear.h"
#include "shell/GuiHandle.h"
#include "state/PlayerStats.h"
#include "state/SaveCodec.h"
#include "state/SavingBlock.h"
#include "support/TestScene.h"

// Monday 5 January 2026, 12:00 local time (UTC), and the same hour one day and one month later.
constexpr int64_t kFifthNoon = 1767614400;
constexpr int64_t kSixthNoon = kFifthNoon + 86400;
constexpr int64_t kFifthOfFebruaryNoon = kFifthNoon + 31 * 86400;

// A small scene for the events: the singletons (with the ad pacing), the information panel, the gain
// information panel, the offline-gain panel and a panel standing for any other (all counted by the panel
// guard), the ad-loading indicator and the ad error panel. The game starts from a save past the
// introduction with lastTime = now, so that no message or offline gain opens a panel by itself.
struct EventsFixture : TestGame {
    platform::GameObject* canvas = nullptr;
    platform::GameObject* informationPanel = nullptr;
    platform::Text* information = nullptr;
    platform::GameObject* gainPanel = nullptr;
    platform::Text* gainText = nullptr;
    platform::GameObject* idlePanel = nullptr;
    platform::GameObject* otherPanel = nullptr;
    platform::GameObject* adLoadingIcon = nullptr;
    platform::GameObject* adErrorPanel = nullptr;
    CourtineHandler* ads = nullptr;

    // Extra scene content a test puts in before the game starts.
    std::function<void(platform::Engine&, platform::GameObject& root)> extra;

    PlayerStatsInstance save = [] {
        PlayerStatsInstance r;
        r.actualInformation = 3;
        return r;
    }();

    void StartGame(int64_t unixNow = kFifthNoon) {
        save.lastTime = unixNow;
        WriteSaveRecord(save);
        Launch(
            [this](platform::Engine& engine) {
                engine.localization().LoadTable("en", R"json({"UsersNames":"a","LennyFaces":"b",
                    "RisikAction0":"act zero","RisikAction3":"act three","RisikAction7":"act seven",
                    "Risik":"Stake: everything","RisikActionSucess":"doubled","RisikActionFail":"wiped",
                    "RisikActionFailBordo":"a fifth saved","RisikNoResetSucess":"grew","RisikNoResetFail":"nothing",
                    "SucessActions":"Wins","DailyReward":"Prize!","WinnedPrize0":"b0","WinnedPrize1":"b1",
                    "WinnedPrize2":"b2","WinnedPrize3":"b3","WinnedPrize4":"b4","WinnedPrize5":"b5",
                    "WinnedPrize6":"b6","WinnedPrize7":"b7","WinnedPrize8":"b8","WinnedPrize9":"b9",
                    "Cash":"cash","Attention":" attention"})json");
                engine.localization().SetLanguage("en");
                Build(engine);
            },
            unixNow);
    }

    void Build(platform::Engine& engine) {
        using namespace platform;
        Scene& scene = engine.scene();
        scene.SetExecutionOrder<IdleGain>(-600);
        TestScene::Singletons singletons = TestScene::AddSingletons(engine);
        GameObject& root = *singletons.root;
        GameManagear& manager = *singletons.manager;
        root.AddComponent<IdleGain>();
        ads = &root.AddComponent<CourtineHandler>();

        canvas = &TestScene::AddCanvas(scene, &manager);
        std::tie(informationPanel, information) =
            TestScene::AddInformationPanel(*canvas, *singletons.unlocks);
        std::tie(gainPanel, gainText) = TestScene::AddGainPanel(*canvas, *singletons.shop);
        idlePanel = &Panel("IdleGainPanel");
        idlePanel->AddChild("IdleGainText").AddComponent<Text>();
        manager.idleGainPanel = idlePanel;
        idlePanel->AddComponent<SavingBlock>().offlineGain = true;
        otherPanel = &Panel("OtherPanel");
        adErrorPanel = &Panel("AdErrorPanel");
        manager.adErrorPanel = adErrorPanel;
        adLoadingIcon = &canvas->AddChild("AdLoadingIcon");
        adLoadingIcon->SetActive(false);
        manager.adLoadingIcon = adLoadingIcon;
        if (extra) extra(engine, root);
    }

    // A hidden panel counted by the panel guard.
    platform::GameObject& Panel(const std::string& name) { return TestScene::HiddenPanel(*canvas, name); }

    // The first seed (from 1) whose fresh generator makes the draws that wanted accepts.
    static uint32_t SeedWhere(const std::function<bool(platform::Random&)>& wanted) {
        for (uint32_t seed = 1; seed < 100000; ++seed) {
            platform::Random random(seed);
            if (wanted(random)) return seed;
        }
        ADD_FAILURE() << "no seed makes the wanted draws";
        return 0;
    }
    // The engine's generator makes the wanted draws next.
    void NextDraws(const std::function<bool(platform::Random&)>& wanted) {
        driver->engine().random().Seed(SeedWhere(wanted));
    }

    // Plugs a scripted advertising client into the ad pacing.
    ScriptedAdService& ConnectAdClient() {
        auto service = std::make_unique<ScriptedAdService>();
        ScriptedAdService& client = *service;
        ads->adService = std::move(service);
        return client;
    }

    PlayerStatsInstance& record() { return *PlayerStats::Instance; }
    int guard() { return GameManagear::Instance->guiActivated; }
    PlayerStatsInstance SavedRecord() {
        SaveCodec::ParseResult parsed = SaveCodec::FromJson(ReadSaveText());
        EXPECT_TRUE(parsed.record) << parsed.error;
        return parsed.record ? *parsed.record : PlayerStatsInstance{};
    }
};
