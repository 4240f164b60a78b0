/*
 * Runs jobs of the work screen against a clock the tests move by hand, checking pay, the shared
 * deadline, unlocking, labels and repeating shifts. StartWith builds the rows and starts the game
 * at kNow. Pressing Go pays and counts the shift at once and stores its end in the record, and a
 * frame at or after that moment ends it. The record holds one shift for all jobs, so a running one
 * blocks the others. Buttons and labels show the last frame, so tests run another after an end
 * before they read them.
 */
#include <gtest/gtest.h>

#include "economy/EconomyFixture.h"
#include "platform/Button.h"
#include "scene/WorkScreen.h"
#include "shell/PanelQueue.h"

namespace {

// Clock value, in seconds, at which each game here starts. Deadlines are checked as offsets from
// it.
constexpr int64_t kNow = 1767225600;

struct WorkHandleTest : EconomyFixture {
    // In the order of the list given to StartWith. Tests index it by that position, which matches
    // workIndex only because their lists are numbered from 0.
    std::vector<WorkHandle*> jobs;

    // A job offers maxProgress + 1 shifts. seconds is the length before reductions: 400 come off
    // at level 0 of study 7 and another 400 per level, so 1000 gives a shift of 600, and of 200 at
    // level 1. unlock is the number of shifts over all jobs that opens this one, with 0 for a job
    // that is never locked.
    struct Job {
        int32_t index, cash, maxProgress, seconds, unlock;
    };
    void StartWith(std::vector<Job> list) {
        extra = [list, this](platform::Engine&, platform::GameObject& root) {
            // Drops pointers into an earlier scene before the new rows are collected.
            jobs.clear();
            for (const Job& j : list) {
                platform::GameObject& row = root.AddChild("Job" + std::to_string(j.index));
                auto& job = row.AddComponent<WorkHandle>();
                job.workIndex = j.index;
                job.givedCash = j.cash;
                job.maxProgress = j.maxProgress;
                job.secondsInWork = j.seconds;
                job.totalProgressForUnlock = j.unlock;
                WorkScreen::BuildRow(row, job);
                jobs.push_back(&job);
            }
        };
        StartGame(kNow);
    }
    // Gives the text as last drawn, so a change of the record shows here only after a frame.
    std::string Label(size_t i) { return jobs[i]->workButtonInformation->text; }
    // Lets the running shift end and the screen catch up.
    void FinishShift() {
        informationPanel->SetActive(false);
        // secondsInWorkLeft holds the moment the shift ends, not a remaining time, so it can be
        // used as the clock value. Call this only while a shift runs, because the field goes back
        // to 0 afterwards.
        driver->SetClock(record().secondsInWorkLeft);
        driver->RunFrames(1);
    }
};

}  // namespace

TEST(WorkCountdown, ShowsHoursMinutesSecondsAndDaysWhenADayRemains) {
    struct Case {
        float seconds;
        const char* text;
    };
    // 90000 is one day of 86400 plus 3600, hence the day prefix and one hour. A negative span
    // loses its sign and a fraction of a second is cut off.
    const Case cases[] = {
        {3725, "01:02:05"},    {90000, "1.01:00:00"},
        {0, "00:00:00"},       {59, "00:00:59"},
        {86399, "23:59:59"},   {86400, "1.00:00:00"},
        {-3725, "01:02:05"},   {12.0f * 86400 + 61, "12.00:01:01"},
        {3600.5f, "01:00:00"},
    };
    for (const Case& c : cases) EXPECT_EQ(WorkHandle::FormatTimeSpan(c.seconds), c.text) << c.seconds;
}

