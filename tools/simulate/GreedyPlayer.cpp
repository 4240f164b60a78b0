#include "GreedyPlayer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "economy/IdleGain.h"
#include "economy/PrestigeSystem.h"
#include "economy/ShopItem.h"
#include "economy/ShopManagear.h"
#include "economy/StudyItem.h"
#include "economy/WorkHandle.h"
#include "economy/WorkRules.h"
#include "events/Quests.h"
#include "events/RisikActionItem.h"
#include "platform/Driver.h"
#include "progression/RankRules.h"
#include "shell/GameManagear.h"
#include "state/PlayerStats.h"

namespace {

// Used both as the index into studyProgress and as the itemIndex of the course.
constexpr int kClickBotCourse = 9;
constexpr double kSecondsPerDay = 86400;
// A rank whose attention the player will hold within this many seconds of income is saved up for.
constexpr double kRankSavingSeconds = 8 * 3600;
// A shop level is saved up for only when the player will hold its price within this many seconds.
constexpr double kShopSavingSeconds = 3600;

// Needs a live PlayerStats::Instance. Manage checks for it before any of its steps come here.
PlayerStatsInstance& Record() {
    return *PlayerStats::Instance;
}

}  // namespace

GreedyPlayer::GreedyPlayer(platform::Driver& driver, const Profile& profile)
    : driver_(driver),
      profile_(profile),
      phone_(driver.FindActive("ClickObject")),
      decisionPanel_(driver.scene().Find("DecisionPanel")),
      offlineGainPanel_(driver.scene().Find("IdleGainPanel")),
      items_(driver.scene().FindComponents<ShopItem>()),
      courses_(driver.scene().FindComponents<StudyItem>()),
      jobs_(driver.scene().FindComponents<WorkHandle>()),
      risks_(driver.scene().FindComponents<RisikActionItem>()) {
    auto prestige = driver.scene().FindComponents<PrestigeSystem>();
    if (!prestige.empty()) prestige_ = prestige.front();
}

void GreedyPlayer::ClosePanels() {
    // Bounded at 30 passes, since closing one panel may leave others open and some do not react at
    // all.
    for (int tries = 0; tries < 30 && GameManagear::Instance && GameManagear::Instance->guiActivated > 0;
         ++tries) {
        int before = GameManagear::Instance->guiActivated;
        // A decision must be answered: yes and no by turns.
        if (decisionPanel_ && decisionPanel_->activeInHierarchy()) {
            // With answeredYes_ false the answer is yes and the flag flips, so the next decision
            // gets a no.
            driver_.Click(answeredYes_ ? "DecisionNo" : "DecisionYes");
            answeredYes_ = !answeredYes_;
            driver_.RunFrames(1);
            continue;
        }
        // A back press without effect is forgiven on the first four passes. From the fifth on it
        // ends the loop.
        driver_.PressBack();
        // A panel that ignores the back key (character creation) would hold the loop forever.
        if (GameManagear::Instance->guiActivated >= before && tries > 3) break;
    }
}

double GreedyPlayer::Tap(int times) {
    if (!phone_) phone_ = driver_.FindActive("ClickObject");
    if (!phone_ || !PlayerStats::Instance || times <= 0) return 0;
    const double before = Record().actualAttention;
    for (int i = 0; i < times; ++i) driver_.scene().Press(*phone_);
    return Record().actualAttention - before;
}

double GreedyPlayer::TakeSpent() {
    double spent = spent_;
    spent_ = 0;
    return spent;
}

void GreedyPlayer::Manage() {
    if (!PlayerStats::Instance) return;
    CollectOfflineGain();
    ClosePanels();
    ClaimQuest();
    TakeRisk();
    Work();
    Study();
    Prestige();
    Shop();
    ClosePanels();
}

void GreedyPlayer::CollectOfflineGain() {
    if (offlineGainPanel_ && offlineGainPanel_->activeInHierarchy()) driver_.Click("IdleGainCollect");
}

void GreedyPlayer::ClaimQuest() {
    if (!Quests::IsPassed(Record().actualQuest, Record()) || !driver_.FindActive("QuestButton")) return;
    if (driver_.Click("QuestButton")) driver_.Click("QuestClaim");
    ClosePanels();
}

void GreedyPlayer::TakeRisk() {
    // The buttons are recomputed only while their list is open, so the rule they show is asked here.
    if (!driver_.FindActive("RisikActionsButton") ||
        Record().lastRisikActionDay == driver_.engine().clock().LocalNow().day)
        return;
    RisikActionItem* best = nullptr;
    double bestGrowth = 0;
    for (RisikActionItem* risk : risks_) {
        if (!risk->dontResetAttention || Record().actualAttention < risk->attentionForUnlock) continue;
        // What the action adds to the logarithm of attention on average: a loss changes nothing.
        double growth = (risk->sucessProcentChance + 1) / 101.0 * std::log(std::max(1.0, risk->attentionMultipler));
        if (growth > bestGrowth) {
            best = risk;
            bestGrowth = growth;
        }
    }
    if (!best) return;
    best->OpenRisikActionsPanel();
    driver_.Click("RisikConfirm");
    ClosePanels();
}

