#include "progression/Unlocks.h"

#include <algorithm>
#include <array>

#include "platform/Engine.h"
#include "progression/Achievements.h"
#include "services/AnalitycsManagear.h"
#include "shell/GameManagear.h"
#include "shell/Messages.h"
#include "state/PlayerStats.h"
#include "state/RecordRanges.h"

using namespace platform;

Unlocks* Unlocks::Instance = nullptr;

namespace {

// Ranks 3 and 4 need the same attention; they differ in work and deleted accounts. Over all five raises
// the boosters gain 4.0 and the offline cap 6 days.
constexpr std::array<Unlocks::RankRule, Unlocks::kHighestRank> kRankRules{{
    {100000.0, 0, 10, 0, 0.1f, 1},
    {1000000.0, 1, 10, 0, 0.3f, 2},
    {1000000000.0, 2, 5, 1, 0.4f, 3},
    {10000000000.0, 3, 3, 2, 1.2f, 0},
    {10000000000.0, 4, 2, 3, 2.0f, 0},
}};

// Where the creatures and visitors appear, in world units.
constexpr Vec2 kCreatureSpot{-0.14f, 0.17f};
constexpr Vec2 kCosmonautSpot{10.45f, 3.0f};
constexpr Vec2 kSkeletonSpot{7.58f, 0.59f};
constexpr Vec2 kBirdSpot{11.8f, 2.57f};
constexpr Vec2 kTrollSpot{0.35f, 0.35f};

void Show(GameObject* object) {
    if (object) object->SetActive(true);
}

bool AnyPanelOpen() {
    return GameManagear::Instance && GameManagear::Instance->guiActivated > 0;
}

std::string Translate(const std::string& key) {
    return GameManagear::TranslateText(key);
}

}  // namespace

const Unlocks::RankRule& Unlocks::RuleForRank(int rank) {
    return kRankRules.at(static_cast<size_t>(rank));
}

void Unlocks::Awake() {
    // The panel takes messages from the moment the scene is up, also while the schedule is held.
    Messages::Attach(Messages::Panel::Information, informationPanel, information);
}

void Unlocks::Start() {
    Instance = this;
    LocalDateTime now = engine().clock().LocalNow();
    LennyBoost();
    if (PlayerStats::Instance->actualQuest <= maxQuest) Show(quest);
    if (PlayerStats::Instance->shopProgress[5] >= 400 && PlayerStats::Instance->deletedAccounts <= 0)
        ShowPrestigeTip();
    CountNewDay(now.day);
    SpawnCreatures();
    SpawnVisitor(now.hour);
    SpawnBird(now.day, now.hour);
    ShowCalendarMessages(now.month, now.day);
    InvokeRepeating([this] { CheckMedalsUnlock(); }, 0, 60);
}

void Unlocks::OnDestroy() {
    Messages::Detach(Messages::Panel::Information, informationPanel);
    if (Instance == this) Instance = nullptr;
}

void Unlocks::ShowInformation(const std::string& text) {
    Messages::Show(text);
}

void Unlocks::LennyBoost() {
    PlayerStatsInstance& s = *PlayerStats::Instance;
    if (s.givedLennyBoost) return;
    auto collected = std::count(s.lennyUnlock.begin(), s.lennyUnlock.end(), 1);
    if (collected < kFacesForLennyBoost) return;
    s.actualAttenionIdleGain += 3.0;
    s.actualAttentionClickGain += 3.0;
    s.givedLennyBoost = true;
}

void Unlocks::ShowPrestigeTip() {
    ShowInformation("  " + Translate("PrestigeTip"));
}

void Unlocks::CountNewDay(int today) {
    PlayerStatsInstance& s = *PlayerStats::Instance;
    if (s.lastPlayDay == today) return;
    s.lastPlayDay = today;
    s.daysPlayed = RecordRanges::AddToCounter(s.daysPlayed, 1);
}

void Unlocks::SpawnCreatures() {
    struct Creature {
        bool due;
        const Template& recipe;
        bool& shown;
    };
    PlayerStatsInstance& s = *PlayerStats::Instance;
    const Creature creatures[] = {
        {s.actualCash >= 5000, orange, s.showedOrange},
        {s.actualCash >= 10000, satan, s.showedSatan},
        {s.actualAttention >= 1000000, onion, s.showedOnion},
        {s.actualAttention >= 100000000, donut, s.showedDonut},
    };
    for (const Creature& c : creatures) {
        if (!c.due || c.shown) continue;
        Spawn(c.recipe, kCreatureSpot.x, kCreatureSpot.y);
        c.shown = true;
    }
}

void Unlocks::SpawnVisitor(int hour) {
    if (engine().random().Range(0, 25) != 10) return;
    if (hour < 6)
        Spawn(cosmonaut, kCosmonautSpot.x, kCosmonautSpot.y);
    else
        Spawn(skieletion, kSkeletonSpot.x, kSkeletonSpot.y);
}

void Unlocks::SpawnBird(int today, int hour) {
    const PlayerStatsInstance& s = *PlayerStats::Instance;
    if (s.actualBirdDay != today && s.birdJoke <= maxBird && (hour == 6 || hour == 7))
        Spawn(bird, kBirdSpot.x, kBirdSpot.y);
}

