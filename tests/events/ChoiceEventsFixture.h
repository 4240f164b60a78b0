#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "economy/ShopManagear.h"
#include "events/Decisions.h"
#include "events/QuestBadge.h"
#include "events/Questions.h"
#include "events/Quests.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Driver.h"
#include "platform/Image.h"
#include "platform/InputField.h"
#include "platform/Text.h"
#include "progression/Unlocks.h"
#include "services/AnalitycsManagear.h"
#include "shell/GameManagear.h"
#include "shell/GuiHandle.h"
#include "shell/PanelQueue.h"
#include "state/PlayerStats.h"
#include "state/SaveCodec.h"
#include "support/TestScene.h"

// A small scene for the events the player answers: the singletons, the information and gain information
// panels (both counted by the panel guard), another panel to stand for any open one, the quest and quiz
// controls of Unlocks, and the three components with their panels and buttons:
//   Decisions on an always-active object, its panel "DecisionPanel" with "DecisionYes" and "DecisionNo";
//   Questions on "QuizPanel" with the field "QuizAnswer", "QuizConfirm" and "QuizBuy" (price label inside);
//   Quests on "QuestPanel" with "QuestClaim", the state picture and the description.
// The game starts past the introduction, at noon (no night messages).
struct ChoiceEventsFixture : TestGame {
    static constexpr int64_t kNoon = 1767225600 + 12 * 3600;  // 2026-01-01 12:00, day 1

    platform::GameObject* informationPanel = nullptr;
    platform::Text* information = nullptr;
    platform::GameObject* gainPanel = nullptr;
    platform::Text* gainText = nullptr;
    platform::Text* notice = nullptr;  // the short notice's text
    platform::GameObject* otherPanel = nullptr;
    platform::GameObject* questButton = nullptr;
    platform::GameObject* questionButton = nullptr;

    Decisions* decisions = nullptr;
    platform::GameObject* decisionPanel = nullptr;
    platform::Text* decisionText = nullptr;

    Questions* questions = nullptr;
    platform::GameObject* quizPanel = nullptr;
    platform::InputField* quizAnswer = nullptr;
    platform::Button* quizConfirm = nullptr;
    platform::Button* quizBuy = nullptr;
    platform::Text* quizPrice = nullptr;
    platform::Text* quizQuestion = nullptr;

    Quests* quests = nullptr;
    platform::GameObject* questPanel = nullptr;
    platform::Button* questClaim = nullptr;
    platform::Image* questState = nullptr;
    platform::Text* questText = nullptr;
    platform::Text* questProgress = nullptr;
    platform::GameObject* questBadge = nullptr;  // on the quest control

    // Scene values a test may change before the game starts.
    std::vector<double> attentionForDecision{100, 100, 100};
    std::vector<double> cashForDecision{0, 0, 0};
    std::vector<int32_t> maxYesText{3, 1, 1};
    std::vector<int32_t> maxNoText{2, 1, 1};
    int32_t maxProgress = 2;
    int32_t maxQuest = 10;

