/*
 * Plays a simulated game day by day. The constructor writes a starting save into a scratch folder
 * of its own, and PlayDay launches the game on that folder once per session hour, so progress
 * passes from session to session through the save. What was already reached is remembered here,
 * outside the game, so that a milestone is noted once. Sessions fill today_, which joins the
 * report when its day ends.
 */
#include "Simulation.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <stdexcept>

#include "GreedyPlayer.h"
#include "economy/ShopItem.h"
#include "economy/StudyItem.h"
#include "platform/Driver.h"
#include "scene/GameScene.h"
#include "shell/GameManagear.h"
#include "state/PlayerStats.h"
#include "state/SaveCodec.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 3.0;  // the largest frame the engine counts in full
constexpr double kManageEverySeconds = 5;

// The controls that appear on the main screen when their feature opens.
const char* const kFeatureControls[] = {"RisikActionsButton", "DailyRewardButton", "QuestButton",
                                        "QuestionButton"};

// The simulated game saves often (the clock check writes the settings every minute, each write flushed
// to the disk); a memory-backed folder, where the system has one, keeps that from setting the pace.
std::filesystem::path ScratchBase() {
    std::error_code ec;
    const std::filesystem::path memory = "/dev/shm";
    if (std::filesystem::is_directory(memory, ec) && ::access(memory.c_str(), W_OK) == 0) return memory;
    return std::filesystem::temp_directory_path();
}

// Process id plus counter keeps simulations apart, both within one process and between processes
// running together. A folder left under the same name is wiped first, so an old save cannot leak
// in.
std::filesystem::path NewFolder() {
    static std::atomic<int> counter{0};
    auto folder = ScratchBase() /
                  ("attention-span-simulate-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "data");
    std::filesystem::create_directories(folder / "config");
    return folder;
}

}  // namespace

Simulation::Simulation(Profile profile, std::filesystem::path contentFolder, uint32_t seed)
    : profile_(std::move(profile)), content_(std::move(contentFolder)), folder_(NewFolder()), seed_(seed) {
    // Checked before front() is called below, which is undefined on an empty vector.
    if (profile_.sessionHours.empty()) throw std::invalid_argument("the profile has no session");
    // A player who has just made a character and read the introduction.
    PlayerStatsInstance fresh;
    fresh.actualInformation = 3;
    fresh.characterNick = "simulated";
    fresh.characterCity = "nowhere";
    fresh.gender = "Female";
    // The same second the first session's clock is set to: with a first hour of 8, kFirstDay +
    // 28800. No time away has passed at the first launch.
    fresh.lastTime = kFirstDay + profile_.sessionHours.front() * 3600;
    platform::Storage storage(folder_ / "data");
    storage.WriteAllText("Save.json", SaveCodec::ToJson(fresh));
}

// The error_code overload reports a failed removal instead of throwing, which would end the
// program inside a destructor.
Simulation::~Simulation() {
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
}

const DayRow& Simulation::PlayDay() {
    ++day_;
    // A day without a session keeps the last day's figures: nothing changes while the game is closed
    // but the clock.
    today_ = report_.rows().empty() ? DayRow{} : report_.rows().back();
    today_.unlocked.clear();
    today_.tapped = today_.earned = 0;
    today_.day = day_;
    // With everyDays 2, days 1, 3 and 5 are played and days 2 and 4 are not. The max keeps a value
    // of 0 from dividing by zero.
    if ((day_ - 1) % std::max(1, profile_.everyDays) == 0)
        for (int hour : profile_.sessionHours) PlaySession(kFirstDay + (day_ - 1) * 86400LL + hour * 3600LL);
    report_.Add(today_);
    // The reference points into the report's vector, so adding a later day can invalidate it.
    return report_.rows().back();
}