TEST_F(WorkHandleTest, FirstShiftPaysAtOnceTellsTheStoryAndStartsTheSharedDeadline) {
    StartWith({{0, 40, 11, 3600, 0}, {1, 120, 11, 7200, 0}});
    // Two levels of study 7 shorten the first job's shift to 3600 - 3 × 400 = 2400 seconds, the 40
    // minutes checked below.
    record().studyProgress[7] = 2;
    driver->RunFrames(1);
    EXPECT_EQ(Label(0), "Go");
    ASSERT_TRUE(jobs[0]->work->Click());
    EXPECT_EQ(record().actualCash, 40);
    EXPECT_TRUE(record().workInProgress);
    EXPECT_EQ(record().secondsInWorkLeft, kNow + 2400);
    EXPECT_EQ(record().workProgress[0], 1);
    EXPECT_EQ(record().totalWorkProgress, 1);
    EXPECT_FALSE(informationPanel->activeSelf()) << "a notice, with no window to close";
    EXPECT_EQ(notice->text, "shift 0\n<color='lime'><b>+</b></color> <color='orange'>$40.00 cash</color>");

    driver->RunFrames(1);
    // The running job shows the countdown, the others that a shift is on; none can start.
    for (size_t i = 0; i < jobs.size(); ++i) {
        EXPECT_FALSE(jobs[i]->work->interactable) << i;
        EXPECT_EQ(Label(i), i == 0 ? "00:40:00" : "Shift on") << i;
    }
    informationPanel->SetActive(false);
    // One second before the deadline the shift still runs. At the deadline itself it is over, so
    // the comparison includes equality.
    driver->SetClock(kNow + 2400 - 1);
    driver->RunFrames(1);
    EXPECT_EQ(Label(0), "00:00:01");
    EXPECT_TRUE(record().workInProgress);
    driver->SetClock(kNow + 2400);
    driver->RunFrames(1);
    EXPECT_FALSE(record().workInProgress);
    EXPECT_EQ(record().secondsInWorkLeft, 0);
    // The frame above cleared the shift in the record; the button and label are checked after one
    // more.
    driver->RunFrames(1);
    EXPECT_TRUE(jobs[0]->work->interactable);
    EXPECT_EQ(Label(0), "Go");
}

TEST_F(WorkHandleTest, LastTwoShiftsPayTheAttentionBonusThenTheJobStaysClosed) {
    StartWith({{0, 10, 3, 1000, 0}});
    // The bonus is 200 minutes of boosted idle gain: 2 × 1.5 × 12000 seconds = 36000 attention.
    record().actualAttenionIdleGain = 2;
    record().idleAttentionBooster = 1.5f;
    struct Shift {
        double cash, attention;
        const char* labelBefore;
    };
    // Cash and attention are running totals after each start. A maxProgress of 3 gives four
    // shifts, of which the third and fourth add the bonus. The label already reads Max before the
    // fourth, yet that press still has to be accepted.
    const Shift shifts[] = {
        {10, 0, "Go"},
        {20, 0, "Go"},
        {30, 36000, "Go"},
        {40, 72000, "Max"},
    };
    for (int i = 0; i < 4; ++i) {
        driver->RunFrames(1);
        EXPECT_EQ(Label(0), shifts[i].labelBefore) << i;
        ASSERT_TRUE(jobs[0]->work->Click()) << i;
        EXPECT_EQ(record().actualCash, shifts[i].cash) << i;
        EXPECT_EQ(record().actualAttention, shifts[i].attention) << i;
        FinishShift();
    }
    // Stories are numbered by the shifts done before the start, so the fourth shift tells story 3.
    EXPECT_EQ(notice->text,
              "shift 3\n<color='lime'><b>+</b></color> <color='orange'>$10.00 cash</color> "
              "<color='lime'><b>+</b></color> <color='orange'>36.00K attention</color>");
    driver->RunFrames(1);
    EXPECT_EQ(Label(0), "Max");
    EXPECT_FALSE(jobs[0]->work->interactable);
    EXPECT_FALSE(jobs[0]->work->Click());
    jobs[0]->ShowWorkProgress();
    EXPECT_NE(gainText->text.find("<size='25'><color='orange'>Shifts done</color> \n<color='green'>4</color> "
                                  "/<color='red'>4</color> "
                                  "</size>"),
              std::string::npos)
        << gainText->text;
}