// Estimates the attention of a whole day at the present gains, with time in the game and time away
// weighed separately.
double GreedyPlayer::IncomePerDay() const {
    const PlayerStatsInstance& s = Record();
    const double online = profile_.activeSecondsPerDay();
    // Time away counts up to maxIdeGainDay days. With 480 seconds of play, 85920 remain, and a
    // limit of 0 days would bring them to nothing.
    const double offline = std::min(kSecondsPerDay - online, s.maxIdeGainDay * kSecondsPerDay);
    // With the click bot both gains are paid times the sum of the boosters, and half as much again
    // during play. Gains of 2 and 3 with boosters of 1 give 15 a second in play and 10 away. Taps
    // add nothing to this estimate.
    if (s.studyProgress[kClickBotCourse] >= 1) {
        // The sum is rounded to single precision before widening, as in the game's own tick.
        double boosters = static_cast<float>(s.idleAttentionBooster + s.clickAttentionBooster);
        return (s.actualAttenionIdleGain + s.actualAttentionClickGain) * boosters * (1.5 * online + offline);
    }
    // Without the bot the click gain comes from tapping during play alone. Gains of 2 idle and 1
    // click, boosters of 1 and 4 taps a second give 6 a second in play and 2 away.
    return s.actualAttenionIdleGain * s.idleAttentionBooster * (online + offline) +
           s.actualAttentionClickGain * s.clickAttentionBooster * profile_.tapsPerSecond * online;
}

// Applies the formula of IncomePerDay to the gains that one more level brings, giving attention
// per day. The two must stay in step, or the shop would rank items by a different income than the
// one it saves with.
double GreedyPlayer::LevelValue(const ShopItem& item) const {
    const PlayerStatsInstance& s = Record();
    const double online = profile_.activeSecondsPerDay();
    const double offline = std::min(kSecondsPerDay - online, s.maxIdeGainDay * kSecondsPerDay);
    // A stored multiplier of 0 counts the item's gains once, and 1 counts them twice.
    const double multiplier = s.shopProgressMultipler[item.itemIndex] + 1.0f;
    if (s.studyProgress[kClickBotCourse] >= 1) {
        double boosters = static_cast<float>(s.idleAttentionBooster + s.clickAttentionBooster);
        return multiplier * (item.givedAttentionIdleGain + item.givedAttentionClickGain) * boosters *
               (1.5 * online + offline);
    }
    return multiplier *
           (item.givedAttentionIdleGain * s.idleAttentionBooster * (online + offline) +
            item.givedAttentionClickGain * s.clickAttentionBooster * profile_.tapsPerSecond * online);
}

bool GreedyPlayer::SavingForRank() const {
    const PlayerStatsInstance& s = Record();
    if (s.actualRank >= RankRules::kHighestRank) return false;
    const RankRules::Rule& rule = RankRules::ForRank(s.actualRank);
    if (s.workProgress[rule.workIndex] < rule.workDone || s.deletedAccounts < rule.deletedAccounts)
        return false;
    return rule.attention <= s.actualAttention + IncomePerDay() / kSecondsPerDay * kRankSavingSeconds;
}

// True when a reset is still available and its work is done. The shop requirement is left out,
// because Shop uses this to decide what to buy for it.
bool GreedyPlayer::PushingForPrestige() const {
    return prestige_ && Record().deletedAccounts < prestige_->maxDeletedAccounts &&
           prestige_->WorkRequirementMet();
}

// Compares a day of tapping with a day under the bot. With no idle gain, a click gain of 1,
// boosters of 1, 10 taps a second and 43200 seconds of play, tapping gives 432000 and the bot
// 216000, so the course is not worth taking.
bool GreedyPlayer::ClickBotPays() const {
    const PlayerStatsInstance& s = Record();
    const double online = profile_.activeSecondsPerDay();
    const double offline = kSecondsPerDay - online;
    double tapping = s.actualAttenionIdleGain * s.idleAttentionBooster * kSecondsPerDay +
                     s.actualAttentionClickGain * s.clickAttentionBooster * profile_.tapsPerSecond * online;
    double boosters = static_cast<float>(s.idleAttentionBooster + s.clickAttentionBooster);
    double bot =
        (s.actualAttenionIdleGain + s.actualAttentionClickGain) * boosters * (1.5 * online + offline);
    return bot > tapping;
}

