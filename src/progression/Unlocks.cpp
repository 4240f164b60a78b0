/*
 * Moves the game forward by testing the player record against the clock and the progression rules,
 * then showing controls, opening messages and writing bonuses back. Awake connects the message
 * panel, Start does the once-per-launch work, and Update repeats the checks each frame, so no
 * other code has to announce that a condition was reached. Steps are remembered in the record
 * itself (actualInformation, actualRank, givedLennyBoost), which is dereferenced without a test
 * and so must exist before Start.
 */
#include "progression/Unlocks.h"

#include <algorithm>
#include <array>

#include "platform/Engine.h"
#include "progression/Achievements.h"
#include "progression/NightRules.h"
#include "progression/RankRules.h"
#include "services/AnalitycsManagear.h"
#include "shell/GameManagear.h"
#include "shell/Messages.h"
#include "shell/PanelQueue.h"
#include "shell/Vibration.h"
#include "state/ItemRoles.h"
#include "state/PlayerStats.h"

using namespace platform;

Unlocks* Unlocks::Instance = nullptr;

namespace {

void Show(GameObject* object) {
    if (object) object->SetActive(true);
}

// Without a GameManagear there is no panel count, so the answer is false and the guarded steps
// run.
bool AnyPanelOpen() {
    return GameManagear::Instance && GameManagear::Instance->guiActivated > 0;
}

std::string Translate(const std::string& key) {
    return GameManagear::TranslateText(key);
}

}  // namespace

void Unlocks::Awake() {
    // The panel takes messages from the moment the scene is up, also while the schedule is held.
    Messages::Attach(Messages::Panel::Information, informationPanel, information);
}

void Unlocks::Start() {
    // Instance is null until this point and again after OnDestroy, so callers test it first, as
    // RankBadge::ShowRankGoal does.
    Instance = this;
    LocalDateTime now = engine().clock().LocalNow();
    LennyBoost();
    if (PlayerStats::Instance->actualQuest <= maxQuest) Show(quest);
    // The start's messages wait their turn behind the offline-gain panel.
    if (PlayerStats::Instance->shopProgress[ItemRoles::kPrestigeTipShopItem] >= 400 &&
        PlayerStats::Instance->deletedAccounts <= 0)
        PanelQueue::OpenInTurn([this] { ShowPrestigeTip(); });
    Calendar::CountNewDay(*PlayerStats::Instance, now.day);
    Visitors::ComeAtStart(scene(), engine().random(), *PlayerStats::Instance, cast(), now, maxBird);
    std::string dayMessage = Calendar::MessageKeyOn(now.month, now.day);
    // The key is captured by value because the queue may run the lambda after Start has returned;
    // the translation is looked up only then.
    if (!dayMessage.empty())
        PanelQueue::OpenInTurn([this, dayMessage] { ShowInformation(Translate(dayMessage)); });
    InvokeRepeating([this] { CheckMedalsUnlock(); }, 0, 60);
}

void Unlocks::OnDestroy() {
    Messages::Detach(Messages::Panel::Information, informationPanel);
    // Clears the pointer only if it is still this object, so a successor that has already started
    // keeps its place.
    if (Instance == this) Instance = nullptr;
}

void Unlocks::ShowInformation(const std::string& text) {
    Messages::Show(text);
}

void Unlocks::LennyBoost() {
    PlayerStatsInstance& s = *PlayerStats::Instance;
    if (s.givedLennyBoost) return;
    // Only entries equal to exactly 1 count as collected. The flag set below lives in the record,
    // so the +3 is not added again at a later start.
    auto collected = std::count(s.lennyUnlock.begin(), s.lennyUnlock.end(), 1);
    if (collected < kFacesForLennyBoost) return;
    s.actualAttenionIdleGain += 3.0;
    s.actualAttentionClickGain += 3.0;
    s.givedLennyBoost = true;
}

void Unlocks::ShowPrestigeTip() {
    const std::string tip = prestigeTip ? prestigeTip() : Translate("PrestigeTip");
    // An empty tip opens no panel at all.
    if (!tip.empty()) ShowInformation("  " + tip);
}

Visitors::Cast Unlocks::cast() const {
    return {bird, cosmonaut, donut, onion, orange, satan, skieletion, troll};
}

