#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "economy/ClickGainHandle.h"
#include "economy/IdleGain.h"
#include "economy/ShopManagear.h"
#include "economy/StudyItem.h"
#include "economy/WorkHandle.h"
#include "platform/Canvas.h"
#include "platform/Driver.h"
#include "platform/Text.h"
#include "progression/Unlocks.h"
#include "services/AnalitycsManagear.h"
#include "shell/GameManagear.h"
#include "shell/GuiHandle.h"
#include "state/PlayerStats.h"
#include "state/SaveCodec.h"
#include "support/TestScene.h"

// A small economy scene: the singletons, the information panel and the gain information panel (both
// counted by the panel guard), a settings panel to stand for any open panel, the central object with a
// ClickGainHandle whose templates record what they spawn, and whatever study items and jobs a test adds
// before the game starts.
struct EconomyFixture : TestGame {
    platform::GameObject* clickObject = nullptr;
    ClickGainHandle* click = nullptr;
    platform::GameObject* informationPanel = nullptr;
    platform::Text* information = nullptr;
    platform::Text* notice = nullptr;  // the short notice's text
    platform::GameObject* gainPanel = nullptr;
    platform::Text* gainText = nullptr;
    platform::GameObject* otherPanel = nullptr;
    platform::GameObject* canvas = nullptr;

    // Every spawn of each click template: the spawned object and the click count at that moment.
    struct Spawned {
        platform::GameObject* object;
        int32_t clicks;
    };
    std::vector<Spawned> clickEffects, moneyEffects, specialEffects, observers, plusDrops;
    float plusDropTemplateZ = -2;

    // Extra scene content a test puts in before the game starts.
    std::function<void(platform::Engine&, platform::GameObject& root)> extra;

    // The save the game starts from: past the introduction, so that no message blocks the presses.
    PlayerStatsInstance save = [] {
        PlayerStatsInstance r;
        r.actualInformation = 3;
        return r;
    }();

    void StartGame(int64_t unixNow = 1767225600, uint32_t seed = 7) {
        WriteSaveRecord(save);
        clickEffects.clear(), moneyEffects.clear(), specialEffects.clear(), observers.clear(),
            plusDrops.clear();
        Launch(
            [&](platform::Engine& engine) {
                engine.localization().LoadTable("en", R"json({
                    "ClickJoke0":"joke zero","ClickJoke1":"joke one","ClickJoke2":"joke two","ClickJoke3":"joke three",
                    "0StudyInformation0":"story 0.0","0StudyInformation1":"story 0.1","0StudyInformation2":"story 0.2",
                    "3StudyInformation0":"story 3.0","4StudyInformation0":"story 4.0",
                    "AttentionClickGainBoost":"to clicks","AttentionIdleGainBoost":"to idle",
                    "StudyProgress":"Course progress","WorkProgress":"Shifts done",
                    "0WorkStory0":"shift 0","0WorkStory1":"shift 1","0WorkStory2":"shift 2","0WorkStory3":"shift 3",
                    "Work":"Go","Locked":"Locked","Max":"Max","UI_ShiftOn":"Shift on","Cash":"cash","Attention":" attention",
                    "UI_Level":"Level","UI_Progress":"Progress",
                    "UI_JobName0":"Intern","UI_JobName1":"Moderator","UI_WorkPay":"Pay:","UI_WorkLength":"Length {0}",
                    "UI_WorkBonus":"Bonus of {0} min","UI_WorkOpensAfter":"{0}: after {1} shifts ({2} so far)",
                    "UI_WorkOpenedAfter":"Opened after {0} shifts","UI_WorkAllDone":"All done",
                    "UI_StudyName0":"Thumbs","UI_StudyDesc0":"Boosts clicks.","UI_StudyNextLevel":"Next ({0}): {1}","UI_StudyLastLevel":"Last ({0}): {1}",
                    "UI_StudyAllLevels":"All learnt"})json");
                engine.localization().SetLanguage("en");
                engine.random().Seed(seed);
                Build(engine);
            },
            unixNow);
    }

    void Build(platform::Engine& engine) {
        using namespace platform;
        Scene& scene = engine.scene();
        TestScene::Singletons singletons = TestScene::AddSingletons(engine, {.idleGain = true});
        GameObject& root = *singletons.root;
        root.AddComponent<AnalitycsManagear>();

        canvas = &TestScene::AddCanvas(scene, singletons.manager);
        std::tie(informationPanel, information) =
            TestScene::AddInformationPanel(*canvas, *singletons.unlocks);
        std::tie(gainPanel, gainText) = TestScene::AddGainPanel(*canvas, *singletons.shop);
        otherPanel = &TestScene::HiddenPanel(*canvas, "OtherPanel");
        notice = &TestScene::AddShortNotice(*canvas, root);

        clickObject = &scene.CreateObject("ClickObject");
        clickObject->transform.position = {0.5f, -0.3f, 0};
        click = &clickObject->AddComponent<ClickGainHandle>();
        click->maxProgress = -1;  // no jokes unless a test sets them: a joke opens a panel
        for (size_t k = 0; k < click->keyboard.size(); ++k) click->keyboard[k] = "key" + std::to_string(k);
        click->coin = "coin";
        click->clickEffect = Recorder(clickEffects, "ClickEffect");
        click->moneyClickEffect = Recorder(moneyEffects, "MoneyEffect");
        click->specialGain = Recorder(specialEffects, "SpecialGain");
        click->velmorObserve = Recorder(observers, "Observer");
        click->plusDrop = [this](GameObject& o) {
            o.name = "PlusDrop";
            o.transform.position.z = plusDropTemplateZ;
            plusDrops.push_back({&o, PlayerStats::Instance->actualClicks});
        };
        if (extra) extra(engine, root);
    }

    platform::Template Recorder(std::vector<Spawned>& into, const std::string& name) {
        return [&into, name](platform::GameObject& o) {
            o.name = name;
            into.push_back({&o, PlayerStats::Instance->actualClicks});
        };
    }

    PlayerStatsInstance& record() { return *PlayerStats::Instance; }
    int guard() { return GameManagear::Instance->guiActivated; }
    std::vector<platform::HeadlessAudio::Played>& sounds() { return driver->engine().headlessAudio().played; }
    void Press() { ASSERT_TRUE(driver->Press("ClickObject")); }
};