TEST_F(WorkHandleTest, DetailsTellThePayTheLengthTheBonusAndWhatOpensTheJob) {
    StartWith({{0, 10, 3, 1000, 0}, {1, 50, 11, 2000, 2}});
    record().actualAttenionIdleGain = 2;
    record().idleAttentionBooster = 1.5f;
    const std::string pay0 =
        "Pay: <color='lime'><b>+</b></color> <color='orange'>$10.00 cash</color>\nLength 00:10:00\n"
        "Bonus of 200 min: <color='lime'><b>+</b></color> <color='orange'>36.00K attention</color>";
    // Without study levels 2000 seconds become 1600, which is 26:40. At level 2, in a case below,
    // 800 remain, which is 13:20.
    const std::string pay1 =
        "Pay: <color='lime'><b>+</b></color> <color='orange'>$50.00 cash</color>\nLength 00:26:40\n"
        "Bonus of 200 min: <color='lime'><b>+</b></color> <color='orange'>36.00K attention</color>";
    auto progress = [](int done, int total) {
        return "<size='25'><color='orange'>Shifts done</color> \n<color='green'>" + std::to_string(done) +
               "</color> /<color='red'>" + std::to_string(total) + "</color> </size>";
    };
    // progress0 is the count of job 0 alone, while totalWork is the count over all jobs that
    // unlocking looks at. They are set separately, so they need not agree.
    struct Case {
        const char* what;
        size_t job;
        int32_t progress0, totalWork, studyLevel7;
        std::string text;
    };
    const Case cases[] = {
        {"an open job that was never locked", 0, 0, 0, 0, "<b>Intern</b>\n" + progress(0, 4) + "\n" + pay0},
        {"a locked job: what opens it", 1, 0, 1, 0,
         "<b>Moderator</b>\n" + progress(0, 12) + "\n" + pay1 + "\n<b>Locked: after 2 shifts (1 so far)</b>"},
        {"an opened job", 1, 2, 2, 0,
         "<b>Moderator</b>\n" + progress(0, 12) + "\n" + pay1 + "\nOpened after 2 shifts"},
        {"the shorter shifts of the study", 1, 2, 2, 2,
         "<b>Moderator</b>\n" + progress(0, 12) + "\n" +
             "Pay: <color='lime'><b>+</b></color> <color='orange'>$50.00 cash</color>\nLength 00:13:20\n"
             "Bonus of 200 min: <color='lime'><b>+</b></color> <color='orange'>36.00K attention</color>"
             "\nOpened after 2 shifts"},
        {"a job with every shift done", 0, 4, 4, 0,
         "<b>Intern</b>\n" + progress(4, 4) + "\n" + pay0 + "\nAll done"},
    };
    for (const Case& c : cases) {
        record().workProgress[0] = c.progress0;
        record().totalWorkProgress = c.totalWork;
        record().studyProgress[7] = c.studyLevel7;
        ASSERT_TRUE(driver->Click("WorkDetails" + std::to_string(c.job))) << c.what;
        EXPECT_TRUE(gainPanel->activeSelf()) << c.what;
        EXPECT_EQ(gainText->text, c.text) << c.what;
        // Closed again so that the next case proves its own press opened the panel.
        gainPanel->SetActive(false);
    }
    // Without idle attention the bonus is nothing yet: the line says what it will be, with no amount.
    record().actualAttenionIdleGain = 0;
    // The last case left job 0 with all four shifts done, which would end the text with All done
    // instead of the bonus line.
    record().workProgress[0] = 0;
    jobs[0]->ShowWorkProgress();
    EXPECT_TRUE(gainText->text.ends_with("Length 00:10:00\nBonus of 200 min")) << gainText->text;
}

TEST_F(WorkHandleTest, LockedJobsShowLockedUntilEnoughShiftsAndOnlyOpenJobsWaitForTheRunningShift) {
    // Covers one job of each kind: job 0 runs, job 1 needs two shifts in total, job 2 is open and
    // has to wait, job 3 has only two shifts to give.
    StartWith({{0, 10, 11, 1000, 0}, {1, 50, 11, 2000, 2}, {2, 20, 11, 1000, 0}, {3, 20, 1, 1000, 0}});
    record().workProgress[3] = 2;  // every shift of job 3 done
    driver->RunFrames(1);
    EXPECT_EQ(Label(1), "Locked");
    EXPECT_FALSE(jobs[1]->work->interactable);
    ASSERT_TRUE(jobs[0]->work->Click());
    driver->RunFrames(1);
    EXPECT_EQ(Label(0), "00:10:00");
    EXPECT_EQ(Label(1), "Locked") << "the shift is not what holds a locked job back";
    EXPECT_EQ(Label(2), "Shift on");
    EXPECT_EQ(Label(3), "Max");
    // A shift whose job the settings lost: the open jobs show the time left, a locked one still says so.
    driver->engine().settings().SetInt(WorkHandle::kRunningJobSetting, -1);
    driver->RunFrames(1);
    EXPECT_EQ(Label(2), "00:10:00");
    EXPECT_EQ(Label(1), "Locked");
    FinishShift();
    // One shift has been counted by now and job 1 needs two, so it stays locked even with nothing
    // running.
    driver->RunFrames(1);
    EXPECT_EQ(Label(1), "Locked");
    // The start itself raises the total to 2, which opens job 1.
    ASSERT_TRUE(jobs[0]->work->Click());
    FinishShift();
    driver->RunFrames(1);
    EXPECT_EQ(Label(1), "Go");
    EXPECT_TRUE(jobs[1]->work->interactable);
}