void Unlocks::CheckMedalsUnlock() {
    // Without a game-services client the game keeps the list itself (the achievements panel shows it).
    Achievements::RecordUnlocks(*PlayerStats::Instance, engine().settings(), engine().clock().LocalNow());
    // Recording above needs no GameManagear, only reporting does. Nothing here remembers what was
    // reported, so a medal that Earned returns again is passed on again at the next check.
    if (!GameManagear::Instance) return;
    for (const MedalRow* row : Achievements::Earned(*PlayerStats::Instance))
        GameManagear::Instance->ReportMedal(row->serviceId, row->statistic, row->secondServiceId);
}

void Unlocks::Update() {
    LocalDateTime now = engine().clock().LocalNow();
    {
        // This block stands before the panel guard, so the controls keep up even while a panel is
        // open.
        const PlayerStatsInstance& s = *PlayerStats::Instance;
        // The quiz asks and checks in Polish: its control goes the moment the game speaks another language.
        if (s.gameLanguage != "pl" && questionButton && questionButton->activeSelf())
            questionButton->SetActive(false);
        if (s.actualRank > 0) Show(risikActions);
        if (s.actualAttenionIdleGain >= 1.0) {
            if (s.dailyRewardDay != now.day) Show(dailyRewardButton);
            if (s.questionAnswerDay != now.day && s.actualQuestion <= maxQuestion && s.gameLanguage == "pl")
                Show(questionButton);
        }
    }
    if (AnyPanelOpen()) return;

    if (calendar.SpecialHourDue(now)) ShowInformation(Translate("SpecialHour"));
    visitors.ComeEachFrame(scene(), cast(), now);
    // Stored in the record for others to multiply with, as the statistics panel does. Behind the
    // guard it keeps its last value while a panel is open: if one is open at 01:00, the factor
    // turns to 2 on the first frame after it closes.
    PlayerStats::Instance->nightClickMultipler = NightRules::ClickMultiplier(now.hour);
    CheckUnlockInformations();
    CheckRankUnlock();
    CheckNightMode();
}

void Unlocks::CheckUnlockInformations() {
    // A small state machine: each step advances actualInformation, and the next waits for a frame
    // with no panel open. From 3 on there is nothing left to introduce.
    switch (PlayerStats::Instance->actualInformation) {
        case 0:
            Show(CreateCharacterPanel);
            RaiseActualInformation();
            break;
        case 1:
            Show(informationPanel);
            // Must come before the greeting is appended, since it assigns the whole label text and
            // would wipe the greeting out.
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
    // The entry is chosen by the number before the increment: at step 1 the label gets
    // "Information1" and the record then holds 2.
    if (information) information->text = Translate("Information" + std::to_string(s.actualInformation));
    ++s.actualInformation;
}

void Unlocks::CheckRankUnlock() {
    if (RankRules::Due(*PlayerStats::Instance)) RaiseRank();
}

void Unlocks::RaiseRank() {
    PlayerStatsInstance& s = *PlayerStats::Instance;
    // Read before Raise, so the step from rank 0 to 1 tells "RankInformation0". The analytics call
    // below comes after it, when the record already holds the new rank.
    ShowInformation(Translate("RankInformation" + std::to_string(s.actualRank)));
    RankRules::Raise(s);
    Vibration::Buzz(engine(), Vibration::kRankUpMilliseconds);
    if (AnalitycsManagear::Instance) AnalitycsManagear::Instance->SendRankAnalitycs();
}

void Unlocks::CheckNightMode() {
    LocalDateTime now = engine().clock().LocalNow();
    if (night.AnnouncementDue(now))
        ShowInformation(NightMode::AnnouncementText(engine().random().Range(0, 13)));
    if (NightRules::NightListDue(now)) Show(nightList);
}

void Unlocks::NightList() {
    // A press while a panel is open pays nothing and leaves the control in place, so the player
    // can press it again later.
    if (AnyPanelOpen()) return;
    std::string user = GameManagear::Instance ? GameManagear::Instance->GenerateRandomName() : "";
    int remark = engine().random().Range(0, 12);
    PlayerStatsInstance& s = *PlayerStats::Instance;
    // Worked out once, so the sum told in the message is the sum credited: a basic 5 attention per
    // second gives 5 * 1200 = 6000.
    double prize = NightRules::NightListPrize(s);
    ShowInformation(NightMode::NightListText(user, remark, prize));
    s.actualAttention += prize;
    if (nightList) nightList->SetActive(false);
}