void Unlocks::ShowCalendarMessages(int month, int day) {
    if (month == 4 && day == 1) ShowInformation(Translate("pluskwa42"));
    if (month == 12 && day == 21) ShowInformation(Translate("CosmonautDay"));
}

void Unlocks::Spawn(const Template& recipe, float x, float y) {
    if (!recipe) return;
    float z = 0;
    GameObject& copy = scene().Instantiate(
        [&](GameObject& o) {
            recipe(o);
            z = o.transform.position.z;
        },
        {x, y, 0});
    copy.transform.position.z = z;
    copy.transform.rotation = 0;
}

void Unlocks::CheckMedalsUnlock() {
    // Without a game-services client the game keeps the list itself (the achievements panel shows it).
    Achievements::RecordUnlocks(*PlayerStats::Instance, engine().settings(), engine().clock().LocalNow());
    if (!GameManagear::Instance) return;
    for (const MedalRow* row : Achievements::Earned(*PlayerStats::Instance))
        GameManagear::Instance->ReportMedal(row->serviceId, row->statistic, row->secondServiceId);
}

void Unlocks::Update() {
    LocalDateTime now = engine().clock().LocalNow();
    {
        const PlayerStatsInstance& s = *PlayerStats::Instance;
        if (s.actualRank > 0) Show(risikActions);
        if (s.actualAttenionIdleGain >= 1.0) {
            if (s.dailyRewardDay != now.day) Show(dailyRewardButton);
            if (s.questionAnswerDay != now.day && s.actualQuestion <= maxQuestion && s.gameLanguage == "pl")
                Show(questionButton);
        }
    }
    if (AnyPanelOpen()) return;

    if (now.hour == 21 && now.minute == 37 && !specialHour) {
        specialHour = true;
        ShowInformation(Translate("SpecialHour"));
    }
    if (now.hour == 6 && now.minute == 0 && !spawnedTroll) {
        spawnedTroll = true;
        Spawn(troll, kTrollSpot.x, kTrollSpot.y);
    }
    PlayerStats::Instance->nightClickMultipler = IsNightHour(now.hour) ? 2.0f : 1.0f;
    CheckUnlockInformations();
    CheckRankUnlock();
    CheckNightMode();
}

void Unlocks::CheckUnlockInformations() {
    switch (PlayerStats::Instance->actualInformation) {
        case 0:
            Show(CreateCharacterPanel);
            RaiseActualInformation();
            break;
        case 1:
            Show(informationPanel);
            RaiseActualInformation();
            // A nick with an entry of its own gets a personal greeting; any other adds only the spaces.
            if (information) information->text += "  " + Translate(PlayerStats::Instance->characterNick);
            break;
        case 2:
            Show(informationPanel);
            RaiseActualInformation();
            break;
        default:
            break;
    }
}

void Unlocks::RaiseActualInformation() {
    PlayerStatsInstance& s = *PlayerStats::Instance;
    if (information) information->text = Translate("Information" + std::to_string(s.actualInformation));
    ++s.actualInformation;
}

void Unlocks::CheckRankUnlock() {
    const PlayerStatsInstance& s = *PlayerStats::Instance;
    if (s.actualRank < 0 || s.actualRank >= kHighestRank) return;
    const RankRule& rule = RuleForRank(s.actualRank);
    if (s.actualAttention >= rule.attention && s.workProgress[rule.workIndex] >= rule.workDone &&
        s.deletedAccounts >= rule.deletedAccounts)
        RaiseRank();
}

void Unlocks::RaiseRank() {
    PlayerStatsInstance& s = *PlayerStats::Instance;
    const RankRule& rule = RuleForRank(s.actualRank);
    ShowInformation("  " + Translate("RankInformation" + std::to_string(s.actualRank)));
    s.clickAttentionBooster += rule.boosterBonus;
    s.idleAttentionBooster += rule.boosterBonus;
    s.maxIdeGainDay += rule.idleDays;
    ++s.actualRank;
    if (AnalitycsManagear::Instance) AnalitycsManagear::Instance->SendRankAnalitycs();
}

void Unlocks::CheckNightMode() {
    LocalDateTime now = engine().clock().LocalNow();
    if (now.hour == 1 && now.minute <= 2 && !showedNightMode) {
        showedNightMode = true;
        int remark = engine().random().Range(0, 13);
        ShowInformation(Translate("NightModeInformation") +
                        Translate("NightModeEvent" + std::to_string(remark)));
    }
    if (IsNightHour(now.hour) && now.minute == 0 && now.second <= 1) Show(nightList);
}

void Unlocks::NightList() {
    if (AnyPanelOpen()) return;
    std::string text = Translate("NightList") + "\n";
    std::string user = GameManagear::Instance ? GameManagear::Instance->GenerateRandomName() : "";
    int remark = engine().random().Range(0, 12);
    text += "<color='orange'>" + user + ": </color>" + Translate("NightModeCheck" + std::to_string(remark)) +
            "\n";
    // 20 minutes of the basic per-second gain, the single-precision booster widened.
    PlayerStatsInstance& s = *PlayerStats::Instance;
    double prize = s.actualAttenionIdleGain * static_cast<double>(s.idleAttentionBooster) * 1200.0;
    text +=
        "+ <color='orange'>" + GameManagear::FormatNumber(prize, true) + "</color>" + Translate("Attention");
    ShowInformation(text);
    s.actualAttention += prize;
    if (nightList) nightList->SetActive(false);
}