void Simulation::PlaySession(int64_t startUnix) {
    std::vector<std::string> problems;
    platform::Driver driver([&](platform::Engine& engine) { problems = GameScene::Build(engine, content_); },
                            platform::EngineFolders{folder_ / "data", folder_ / "config"});
    if (!problems.empty()) throw std::runtime_error("content: " + problems.front());
    driver.SetClock(startUnix);
    // Each session gets its own seed, yet a run repeats exactly: seed 1 gives 7919 for the first
    // session, then 7920.
    driver.engine().random().Seed(seed_ * 7919u + static_cast<uint32_t>(sessions_++));
    facts_.shopItems = static_cast<int>(driver.scene().FindComponents<ShopItem>().size());
    facts_.courseLevels = 0;
    // Levels count from 0 up to maxLevel, so a course with maxLevel 3 adds 4.
    for (const StudyItem* course : driver.scene().FindComponents<StudyItem>())
        facts_.courseLevels += course->maxLevel + 1;
    facts_.clickBotCourse = kClickBotCourse;
    driver.Load();
    driver.RunFrames(1);
    driver.Resume();  // the one resume notice of a fresh start, only counted

    // What the session earns: what attention grew by, plus what was spent or wiped on the way.
    const double startAttention = PlayerStats::Instance ? PlayerStats::Instance->actualAttention : 0;
    // The player holds pointers into this driver's scene, so it cannot outlive the session.
    GreedyPlayer player(driver, profile_);
    player.Manage();
    const double seconds = profile_.minutesPerSession * 60;
    double played = 0, sinceManage = 0, taps = 0;
    while (played < seconds) {
        // The fraction of a tap is carried over: at 4 taps a second a frame is worth 1.33, so the
        // first presses once and leaves 0.33, and the second reaches 1.67, presses once and leaves
        // 0.67.
        taps += profile_.tapsPerSecond * kFrameSeconds;
        int now = static_cast<int>(taps);
        taps -= now;
        today_.tapped += player.Tap(now);
        driver.RunFrames(1, kFrameSeconds);
        played += kFrameSeconds;
        sinceManage += kFrameSeconds;
        if (GameManagear::Instance && GameManagear::Instance->guiActivated > 0) player.ClosePanels();
        if (sinceManage >= kManageEverySeconds) {
            sinceManage = 0;
            player.Manage();
            NoteNews(driver);
        }
    }
    // A last round before the figures are read, since the session may end between two regular
    // rounds.
    player.Manage();
    NoteNews(driver);

    const PlayerStatsInstance& s = *PlayerStats::Instance;
    // Summed over the day's sessions, while the figures below are overwritten and end as the last
    // session left them. Starting at 100, spending 50 and ending at 80 means 30 earned.
    today_.earned += s.actualAttention - startAttention + player.TakeSpent();
    today_.rank = s.actualRank;
    today_.prestiges = s.deletedAccounts;
    today_.attention = s.actualAttention;
    today_.cash = s.actualCash;
    // With the click-bot course, click gain pays by the second too and the sum is raised by half.
    // Without it the rate leaves taps out; they are counted in tapped.
    if (s.studyProgress[kClickBotCourse] >= 1) {
        float boosters = s.idleAttentionBooster + s.clickAttentionBooster;
        today_.attentionPerSecond = (s.actualAttenionIdleGain + s.actualAttentionClickGain) * boosters * 1.5;
    } else {
        today_.attentionPerSecond = s.actualAttenionIdleGain * s.idleAttentionBooster;
    }
    today_.cashPerSecond = s.actualCashIdleGain;
    // Cleared first because today_ still holds the counts of an earlier session or day.
    today_.itemLevels = today_.itemsOwned = today_.courseLevels = 0;
    for (int level : s.shopProgress) {
        today_.itemLevels += level;
        today_.itemsOwned += level > 0;
    }
    for (int level : s.studyProgress) today_.courseLevels += level;
    today_.shifts = s.totalWorkProgress;
    driver.Quit();
}

// The milestone enters the report at once, but its label waits in today_ until the day's row is
// added.
void Simulation::Note(Milestone milestone) {
    milestone.day = day_;
    today_.unlocked.push_back(milestone.Label());
    report_.Add(milestone);
}

// The seen values only rise, so progress that a reset takes away is not news again when regained.
// Each step passed gets its own note: going from rank 2 to 4 between two calls notes rank 3 and
// rank 4.
void Simulation::NoteNews(platform::Driver& driver) {
    using Kind = Milestone::Kind;
    const PlayerStatsInstance& s = *PlayerStats::Instance;
    for (; rankSeen_ < s.actualRank; ++rankSeen_) Note(Milestone(Kind::Rank, rankSeen_ + 1));
    for (; prestigeSeen_ < s.deletedAccounts; ++prestigeSeen_)
        Note(Milestone(Kind::Prestige, prestigeSeen_ + 1));
    // Notes the quest left behind, not the one now current: moving from 0 to 1 notes quest 0.
    for (; questSeen_ < s.actualQuest; ++questSeen_) Note(Milestone(Kind::Quest, questSeen_));
    // 25 is the size of the seen arrays, so the bound and those sizes must change together.
    for (int i = 0; i < 25; ++i) {
        if (!jobSeen_[i] && s.workProgress[i] > 0) {
            jobSeen_[i] = true;
            Note(Milestone(Kind::Job, i));
        }
        if (!itemSeen_[i] && s.shopProgress[i] > 0) {
            itemSeen_[i] = true;
            Note(Milestone(Kind::Item, i));
        }
        for (; courseSeen_[i] < s.studyProgress[i]; ++courseSeen_[i])
            Note(Milestone(Kind::Course, i, courseSeen_[i] + 1));
    }
    for (const char* control : kFeatureControls) {
        if (featuresSeen_.count(control) || !driver.FindActive(control)) continue;
        featuresSeen_.insert(control);
        Note(Milestone(Kind::Feature, 0, 0, control));
    }
}