void GreedyPlayer::Work() {
    const PlayerStatsInstance& s = Record();
    // Once shifts can repeat, the player keeps the job it wants on repeat (moving the repeat to it also
    // while a shift runs, so that it follows); before, it starts a shift whenever none runs.
    const bool repeats = WorkRules::RepeatUnlocked(s);
    if (s.workInProgress && !repeats) return;
    const auto open = [&s](const WorkHandle* job) {
        return s.workProgress[job->workIndex] <= job->maxProgress &&
               s.totalWorkProgress >= job->totalProgressForUnlock;
    };
    // A period that pays the job's attention bonus comes first (it is worth hours of income), then the
    // job the next rank or the next reset still asks for, then the best paid one.
    int wanted = -1;
    // A rank that still waits for a reset is not worked for before the reset's own job.
    if (s.actualRank < RankRules::kHighestRank) {
        const RankRules::Rule& rule = RankRules::ForRank(s.actualRank);
        if (s.workProgress[rule.workIndex] < rule.workDone && s.deletedAccounts >= rule.deletedAccounts)
            wanted = rule.workIndex;
    }
    if (PrestigeSystem* prestige = prestige_; prestige && wanted < 0) {
        size_t d = static_cast<size_t>(s.deletedAccounts);
        if (s.deletedAccounts < prestige->maxDeletedAccounts && d < prestige->workIndex.size() &&
            !prestige->WorkRequirementMet())
            wanted = prestige->workIndex[d];
    }
    WorkHandle* best = nullptr;
    for (WorkHandle* job : jobs_) {
        if (open(job) && s.workProgress[job->workIndex] + 1 >= job->maxProgress) {
            best = job;
            break;
        }
    }
    for (WorkHandle* job : jobs_) {
        if (best && s.workProgress[best->workIndex] + 1 >= best->maxProgress) break;
        if (!open(job)) continue;
        if (job->workIndex == wanted) {
            best = job;
            break;
        }
        if (!best || job->givedCash > best->givedCash) best = job;
    }
    if (!best) return;
    if (repeats) {
        if (!best->Repeats()) best->SetRepeat(true);
    } else {
        best->GoToWork();
    }
    ClosePanels();
}

void GreedyPlayer::Study() {
    // Buys one level at a time and compares again, since a purchase changes what CanBuy and Level
    // report. The loop ends when no acceptable course is left.
    for (;;) {
        StudyItem* cheapest = nullptr;
        for (StudyItem* course : courses_) {
            if (!course->CanBuy()) continue;
            // The click bot is skipped if the profile does not take it or if tapping would earn at
            // least as much.
            if (course->itemIndex == kClickBotCourse && (!profile_.takesClickBot || !ClickBotPays()))
                continue;
            if (!cheapest || course->BuyPrice[course->Level()] < cheapest->BuyPrice[cheapest->Level()])
                cheapest = course;
        }
        if (!cheapest) return;
        cheapest->Study();
        ClosePanels();
    }
}

void GreedyPlayer::Prestige() {
    PrestigeSystem* prestige = prestige_;
    if (!prestige || !prestige->ShopRequirementMet() || !prestige->WorkRequirementMet()) return;
    if (PrestigeSystem::PrestigeCost(Record().actualAttenionIdleGain, Record().idleAttentionBooster) >
        Record().actualAttention)
        return;
    if (SavingForRank()) return;
    const double before = Record().actualAttention;
    if (!driver_.Click("PrestigeButton")) return;
    // Deleting the account asks first; the back key would say no.
    if (driver_.Click("PrestigeDelete")) driver_.Click("ConfirmYes");
    if (PlayerStats::Instance) spent_ += std::max(0.0, before - Record().actualAttention);
    ClosePanels();
}

void GreedyPlayer::Shop() {
    if (SavingForRank()) return;
    PrestigeSystem* prestige = prestige_;
    const bool pushing = PushingForPrestige();
    // Everything the next reset asks for is bought: the rest waits until it is paid for.
    if (pushing && prestige->ShopRequirementMet()) return;
    if (!driver_.Click("ShopButton")) return;
    ShopManagear* shop = ShopManagear::Instance;
    if (!shop) return;
    int required = 0;
    if (pushing) required = prestige->shopItems[static_cast<size_t>(Record().deletedAccounts)];
    ShopItem* open = nullptr;
    for (int bought = 0; bought < 100000; ++bought) {
        const PlayerStatsInstance& s = Record();
        const double reach = s.actualAttention + IncomePerDay() / kSecondsPerDay * kShopSavingSeconds;
        ShopItem* best = nullptr;
        double bestRatio = -1, bestPrice = 0;
        for (ShopItem* item : items_) {
            if (!item->gameObject().activeInHierarchy()) continue;
            if (pushing && item->itemIndex >= required) continue;
            int level = s.shopProgress[item->itemIndex];
            if (level >= ShopManagear::MaxLevelInForce(item->maxLevel)) continue;
            double price = shop->LevelPrice(item->BuyCost, level);
            // A level the player cannot pay for within the hour is not waited for.
            if (price > reach) continue;
            double ratio = LevelValue(*item) / price;
            if (ratio > bestRatio) {
                best = item;
                bestRatio = ratio;
                bestPrice = price;
            }
        }
        if (!best || bestPrice > s.actualAttention) break;
        if (best != open) {
            best->OpenBuyPanel();
            for (int tries = 0; tries < 10 && shop->buyAmount() != 1; ++tries) shop->ChangeBuyNumber();
            open = best;
        }
        const double before = s.actualAttention;
        shop->BuyUpgrade();
        spent_ += std::max(0.0, before - Record().actualAttention);
    }
    ClosePanels();
}