TEST_F(WorkHandleTest, ADeadlinePassedWhileTheGameWasClosedEndsInTheFirstFrame) {
    // save is what the game starts from, so it must be filled before StartWith. The counters of 1
    // belong to the shift that was running.
    save.workInProgress = true;
    save.secondsInWorkLeft = kNow - 5;
    save.workProgress[0] = 1;
    save.totalWorkProgress = 1;
    StartWith({{0, 10, 11, 1000, 0}});
    // No frame is run by the test before this check: starting the game must already have ended the
    // shift.
    EXPECT_FALSE(record().workInProgress);
    EXPECT_EQ(record().secondsInWorkLeft, 0);
    driver->RunFrames(1);
    EXPECT_TRUE(jobs[0]->work->interactable);
}

TEST_F(WorkHandleTest, AShiftOfNoLengthEndsAtTheNextFrame) {
    // 400 seconds less the 400 taken off at study level 0 leave nothing, so the deadline equals
    // the present clock and the next frame ends the shift without the clock moving.
    StartWith({{0, 10, 11, 400, 0}});
    driver->RunFrames(1);
    ASSERT_TRUE(jobs[0]->work->Click());
    EXPECT_EQ(record().secondsInWorkLeft, kNow);
    driver->RunFrames(1);
    EXPECT_FALSE(record().workInProgress);
}

TEST_F(WorkHandleTest, ASecondPressInTheSameFrameDoesNotStartOrPayAgain) {
    StartWith({{0, 10, 11, 1000, 0}, {1, 20, 11, 1000, 0}});
    driver->RunFrames(1);
    ASSERT_TRUE(jobs[0]->work->Click());
    // Both buttons still look enabled, so the start has to check the record for a running shift.
    // Paying again would show as 20 or 30 cash instead of 10.
    jobs[0]->work->Click();
    jobs[1]->work->Click();  // its button still shows the frame before
    EXPECT_EQ(record().actualCash, 10);
    EXPECT_EQ(record().totalWorkProgress, 1);
    EXPECT_EQ(record().workProgress[1], 0);
}

// The labels are rebuilt only when what they show changes: each of those changes must still reach them.
TEST_F(WorkHandleTest, LabelsFollowTheLanguageTheStudyLevelTheProgressAndTheCountdown) {
    StartWith({{0, 10, 11, 1000, 0}});
    WorkHandle& job = *jobs[0];
    // The test hangs its own texts on the job here, after the row was built, so that it can read
    // what the job writes into them.
    job.progressLabel = &job.gameObject().AddChild("Progress").AddComponent<platform::Text>();
    job.durationLabel = &job.gameObject().AddChild("Duration").AddComponent<platform::Text>();
    driver->RunFrames(1);
    EXPECT_EQ(job.progressLabel->text, "Progress 0/12");
    EXPECT_EQ(job.durationLabel->text, "00:10:00");
    EXPECT_EQ(Label(0), "Go");

    platform::Localization& texts = driver->engine().localization();
    // The record stays as it was, so a rebuild that watched only the numbers would leave the old
    // words standing.
    texts.LoadTable("pl",
                    R"json({"Work":"Idź","Locked":"Zamknięte","Max":"Maks","UI_Progress":"Postęp"})json");
    ASSERT_TRUE(texts.SetLanguage("pl"));
    driver->RunFrames(1);
    EXPECT_EQ(job.progressLabel->text, "Postęp 0/12");
    EXPECT_EQ(Label(0), "Idź");

    // Changes only the length, 1000 - 2 × 400 = 200 seconds, while progress and language stay the
    // same.
    record().studyProgress[7] = 1;
    driver->RunFrames(1);
    EXPECT_EQ(job.durationLabel->text, "00:03:20");

    ASSERT_TRUE(job.work->Click());
    driver->RunFrames(1);
    EXPECT_EQ(job.progressLabel->text, "Postęp 1/12");
    EXPECT_EQ(Label(0), "00:03:20");
    // 200 - 61 = 139 seconds remain, shown as 2:19.
    driver->SetClock(kNow + 61);
    driver->RunFrames(1);
    EXPECT_EQ(Label(0), "00:02:19");
    FinishShift();
    driver->RunFrames(1);
    EXPECT_EQ(Label(0), "Idź");
}

