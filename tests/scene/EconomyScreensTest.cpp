/*
 * Checks the study, work, shop and click parts of the game as a player meets them: pressing named
 * buttons, letting frames or time pass, then reading label texts, components and the player's
 * record. Where a fixture test needs a particular record it fills in save before Start, then reads
 * the running game's values through record(). FindComponents also reaches rows in closed lists, so
 * several tests check content without opening a panel. One test runs without the fixture and feeds
 * faulty content straight to the screen builders, to compare the problems they report. The helper
 * for covered buttons serves the test of sounds and notices.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>

#include "economy/ClickGainHandle.h"
#include "economy/ShopItem.h"
#include "economy/ShopManagear.h"
#include "economy/StudyItem.h"
#include "economy/WorkHandle.h"
#include "events/RisikActionItem.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Scene.h"
#include "scene/ClickSetup.h"
#include "scene/ContentReader.h"
#include "scene/SavedSceneFixture.h"
#include "scene/SceneContext.h"
#include "scene/StudyScreen.h"
#include "scene/WorkScreen.h"
#include "shell/GameManagear.h"
#include "shell/GuiHandle.h"
#include "shell/StringExtensions.h"
#include "state/ItemRoles.h"

using namespace platform;

using EconomyScreensTest = SavedSceneFixture;

namespace {

// The names of the shown buttons and panel titles the short notice lies over (taps go through it, but
// the player cannot see what they press again, or where they are): those of the panel on top, whose
// shade dims everything else, or of the whole screen when no panel is open.
std::string ButtonsUnderTheNotice(Driver& driver) {
    const GameObject* notice = driver.FindActive("Notice");
    // A missing notice gives a text of its own, not an empty one, so a caller that expects ""
    // fails when there is no notice to measure.
    if (!notice) return "<no notice>";
    const Scene::Rect n = Scene::CanvasRect(*notice);
    std::string covered;
    GuiHandle* top = GuiHandle::Topmost(driver.scene());
    auto inTop = [top](const GameObject& o) {
        // The walk starts at the object itself, so the panel's own object counts as inside it. It
        // reads top without a null check, so it may be called only when a panel is open.
        for (const GameObject* p = &o; p; p = p->parent())
            if (p == &top->gameObject()) return true;
        return false;
    };
    driver.scene().ForEachObject([&](GameObject& o) {
        // With no panel open, top is null and the short circuit skips inTop, so every object on
        // the screen is considered.
        if (top && !inTop(o)) return;
        // A title has no Button, so it is known by its name ending and by sitting directly under
        // an object tagged as a panel.
        const bool title = o.name.ends_with("Title") && o.parent() && o.parent()->tag == "panel";
        if (!o.activeInHierarchy() || (!o.GetComponent<Button>() && !title)) return;
        const Scene::Rect r = Scene::CanvasRect(o);
        // Rects carry their middle in x and y, so two of them overlap on an axis when twice the
        // distance between middles is less than the sum of the sizes. Widths 100 and 60 overlap
        // while the middles are less than 80 apart; at exactly 80 they merely touch, which does
        // not count. Both axes must overlap.
        if (std::abs(r.x - n.x) * 2 < r.w + n.w && std::abs(r.y - n.y) * 2 < r.h + n.h)
            covered += o.name + " ";
    });
    return covered;
}

}  // namespace

TEST_F(EconomyScreensTest, FeatureButtonsOpenTheStudyAndWorkListsWithARowPerItem) {
    Start();
    struct Case {
        const char* button;
        const char* panel;
        size_t rows;
    };
    // The row counts are tied to the content: adding or removing a course or a job means changing
    // 18 or 11 here. Each panel must be closed before its button is pressed and closed again after
    // the back key, so the second case starts from the plain screen.
    for (Case c : {Case{"StudyButton", "StudyPanel", 18}, Case{"WorkButton", "WorkPanel", 11}}) {
        EXPECT_EQ(driver->FindActive(c.panel), nullptr);
        ASSERT_TRUE(driver->Click(c.button)) << c.button;
        driver->RunFrames(1);
        GameObject* panel = driver->FindActive(c.panel);
        ASSERT_NE(panel, nullptr) << c.panel;
        size_t rows = std::string(c.panel) == "StudyPanel"
                          ? driver->scene().FindComponents<StudyItem>().size()
                          : driver->scene().FindComponents<WorkHandle>().size();
        EXPECT_EQ(rows, c.rows);
        driver->PressBack();
        EXPECT_EQ(driver->FindActive(c.panel), nullptr);
    }
}

TEST_F(EconomyScreensTest, RowsShowPictureNameLevelAndPriceAndTheJobsTheirState) {
    // The amount is the dividing line for the buy buttons checked below: a course priced at 120
    // can be pressed, one at 121 cannot.
    save.actualCash = 120;
    Start();
    driver->Click("StudyButton");
    driver->RunFrames(1);
    for (StudyItem* item : driver->scene().FindComponents<StudyItem>()) {
        const std::string i = std::to_string(item->itemIndex);
        EXPECT_EQ(driver->FindActive("StudyIcon" + i)->GetComponent<Image>()->picture, "studyItem" + i);
        EXPECT_EQ(TextOf("StudyName" + i), GameManagear::TranslateText("UI_StudyName" + i));
        EXPECT_EQ(item->price->text, GameManagear::FormatNumber(item->BuyPrice[0], false));
        // maxLevel is the index of the last level, not the number of levels, so a course with
        // maxLevel 2 shows "Level 0/3".
        EXPECT_EQ(item->levelLabel->text, "Level 0/" + std::to_string(item->maxLevel + 1));
        EXPECT_EQ(item->buy->interactable, item->BuyPrice[0] <= 120) << i;
    }
    driver->PressBack();
    driver->Click("WorkButton");
    driver->RunFrames(1);
    for (WorkHandle* job : driver->scene().FindComponents<WorkHandle>()) {
        const std::string w = std::to_string(job->workIndex);
        EXPECT_EQ(driver->FindActive("WorkIcon" + w)->GetComponent<Image>()->picture, "work" + w);
        // No shift has been worked in this record, so a job that asks for any total above zero
        // must read as locked.
        const char* state = job->totalProgressForUnlock > 0 ? "Locked" : "Work";
        EXPECT_EQ(job->workButtonInformation->text, GameManagear::TranslateText(state)) << w;
    }
}

TEST_F(EconomyScreensTest, EveryStoryJokeNameAndPictureExistsInBothLanguages) {
    Start();
    std::vector<std::string> keys;
    for (StudyItem* item : driver->scene().FindComponents<StudyItem>()) {
        const std::string i = std::to_string(item->itemIndex);
        // The bound is inclusive because levels count from 0: maxLevel 2 asks for the stories
        // 0StudyInformation0, 0StudyInformation1 and 0StudyInformation2 of course 0. The job
        // stories and click jokes below follow the same rule.
        for (int level = 0; level <= item->maxLevel; ++level)
            keys.push_back(i + "StudyInformation" + std::to_string(level));
        keys.push_back("UI_StudyName" + i);
        keys.push_back("UI_StudyDesc" + i);
    }
    for (WorkHandle* job : driver->scene().FindComponents<WorkHandle>()) {
        const std::string w = std::to_string(job->workIndex);
        for (int p = 0; p <= job->maxProgress; ++p) keys.push_back(w + "WorkStory" + std::to_string(p));
        keys.push_back("UI_JobName" + w);
    }
    auto clicks = driver->scene().FindComponents<ClickGainHandle>();
    // This must stop the test, since the next line reads clicks[0].
    ASSERT_EQ(clicks.size(), 1u);
    for (int j = 0; j <= clicks[0]->maxProgress; ++j) keys.push_back("ClickJoke" + std::to_string(j));
    for (const char* key : {"StudyProgress", "AttentionClickGainBoost", "AttentionIdleGainBoost", "Work",
                            "Locked", "Max", "WorkProgress", "Cash", "Attention"}) {
        keys.push_back(key);
    }
    Localization& localization = driver->engine().localization();
    // The keys were gathered once, without regard to language, so the same list is looked up in
    // both and a text missing from one of them is reported with its language code.
    for (const char* code : {"en", "pl"}) {
        localization.SetLanguage(code);
        for (const std::string& key : keys) EXPECT_TRUE(localization.Has(key)) << code << ": " << key;
    }
    const auto art = GameScene::DefaultContentFolder() / "art";
    for (const char* picture : {"fxSpark", "fxCoin", "fxBurst", "fxStar", "observer", "plusDrop", "iconStudy",
                                "iconWork", "iconInfo", "iconTimer", "iconCash"}) {
        EXPECT_TRUE(std::filesystem::exists(art / (std::string(picture) + ".svg"))) << picture;
    }
}

TEST_F(EconomyScreensTest, ContentLetsEveryRankAndJobBeReached) {
    Start();
    std::map<int, WorkHandle*> jobs;
    for (WorkHandle* job : driver->scene().FindComponents<WorkHandle>()) jobs[job->workIndex] = job;
    // Shifts the rank ladder and the achievements ask of jobs 0 to 4.
    const std::map<int, int> needed{{0, 10}, {1, 10}, {2, 14}, {3, 3}, {4, 2}};
    for (auto [index, shifts] : needed) {
        // Stops before jobs[index] is read, because indexing a map with a missing key would insert
        // a null job and the next line would follow it.
        ASSERT_TRUE(jobs.count(index)) << "job " << index;
        // Progress runs from 0 to maxProgress, so a job offers maxProgress + 1 shifts. Job 0 needs
        // 10 of them, which means a maxProgress of at least 9.
        EXPECT_GE(jobs[index]->maxProgress + 1, shifts) << "job " << index;
    }
    // Worked in order of their unlock totals, every job opens with the shifts of those before it.
    std::vector<WorkHandle*> byUnlock;
    for (auto& [index, job] : jobs) byUnlock.push_back(job);
    std::sort(byUnlock.begin(), byUnlock.end(),
              [](auto* a, auto* b) { return a->totalProgressForUnlock < b->totalProgressForUnlock; });
    // Counts the shifts offered by the jobs already passed. Each job is compared before its own
    // shifts are added, so the first must open at 0. If that one has maxProgress 9, the next may
    // ask for at most 10.
    int worked = 0;
    for (WorkHandle* job : byUnlock) {
        EXPECT_LE(job->totalProgressForUnlock, worked) << "job " << job->workIndex;
        worked += job->maxProgress + 1;
    }
    std::map<int, StudyItem*> courses;
    for (StudyItem* item : driver->scene().FindComponents<StudyItem>()) courses[item->itemIndex] = item;
    // The first course (a quest asks for it) and the courses the rules single out are in the content.
    for (size_t index :
         {size_t{0}, ItemRoles::kDiscountCourse, ItemRoles::kShorterShiftsCourse, ItemRoles::kClickBotCourse})
        EXPECT_TRUE(courses.count(static_cast<int>(index))) << "course " << index;
    // Levels count from 0, so level 3 as the player sees it is index 2.
    EXPECT_GE(courses[ItemRoles::kShorterShiftsCourse]->maxLevel, 2) << "the achievement for its level 3";
    for (auto& [index, item] : courses) {
        // Equal neighbouring prices pass; only a price lower than the one before it fails.
        EXPECT_TRUE(std::is_sorted(item->BuyPrice.begin(), item->BuyPrice.end())) << "course " << index;
    }

    const ClickGainHandle& click = *driver->scene().FindComponents<ClickGainHandle>()[0];
    // Stops the test before the two fixed entries are read from a list that is too short.
    ASSERT_GE(click.clickUnlockJoke.size(), 2u);
    EXPECT_EQ(click.clickUnlockJoke[0], 1);
    EXPECT_EQ(click.clickUnlockJoke[1], 10);
    EXPECT_TRUE(std::is_sorted(click.clickUnlockJoke.begin(), click.clickUnlockJoke.end()));
}

TEST_F(EconomyScreensTest, ClickEffectsObserversAndPlusDropsRemoveThemselves) {
    save.actualClicks = 40;
    save.actualClickJoke = 40;  // every joke told
    save.actualRank = 1;
    Start();
    const double before = record().actualAttention;
    driver->Press("ClickObject");
    EXPECT_GT(record().actualAttention, before);
    EXPECT_EQ(Count("ClickEffect"), 1);
    // With the press above this makes ten, taking the record from 40 clicks to 50, the count at
    // which the five observers are expected.
    for (int i = 0; i < 9; ++i) driver->Press("ClickObject");
    EXPECT_EQ(record().actualClicks, 50);
    EXPECT_EQ(Count("Observer"), 5);
    // A drop is not expected from any particular press, so the presses go on until one appears.
    // The limit of 400 keeps the loop finite, and the check after it fails if none came.
    for (int i = 0; i < 400 && Count("PlusDrop") == 0; ++i) driver->Press("ClickObject");
    EXPECT_GE(Count("PlusDrop"), 1);
    driver->Advance(1);
    EXPECT_EQ(Count("ClickEffect"), 0) << "sparks end with their particles";
    driver->Advance(15);  // longer than any of their timed removals
    EXPECT_EQ(Count("Observer"), 0);
    EXPECT_EQ(Count("PlusDrop"), 0);
    EXPECT_EQ(Count("MoneyClickEffect"), 0);
    EXPECT_EQ(Count("SpecialGainEffect"), 0);
}

TEST(EconomyScreensContent, BadCourseJobAndJokeValuesAreNamedWithTheirObjectAndField) {
    Driver driver;
    ContentReader content;
    content.LoadText(R"({
        "ClickObject": {"ClickGainHandle": {"maxProgress": 3, "clickUnlockJoke": [1, 10]}},
        "StudyItem0": {"StudyItem": {"itemIndex": 0, "maxLevel": 2, "BuyPrice": [1, 2],
                                     "givedClickAttentionBoost": [0.1, 0.1]}},
        "StudyItem1": {"StudyItem": {"itemIndex": 0, "maxLevel": -1, "BuyPrice": [5]}},
        "StudyItemExtra": {"Note": {}},
        "Work0": {"WorkHandle": {"workIndex": 25, "givedCash": 10, "maxProgress": 3, "secondsInWork": 0,
                                 "totalProgressForUnlock": 0}},
        "Work1": {"WorkHandle": {"workIndex": 1, "givedCash": "ten", "maxProgress": 3, "secondsInWork": 600}}
    })",
                     "scene.json");
    Scene& scene = driver.scene();
    GameObject& game = scene.CreateObject("Game");
    GameObject& world = scene.CreateObject("World");
    GameObject& canvas = scene.CreateObject("Canvas");
    GameObject& bar = canvas.AddChild("FeatureBar");
    bar.transform.size = {1800, 150};
    SceneContext context{driver.engine(), content, game, world, canvas, bar, {}};
    // The click object is entered in the context by name before ClickSetup::Build runs; the rows
    // for courses and jobs come from the content text instead.
    context.objects["ClickObject"] = &world.AddChild("ClickObject");
    ClickSetup::Build(context);
    StudyScreen::Build(context);
    WorkScreen::Build(context);

    // List lengths follow from the last index: maxProgress 3 needs 4 joke entries and maxLevel 2
    // needs 3 prices. The boost list may be left out, as StudyItem1 does without a complaint, but
    // a short one is reported. Work0 and Work1 each have two faults and both are expected, so
    // reading must go on after the first.
    const std::vector<std::string> expected = {
        "scene.json: ClickObject.ClickGainHandle.clickUnlockJoke: needs at least 4 entries",
        "scene.json: StudyItem0.StudyItem.BuyPrice: needs at least 3 entries",
        "scene.json: StudyItem0.StudyItem.givedClickAttentionBoost: needs at least 3 entries, or none",
        "scene.json: StudyItem1.StudyItem.maxLevel: -1 is below the least allowed value 0",
        "scene.json: StudyItem1.StudyItem.itemIndex: index 0 is already used by another item",
        "scene.json: Work0.WorkHandle.workIndex: index 25 is outside 0..24",
        "scene.json: Work0.WorkHandle.secondsInWork: 0 is below the least allowed value 1",
        "scene.json: Work1.WorkHandle.givedCash: expected a whole number, got text",
        "scene.json: Work1.WorkHandle.totalProgressForUnlock: missing field",
    };
    for (const std::string& want : expected) {
        EXPECT_NE(std::find(content.problems().begin(), content.problems().end(), want),
                  content.problems().end())
            << want;
    }
    // The search above ignores order and would miss surplus messages; the equal count catches a
    // problem reported twice or one that was not expected.
    EXPECT_EQ(content.problems().size(), expected.size());
    // Both faulty courses still get their component, so a reported problem does not keep a row
    // from being built.
    EXPECT_EQ(scene.FindComponents<StudyItem>().size(), 2u) << "StudyItemExtra is not a course";
}

TEST_F(EconomyScreensTest, AShiftThatEndedWhileTheGameWasClosedIsOverInTheFirstFrameWithTheListClosed) {
    save.workInProgress = true;
    // Despite its name the field holds the clock time at which the shift ends, not a remaining
    // duration. Here that is 30 seconds before the time the game starts at.
    save.secondsInWorkLeft = 1767272400 - 30;
    Start(1767272400);
    EXPECT_EQ(driver->FindActive("WorkPanel"), nullptr);
    EXPECT_FALSE(record().workInProgress);
    EXPECT_EQ(record().secondsInWorkLeft, 0);
}

// What the player hears and reads after a purchase, a course, a claimed prize, a copied save and the end
// of a shift: one short sound and one short notice that goes away by itself.
TEST_F(EconomyScreensTest, PurchasesCoursesPrizesCopiesAndShiftEndsAnswerWithASoundAndANotice) {
    save.actualAttention = 1e6;
    save.actualCash = 1e6;
    save.workInProgress = true;
    save.secondsInWorkLeft = 1767272400 + 120;
    Start();
    CloseMessages();
    // A reference to the engine's own list, so clearing it below really forgets the sounds heard
    // so far.
    auto& played = driver->engine().headlessAudio().played;
    int modalsBefore = 0;
    // Checks one answer to a player's action: the clip was played since the list was last cleared,
    // the notice begins with the given text, and the count of open windows has not moved. It reads
    // modalsBefore by reference, so that must be set after the list is opened and before the
    // action.
    auto answered = [&](const char* clip, const std::string& notice) {
        const bool heard = std::any_of(played.begin(), played.end(), [&](auto& p) { return p.clip == clip; });
        EXPECT_TRUE(heard) << clip;
        ASSERT_NE(driver->FindActive("Notice"), nullptr) << notice;
        EXPECT_EQ(TextOf("NoticeText").substr(0, notice.size()), notice);
        EXPECT_EQ(GameManagear::Instance->guiActivated, modalsBefore) << "no window to close: " << notice;
        driver->RunFrames(30);  // the panels that opened with it have grown to their full size
        EXPECT_EQ(ButtonsUnderTheNotice(*driver), "") << notice;
        // Without this, a clip from an earlier step could pass for the answer to the next one; the
        // two course purchases below use the same clip.
        played.clear();
    };
    auto text = [](const char* key) { return GameManagear::TranslateText(key); };
    played.clear();

    ASSERT_TRUE(driver->Click("ShopButton"));
    ASSERT_TRUE(driver->Click("ShopItem0Open"));
    driver->RunFrames(1);  // the buttons learn what is affordable
    modalsBefore = GameManagear::Instance->guiActivated;
    ASSERT_TRUE(driver->Click("ShopBuyButton"));
    answered("buy", text("UI_NoticeBought"));
    driver->PressBack();
    driver->PressBack();

    ASSERT_TRUE(driver->Click("StudyButton"));
    driver->RunFrames(1);
    modalsBefore = GameManagear::Instance->guiActivated;
    ASSERT_TRUE(driver->Click("StudyBuy0"));
    answered("levelup", text("0StudyInformation0"));  // the course's story, with no window to close
    ASSERT_TRUE(driver->Click("StudyBuy1"));           // so the next course is one press away
    answered("levelup", text("1StudyInformation0"));
    // A tall panel opened while the notice shows: it goes rather than cover that panel's title.
    driver->PressBack();
    ASSERT_TRUE(driver->Click("StatisticsButton"));
    driver->RunFrames(30);
    const std::string hidden = ButtonsUnderTheNotice(*driver);
    // Either outcome is right here: the notice is gone, or it is still shown without lying over
    // anything in the new panel.
    EXPECT_TRUE(hidden == "" || hidden == "<no notice>") << hidden;
    driver->PressBack();
    CloseMessages();

    ASSERT_TRUE(driver->Click("SettingsButton"));
    ASSERT_TRUE(driver->Click("ExportSaveButton"));
    modalsBefore = GameManagear::Instance->guiActivated;
    ASSERT_TRUE(driver->Click("TextSaveCopy"));
    answered("coin", text("UI_NoticeCopied"));
    CloseMessages();

    driver->AdvanceRealtime(3);
    // It also makes sure that the notice seen at the end of the shift is a new one and not left
    // over from the copied save.
    EXPECT_EQ(driver->FindActive("Notice"), nullptr) << "a notice goes away by itself";
    auto heard = [&](const char* clip) {
        return std::count_if(played.begin(), played.end(), [&](auto& p) { return p.clip == clip; });
    };
    // The shift ends 120 seconds after the base time, and 300 steps of half a second allow up to
    // 150. The loop stops at the first cue, so the checks after it look at the moment the shift
    // ended.
    for (int step = 0; step < 300 && heard("levelup") == 0; ++step) driver->Advance(0.5);  // list closed
    EXPECT_LT(record().secondsInWorkLeft, 1767272400 + 1) << "heard when the shift ended, not before";
    modalsBefore = GameManagear::Instance->guiActivated;
    answered("levelup", text("UI_NoticeShiftOver"));
    driver->Advance(10);
    // The call to answered emptied the list, so any cue counted here would be a second one within
    // the ten seconds that followed.
    EXPECT_EQ(heard("levelup"), 0) << "told once";
}

// A shift that its job's repeat continues is not called over; the end of the repeat's last one is.
TEST_F(EconomyScreensTest, TheShiftOverCueWaitsForTheRepeatToEnd) {
    constexpr int64_t kNow = 1767272400;
    std::filesystem::create_directories(folders.config);
    // The repeat of job 0 comes from the settings file, so both the folder and the file must exist
    // before Start.
    std::ofstream(folders.config / "settings.json") << R"({"repeatJob": 0, "runningJob": 0})";
    // Both saved times equal the clock the game starts at, so no time has passed since the save
    // and the shift keeps its full five seconds.
    save.lastTime = save.savedCheatTime = kNow;
    save.actualRank = 1;
    save.workProgress[0] = 11;  // one shift of the Like Farm Intern left after this one
    save.totalWorkProgress = 11;
    save.workInProgress = true;
    save.secondsInWorkLeft = kNow + 5;
    Start(kNow);
    CloseMessages();
    auto& played = driver->engine().headlessAudio().played;
    auto cues = [&] {
        return std::count_if(played.begin(), played.end(), [](auto& p) { return p.clip == "levelup"; });
    };
    played.clear();
    // Progress goes up when a shift starts, so the step from 11 to 12 shows that the first shift
    // ended and the repeat began the last one. The loop allows up to ten seconds for it.
    for (int step = 0; step < 40 && record().workProgress[0] == 11; ++step) driver->Advance(0.25);
    ASSERT_EQ(record().workProgress[0], 12) << "the last shift started by itself";
    driver->Advance(0.5);
    // The first shift is over by now, and the extra half second gives a wrongly sent cue time to
    // be heard.
    EXPECT_EQ(cues(), 0);
    CloseMessages();
    for (int step = 0; step < 200 && record().workInProgress; ++step) driver->Advance(0.25);
    driver->Advance(0.5);
    EXPECT_FALSE(record().workInProgress);
    // The list has not been cleared since before the first shift ended, so exactly one cue covers
    // both shifts.
    EXPECT_EQ(cues(), 1);
    // A result of -1 means no job repeats: the setting is given up once the job has no shifts
    // left.
    EXPECT_EQ(WorkHandle::RepeatingJob(driver->engine()), -1);
}

TEST_F(EconomyScreensTest, TheClickBotCourseAsksFirstAndOnlyAYesBuysIt) {
    save.actualCash = 1e9;
    Start();
    CloseMessages();
    ASSERT_TRUE(driver->Click("StudyButton"));
    driver->RunFrames(1);
    ASSERT_TRUE(driver->Click("StudyBuy9"));
    ASSERT_NE(driver->FindActive("ConfirmPanel"), nullptr);
    EXPECT_EQ(TextOf("ConfirmPanelText"), GameManagear::TranslateText("UI_ClickBotConfirm"));
    driver->PressBack();  // the back key is a no
    EXPECT_EQ(record().studyProgress[9], 0);
    // Saying no must leave both the course level and the cash exactly as they were; the second
    // press then has to ask again before anything is bought.
    EXPECT_EQ(record().actualCash, 1e9);
    ASSERT_TRUE(driver->Click("StudyBuy9"));
    ASSERT_TRUE(driver->Click("ConfirmYes"));
    EXPECT_EQ(record().studyProgress[9], 1);
    ASSERT_TRUE(driver->Click("StudyBuy0"));  // other courses are bought at once
    EXPECT_EQ(driver->FindActive("ConfirmPanel"), nullptr);
    EXPECT_EQ(record().studyProgress[0], 1);
}

TEST_F(EconomyScreensTest, RowAmountsFollowTheLanguageAndTheNumberNotation) {
    save.actualRank = 1;  // the risky actions are open
    Start();
    const WorkHandle* bigJob = nullptr;
    for (WorkHandle* job : driver->scene().FindComponents<WorkHandle>())
        if (!bigJob || job->givedCash > bigJob->givedCash) bigJob = job;
    const RisikActionItem* risk = driver->scene().FindComponents<RisikActionItem>().front();
    // The first item priced in thousands: near the top of the list, so its row is on screen.
    const ShopItem* dearItem = nullptr;
    // Takes the lowest index among the items that cost at least 1000, whatever order the
    // components are found in.
    for (ShopItem* item : driver->scene().FindComponents<ShopItem>())
        if (item->BuyCost >= 1000 && (!dearItem || item->itemIndex < dearItem->itemIndex)) dearItem = item;
    ASSERT_NE(dearItem, nullptr);
    ASSERT_GE(bigJob->givedCash, 1000);  // large enough to show a suffix and a decimal separator
    ASSERT_GE(risk->attentionForUnlock, 1000);
    struct Case {
        const char* list;
        std::string label;
        std::string caption;  // the text key before the amount, or a sign as it stands
        bool captionIsKey;
        double amount;
        bool cash;
    };
    const Case cases[] = {
        {"WorkButton", "WorkCash" + std::to_string(bigJob->workIndex), "+", false, double(bigJob->givedCash),
         true},
        {"RisikActionsButton", "RisikCost" + std::to_string(risk->actionIndex), "UI_RisikCostLabel", true,
         risk->attentionForUnlock, false},
        {"ShopButton", dearItem->gameObject().name + "Price", "", false,
         ShopManagear::Instance->LevelPrice(dearItem->BuyCost, 0), false},
    };
    // Opens each list afresh after a setting has changed and compares its label with an amount
    // formatted from the given separator and notation. These are passed in rather than taken from
    // the settings, so a label that ignores a setting is caught.
    auto check = [&](const char* separator, NumberNotation notation) {
        for (const Case& c : cases) {
            ASSERT_TRUE(driver->Click(c.list)) << c.list;
            driver->RunFrames(1);
            // A text key is translated at the time of the check, so it follows the chosen
            // language, and is parted from the amount by a space. A plain sign such as "+" stands
            // right against the number.
            const std::string caption =
                c.captionIsKey ? GameManagear::TranslateText(c.caption) + " " : c.caption;
            // The second argument is true for amounts of attention and false for cash.
            EXPECT_EQ(TextOf(c.label), caption + FormatShortNumber(c.amount, !c.cash, separator, notation))
                << c.label;
            driver->PressBack();
        }
    };
    auto choose = [&](const char* setting) {
        ASSERT_TRUE(driver->Click("SettingsButton"));
        ASSERT_TRUE(driver->Click(setting)) << setting;
        driver->PressBack();
    };
    check(".", NumberNotation::Suffixes);
    choose("LanguagePolish");
    check(",", NumberNotation::Suffixes);
    choose("NotationScientific");
    // The language is still Polish from the step before, so the comma stays while the notation
    // changes.
    check(",", NumberNotation::Scientific);
}

TEST_F(EconomyScreensTest, DetailsTellWhatACourseAJobAndAShopItemDoAndNeedInBothLanguages) {
    save.actualCash = 1000;
    Start();
    CloseMessages();
    const StudyItem* course = nullptr;
    for (StudyItem* item : driver->scene().FindComponents<StudyItem>())
        if (item->itemIndex == 0) course = item;
    ASSERT_NE(course, nullptr);
    // A shift of the first job runs, so the second, still locked, is held back by its lock only.
    ASSERT_TRUE(driver->Click("WorkButton"));
    ASSERT_TRUE(driver->Click("WorkGo0"));
    driver->PressBack();
    CloseMessages();
    // Opens a list, presses a details button and returns the text shown. A leftover "{" would be a
    // placeholder nobody filled, and an empty bold pair a value that came out blank. The checks
    // are EXPECT because ASSERT cannot be used in a function that returns a value. Closing the
    // windows lets the next call start from the plain screen.
    auto details = [&](const char* list, const std::string& button) {
        EXPECT_TRUE(driver->Click(list)) << list;
        driver->RunFrames(1);
        EXPECT_TRUE(driver->Click(button)) << button;
        std::string text = TextOf("GainInformationPanelText");
        EXPECT_EQ(text.find('{'), std::string::npos) << text;
        EXPECT_EQ(text.find("<b></b>"), std::string::npos) << text;
        CloseMessages();
        return text;
    };
    auto contains = [](const std::string& text, const std::string& part) {
        return text.find(part) != std::string::npos;
    };
    for (const char* language : {"LanguageEnglish", "LanguagePolish"}) {
        SCOPED_TRACE(language);
        ASSERT_TRUE(driver->Click("SettingsButton"));
        ASSERT_TRUE(driver->Click(language));
        CloseMessages();

        const std::string study = details("StudyButton", "StudyDetails0");
        EXPECT_TRUE(contains(study, GameManagear::TranslateText("UI_StudyDesc0"))) << study;
        EXPECT_TRUE(contains(
            study, StringExtensions::LocalizeFill(
                       "UI_StudyNextLevel", {"1", GameManagear::FormatNumber(course->BuyPrice[0], false)})))
            << study;
        EXPECT_TRUE(contains(study, GameManagear::TranslateText("AttentionClickGainBoost"))) << study;

        ASSERT_TRUE(driver->Click("WorkButton"));
        driver->RunFrames(1);
        EXPECT_EQ(TextOf("WorkGo1Label"), GameManagear::TranslateText("Locked"));
        driver->PressBack();
        const std::string job = details("WorkButton", "WorkDetails1");
        EXPECT_TRUE(contains(job, GameManagear::TranslateText("UI_JobName1"))) << job;
        EXPECT_TRUE(contains(job, GameManagear::TranslateText("UI_WorkPay"))) << job;
        // The shift of job 0 started above is the 1 in this text, beside the 5 that the second job
        // asks for; a fresh record would not give the same figures.
        EXPECT_TRUE(
            contains(job, StringExtensions::LocalizeFill("UI_WorkOpensAfter",
                                                         {GameManagear::TranslateText("Locked"), "5", "1"})))
            << job;
        // A shift is running, but it belongs to job 0, so the details of job 1 must not speak of
        // one.
        EXPECT_FALSE(contains(job, GameManagear::TranslateText("UI_ShiftOn"))) << job;

        // Before the first purchase the item tells what a level adds.
        const std::string item = details("ShopButton", "ShopItem0Details");
        // The whole line is compared, markup included, so a change to the colours or to the gain
        // of 20 in the content has to be made here too.
        EXPECT_TRUE(contains(item, GameManagear::TranslateText("UI_ShopNextLevel") + "\n" +
                                       "<color='lime'><b>+</b></color> <color='orange'>" +
                                       GameManagear::FormatNumber(20, true) + "</color> " +
                                       GameManagear::TranslateText("ClickAttentionGain")))
            << item;
    }
}