    std::string texts = R"json({
        "Attention":" attention","Cash":"cash",
        "Decision0":"Watch the video?","Decision0Yes0":"A cat.","Decision0Yes1":"A dog.","Decision0Yes2":"A fish.",
        "Decision0YesPrizeAttention":"50,-20,0","Decision0YesPrizeCash":"5, 0 ,-3",
        "Decision0No0":"You skip it.","Decision0No1":"Later, maybe.",
        "Decision0NoPrizeAttention":"7,8","Decision0NoPrizeCash":"1,2",
        "Decision1":"Post a selfie?","Decision1Yes0":"Two likes.","Decision1No0":"Mystery kept.",
        "Decision1YesPrizeAttention":"1500","Decision1YesPrizeCash":"0",
        "Decision1NoPrizeAttention":"0","Decision1NoPrizeCash":"0",
        "Decision2":"Last one?","Decision2Yes0":"Done.","Decision2YesPrizeAttention":"1","Decision2YesPrizeCash":"oops",
        "Question0":"How many legs does a spider have?","AnswerQuestion0":"8,osiem,Paris,żółw",
        "Question1":"Yes or no?","AnswerQuestion1":"tak, nie",
        "PrizeAnswer":"Right!",
        "UI_Progress":"Progress","Questinformation0":"Tap 10 times.","Questinformation1":"Buy 5 bells."})json";

    PlayerStatsInstance save = [] {
        PlayerStatsInstance r;
        r.actualInformation = 3;  // past the introduction: no message blocks the events
        return r;
    }();

    // Starts from `save` (or, with keepSave, from the Save.json the last run left) and runs one frame.
    void StartGame(int64_t unixNow = kNoon, bool keepSave = false, uint32_t seed = 5) {
        if (!keepSave) WriteSaveRecord(save);
        Launch(
            [this, seed](platform::Engine& engine) {
                engine.localization().LoadTable("en", texts);
                engine.localization().SetLanguage("en");
                engine.localization().SetDeviceLanguage("en");
                engine.localization().SetDecimalSeparator(".");
                engine.random().Seed(seed);
                Build(engine);
            },
            unixNow);
    }

    // Saves and starts the game again from that save, as a new launch.
    void Relaunch() {
        PlayerStats::Save->SavePlayerStats();
        driver.reset();
        StartGame(kNoon, true);
    }

    static platform::GameObject& Panel(platform::GameObject& parent, const std::string& name) {
        return TestScene::HiddenPanel(parent, name);
    }

    static platform::Button& ButtonOn(platform::GameObject& parent, const std::string& name) {
        return parent.AddChild(name).AddComponent<platform::Button>();
    }

    void Build(platform::Engine& engine) {
        using namespace platform;
        TestScene::Singletons singletons = TestScene::AddSingletons(engine);
        GameObject& root = *singletons.root;
        Unlocks& unlocks = *singletons.unlocks;
        unlocks.maxQuest = maxQuest;
        unlocks.maxQuestion = 29;
        root.AddComponent<AnalitycsManagear>();
        // The queue of the start's panels runs after every other component, so a decision would take
        // the frame in which the last panel closes if it did not wait for the queue.
        engine.scene().SetExecutionOrder<PanelQueue>(1000);
        root.AddComponent<PanelQueue>();

        GameObject& canvas = TestScene::AddCanvas(engine.scene(), singletons.manager);
        std::tie(informationPanel, information) = TestScene::AddInformationPanel(canvas, unlocks);
        std::tie(gainPanel, gainText) = TestScene::AddGainPanel(canvas, *singletons.shop);
        notice = &TestScene::AddShortNotice(canvas, root);
        otherPanel = &Panel(canvas, "OtherPanel");

        questButton = &ButtonOn(canvas, "QuestButton").gameObject();
        questButton->SetActive(false);
        unlocks.quest = questButton;
        questionButton = &ButtonOn(canvas, "QuestionButton").gameObject();
        questionButton->SetActive(false);
        unlocks.questionButton = questionButton;

        BuildDecisions(root.AddChild("DecisionEvents"), canvas);
        BuildQuiz(canvas);
        BuildQuests(canvas);
    }

    void BuildDecisions(platform::GameObject& holder, platform::GameObject& canvas) {
        decisions = &holder.AddComponent<Decisions>();
        decisions->attentionForDecision = attentionForDecision;
        decisions->cashForDecision = cashForDecision;
        decisions->maxYesText = maxYesText;
        decisions->maxNoText = maxNoText;
        decisions->maxProgress = maxProgress;
        decisionPanel = &Panel(canvas, "DecisionPanel");
        decisionText = &decisionPanel->AddChild("DecisionText").AddComponent<platform::Text>();
        decisions->decisionPanel = decisionPanel;
        decisions->decision = decisionText;
        Decisions* d = decisions;
        ButtonOn(*decisionPanel, "DecisionYes").AddListener([d] { d->TakeDecision("Yes"); });
        ButtonOn(*decisionPanel, "DecisionNo").AddListener([d] { d->TakeDecision("No"); });
    }

    void BuildQuiz(platform::GameObject& canvas) {
        quizPanel = &Panel(canvas, "QuizPanel");
        questions = &quizPanel->AddComponent<Questions>();
        questions->goodAnswer = "win";
        questions->wrongAnswer = "fail";
        quizQuestion = &quizPanel->AddChild("QuizQuestion").AddComponent<platform::Text>();
        questions->question = quizQuestion;
        quizAnswer = &quizPanel->AddChild("QuizAnswer").AddComponent<platform::InputField>();
        questions->answer = quizAnswer;
        Questions* q = questions;
        quizConfirm = &ButtonOn(*quizPanel, "QuizConfirm");
        quizConfirm->AddListener([q] { q->AnswerQuestion(); });
        questions->confirmAnswer = quizConfirm;
        quizBuy = &ButtonOn(*quizPanel, "QuizBuy");
        quizBuy->AddListener([q] { q->BuyAnswer(); });
        quizPrice = &quizBuy->gameObject().AddChild("QuizBuyPrice").AddComponent<platform::Text>();
        questions->buyAnswer = &quizBuy->gameObject();
    }

    void BuildQuests(platform::GameObject& canvas) {
        questPanel = &Panel(canvas, "QuestPanel");
        quests = &questPanel->AddComponent<Quests>();
        quests->questPass = "questPass";
        quests->questNotPassed = "questNotPassed";
        questState = &questPanel->AddChild("QuestState").AddComponent<platform::Image>();
        quests->buttonState = questState;
        questText = &questPanel->AddChild("QuestText").AddComponent<platform::Text>();
        quests->requimets = questText;
        questClaim = &ButtonOn(*questPanel, "QuestClaim");
        Quests* q = quests;
        questClaim->AddListener([q] { q->ClaimPrize(); });
        quests->claimPrize = questClaim;
        questProgress = &questPanel->AddChild("QuestProgress").AddComponent<platform::Text>();
        quests->progress = questProgress;
        questBadge = &questButton->AddChild("QuestBadge");
        questBadge->SetActive(false);
        questButton->AddComponent<QuestBadge>().badge = questBadge;
    }

    PlayerStatsInstance& record() { return *PlayerStats::Instance; }
    std::vector<platform::HeadlessAudio::Played>& sounds() { return driver->engine().headlessAudio().played; }
    static bool Shown(const platform::GameObject* object) { return object->activeInHierarchy(); }
};