// Shifts that keep going, in play: the row's switch, the next shift starting by itself, and what ends it.
TEST_F(WorkHandleTest, ARepeatingJobStartsItsNextShiftByItselfUntilItRunsOut) {
    StartWith({{0, 10, 2, 1000, 0}});  // three shifts of 600 seconds
    // Only this test has a story that must wait behind another open panel, and only it adds a
    // PanelQueue.
    driver->scene().Find("Game")->AddComponent<PanelQueue>();
    platform::Toggle& repeat = *jobs[0]->repeat;
    driver->RunFrames(1);

    // Below the rank the switch stays off and says when it comes.
    ASSERT_TRUE(repeat.Press());
    driver->RunFrames(1);
    EXPECT_FALSE(repeat.isOn());
    EXPECT_TRUE(gainPanel->activeSelf());
    EXPECT_FALSE(record().workInProgress);
    gainPanel->SetActive(false);

    // From the rank on, switching it on while nothing runs is a press of Go.
    record().actualRank = WorkRules::kRepeatRank;
    // The rank itself is enough, not only a higher one. The press starts the first shift
    // immediately, with no frame in between.
    ASSERT_TRUE(repeat.Press());
    EXPECT_TRUE(repeat.isOn());
    EXPECT_EQ(record().workProgress[0], 1);
    EXPECT_EQ(notice->text.rfind("shift 0", 0), 0u);  // the player's own start: a notice

    // The next starts in the frame that sees the end, paid as a start is; its story waits while a panel
    // is open.
    otherPanel->SetActive(true);
    FinishShift();
    EXPECT_EQ(record().workProgress[0], 2);
    EXPECT_EQ(record().actualCash, 20);
    // The first shift ended at kNow + 600 with the clock set to that moment, and the second runs
    // 600 seconds from there.
    EXPECT_EQ(record().secondsInWorkLeft, kNow + 600 + 600);
    EXPECT_FALSE(informationPanel->activeSelf());
    otherPanel->SetActive(false);
    driver->RunFrames(2);
    // A shift that started by itself tells its story in the information panel, unlike the notice
    // of a start by hand.
    EXPECT_EQ(information->text.rfind("shift 1", 0), 0u);

    // After the job's last shift the repeat is over.
    FinishShift();
    EXPECT_EQ(record().workProgress[0], 3);
    FinishShift();
    driver->RunFrames(1);
    EXPECT_FALSE(record().workInProgress);
    EXPECT_EQ(record().workProgress[0], 3);
    // -1 means that no job repeats. The repeat is cleared once no shift is left, and the switch
    // can no longer be used.
    EXPECT_EQ(WorkHandle::RepeatingJob(driver->engine()), -1);
    EXPECT_FALSE(repeat.isOn());
    EXPECT_FALSE(repeat.interactable);
}

TEST_F(WorkHandleTest, TheRepeatMovesWithTheSwitchAndEndsWithItOrWithAnotherJobStartedByHand) {
    save.actualRank = WorkRules::kRepeatRank;
    StartWith({{0, 10, 11, 1000, 0}, {1, 20, 11, 1000, 0}});
    driver->RunFrames(1);
    // Nothing is running, so this press also starts job 0's first shift, which the next press
    // leaves untouched.
    ASSERT_TRUE(jobs[0]->repeat->Press());
    // Moved to job 1 while job 0's shift runs: job 1's shift follows.
    ASSERT_TRUE(jobs[1]->repeat->Press());
    driver->RunFrames(1);
    EXPECT_FALSE(jobs[0]->repeat->isOn());
    EXPECT_TRUE(jobs[1]->repeat->isOn());
    FinishShift();
    EXPECT_EQ(record().workProgress[0], 1);
    EXPECT_EQ(record().workProgress[1], 1);

    // Switched off: the shift ends and nothing follows.
    ASSERT_TRUE(jobs[1]->repeat->Press());
    FinishShift();
    driver->RunFrames(1);
    EXPECT_FALSE(record().workInProgress);
    EXPECT_EQ(record().workProgress[1], 1);

    // Go pressed on job 0 while job 1 is set to repeat is a change of jobs.
    driver->engine().settings().SetInt(WorkHandle::kRepeatJobSetting, 1);
    ASSERT_TRUE(jobs[0]->work->Click());
    // The start by hand clears the repeat at once, so when job 0's shift ends neither job goes on:
    // job 0 has two shifts and job 1 still one.
    EXPECT_EQ(WorkHandle::RepeatingJob(driver->engine()), -1);
    FinishShift();
    driver->RunFrames(1);
    EXPECT_FALSE(record().workInProgress);
    EXPECT_EQ(record().workProgress[0], 2);
    EXPECT_EQ(record().workProgress[1], 1);
}
