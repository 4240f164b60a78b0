#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "app/TextFit.h"
#include "app/TextRenderer.h"
#include "frontend/TextLayout.h"
#include "platform/Button.h"
#include "platform/InputField.h"
#include "platform/Localization.h"
#include "platform/ScrollRect.h"
#include "platform/Slider.h"
#include "platform/Text.h"
#include "platform/Toggle.h"
#include "progression/HiddenTreasure.h"
#include "scene/SavedSceneFixture.h"
#include "scene/UiFactory.h"
#include "shell/LocalizedText.h"
#include "state/TextSaveManagear.h"

namespace app {
namespace {

using platform::GameObject;
using platform::Vec2;

// A panel as a phone held sideways shows it: the smallest part of the canvas a screen shows, the HUD
// across its top. Each panel must be whole in the room under the HUD, every text it can show drawn at
// a readable size with the real fonts in both languages, its body texts (messages, descriptions) at
// body size, each inside its box, and every control big enough for a fingertip.
struct PanelCase {
    const char* panel;
    std::vector<std::string> bodyTexts;  // their names, or patterns of names (a row's "StudyDesc\\d+")
    // The controls that open the panel, pressed in turn, so that it shows what it fills in as it opens
    // (the figures, the rows' prices and levels); a panel without them is measured as built.
    std::vector<std::string> openers = {};
};

const PanelCase kPanels[] = {
    {"SettingsPanel", {}},
    {"TextSavePanel", {"TextSavePanelHint"}},
    {"TextLoadPanel", {"TextLoadPanelHint"}},
    {"ImportConfirmPanel", {"ImportConfirmText"}},
    {"CreateCharacterPanel", {"CharacterWelcome", "CharacterChoose", "CharacterMessage"}},
    {"PrizePanel", {"PrizeText"}},
    {"DecisionPanel", {"DecisionText"}},
    {"InformationPanel", {"InformationPanelText"}},
    {"GainInformationPanel", {"GainInformationPanelText"}},
    {"IdleGainPanel", {"IdleGainPanelText"}},
    {"ConfirmPanel", {"ConfirmPanelText"}},
    {"QuestPanel", {"QuestText"}},
    {"QuizPanel", {"QuizQuestion"}},
    {"RatingPanel", {"RatingText"}},
    {"RisikActionsPanel", {"RiskyActionsPanelHint"}},
    {"RisikPanel", {"RiskyDescription", "RiskyStake"}},
    {"AdErrorPanel", {"AdErrorText"}},
    {"ShopPanel", {"ShopItem\\d+Name", "ShopItem\\d+Price"}, {"ShopButton"}},
    {"ShopBuyPanel", {"ShopBuyDescription", "ShopBuyInformations"}, {"ShopButton", "ShopItem3Open"}},
    {"StudyPanel", {"StudyPanelHint", "StudyName\\d+", "StudyDesc\\d+", "StudyPrice\\d+"}, {"StudyButton"}},
    {"WorkPanel", {"WorkPanelHint", "WorkName\\d+", "WorkProgress\\d+"}, {"WorkButton"}},
    {"StatisticsPanel", {"StatisticsRow\\dCaption", "StatisticsLifetime\\dCaption", "StatisticsLifetimeJoke"},
     {"StatisticsButton"}},
    {"FacesPanel", {"FacesPanelHint"}, {"StatisticsButton", "StatisticsShowFaces"}},
    {"AchievementsPanel", {"Achievement\\w+Name", "Achievement\\w+Condition"}, {"AchievementsMainButton"}},
    {"PrestigePanel", {"PrestigeInformation", "PrestigeWorkRequirement", "PrestigeShopRequirement"},
     {"PrestigeButton"}},
};

// The texts the game writes into a label that has no key of its own, by the keys they come from: the
// messages (news of studies, shifts, decisions, ranks, the night, the faces, treasures), a decision, a
// quest, a question, a risky action, the daily prize, the rating prompt.
struct Shows {
    const char* label;
    const char* keys;
};

const Shows kShown[] = {
    {"InformationPanelText",
     "(\\d+StudyInformation\\d+|\\d+WorkStory\\d+|Decision\\d+(Yes|No)\\d+|Information\\d+|"
     "RankInformation\\d+|"
     "NightModeEvent\\d+|LennyInformation\\d+|\\d+HiddenTreasure\\d+|UI_RepeatLocked)"},
    {"GainInformationPanelText", "(\\d+StudyInformation\\d+|ClickJoke\\d+|BirdJoke\\d+)"},
    {"DecisionText", "Decision\\d+"},
    {"QuestText", "Questinformation\\d+"},
    {"QuizQuestion", "Question\\d+"},
    {"RiskyDescription", "RisikAction\\d+"},
    {"PrizeText", "WinnedPrize\\d+"},
    {"RatingText", "RateGame"},
    {"ConfirmPanelText", "UI_ClickBotConfirm"},
    {"CharacterMessage", "(NormalCity|ZovozeJoke|DeleteAccount)"},
    {"ShopBuyDescription", "ShopItem\\d+"},
    {"PrestigeInformation", "Prestige(Shop|Work)?Information"},
    {"PrestigeShopRequirement", "UI_Prestige(AllDone|NeedItems)"},
};

std::vector<std::string> ShownTexts(const platform::Localization& texts, const std::string& language,
                                    const platform::Text& label) {
    const GameObject& object = label.gameObject();
    std::vector<std::string> shown;
    if (const auto* localized = object.GetComponent<LocalizedText>(); localized && !localized->key.empty())
        shown.push_back(localized->prefix + texts.Get(localized->key) + localized->suffix);
    else if (!label.text.empty())
        shown.push_back(label.text);
    for (const Shows& s : kShown) {
        if (object.name != s.label) continue;
        const std::regex keys(s.keys);
        for (const std::string& key : texts.Keys(language))
            if (std::regex_match(key, keys)) shown.push_back(texts.Get(key));
    }
    return shown;
}

// The panel's rectangle at rest (its opening animation done), from the canvas's centre.
struct Box {
    float left, right, bottom, top;
};

Box BoxOf(const GameObject& object, Vec2 offset = {0, 0}) {
    const Vec2 centre{object.transform.position.x + offset.x, object.transform.position.y + offset.y};
    const Vec2 size = object.transform.size;
    return {centre.x - size.x / 2, centre.x + size.x / 2, centre.y - size.y / 2, centre.y + size.y / 2};
}

bool IsControl(const GameObject& o) {
    return o.GetComponent<platform::Button>() || o.GetComponent<platform::Toggle>() ||
           o.GetComponent<platform::Slider>() || o.GetComponent<platform::InputField>();
}

// Every object under root with its centre from the panel's centre; what a scrolling list holds is
// walked with the list's place (its rows move).
void Walk(const GameObject& root, Vec2 at, bool inList,
          const std::function<void(const GameObject&, Vec2, bool)>& visit) {
    for (const auto& child : root.children()) {
        const Vec2 centre{at.x + child->transform.position.x, at.y + child->transform.position.y};
        visit(*child, centre, inList);
        Walk(*child, centre, inList || root.GetComponent<platform::ScrollRect>(), visit);
    }
}

class PanelLayoutTest : public SavedSceneFixture {};

TEST_F(PanelLayoutTest, EveryPanelFitsAPhoneWithReadableTextsAndFingerSizedControls) {
    // Eight hours away: the offline gain's message is written as a returning player reads it.
    save.lastTime = 1767272400 - 8 * 3600;
    save.savedCheatTime = save.lastTime;
    save.actualAttenionIdleGain = 4158.5;
    save.actualCashIdleGain = 0.23;
    // The longest rank name and amounts of many digits, for the comparison before an import.
    save.actualRank = 5;
    save.actualAttention = 123456789012.0;
    save.actualCash = 98765432.1;
    // A far-progressed game: every face collected, shop levels of three digits, long prices.
    save.lennyUnlock.fill(1);
    save.shopProgress.fill(99);
    save.deletedAccounts = 3;
    Start();
    FontSet fonts;
    ASSERT_TRUE(fonts.Ok()) << fonts.Error();
    FontMeasurer measurer(fonts);
    platform::Localization& texts = driver->engine().localization();
    ASSERT_NE(driver->scene().Find("IdleGainPanelText")->GetComponent<platform::Text>()->text, "")
        << "the time away wrote no message to measure";

    const float viewTop = UiFactory::kSmallestView.y / 2 - UiFactory::kHudHeight;
    const Box room{-UiFactory::kSmallestView.x / 2, UiFactory::kSmallestView.x / 2,
                   -UiFactory::kSmallestView.y / 2, viewTop};
    auto* textSave = driver->scene().FindComponents<TextSaveManagear>().front();
    for (const std::string language : {"en", "pl"}) {
        ASSERT_TRUE(texts.SetLanguage(language));
        // The question before an import, comparing this game with a pasted one (the same).
        textSave->SaveText();
        textSave->Gameloaded(textSave->lastText());
        ASSERT_NE(driver->scene().Find("ImportConfirmText")->GetComponent<platform::Text>()->text, "");
        textSave->CancelImport();
        for (const PanelCase& c : kPanels) {
            SCOPED_TRACE(c.panel);
            if (!c.openers.empty()) CloseMessages();
            for (const std::string& opener : c.openers) {
                ASSERT_TRUE(driver->Click(opener)) << opener;
                driver->RunFrames(2);
            }
            GameObject* panel = driver->scene().Find(c.panel);
            ASSERT_NE(panel, nullptr);
            const Box box = BoxOf(*panel);
            EXPECT_LE(panel->transform.size.x, UiFactory::kPanelMaxSize.x);
            EXPECT_LE(panel->transform.size.y, UiFactory::kPanelMaxSize.y);
            EXPECT_TRUE(box.left >= room.left && box.right <= room.right && box.bottom >= room.bottom &&
                        box.top <= room.top)
                << "the panel spans " << box.left << ".." << box.right << " x " << box.bottom << ".."
                << box.top << ", the room under the HUD " << room.left << ".." << room.right << " x "
                << room.bottom << ".." << room.top;
            const Vec2 half{panel->transform.size.x / 2, panel->transform.size.y / 2};
            Walk(*panel, {0, 0}, false, [&](const GameObject& o, Vec2 centre, bool inList) {
                const Vec2 size = o.transform.size;
                const bool placeOfItsOwn = o.name == std::string(c.panel) + "NoticePlace";
                // Inside the panel (a list's rows across it only: they scroll up and down).
                if (!placeOfItsOwn && (IsControl(o) || o.GetComponent<platform::Text>())) {
                    EXPECT_LE(std::abs(centre.x) + size.x / 2, half.x + 0.5f)
                        << o.name << " juts out at a side";
                    if (!inList) {
                        EXPECT_LE(std::abs(centre.y) + size.y / 2, half.y + 0.5f)
                            << o.name << " juts out above or below";
                    }
                }
                // A hidden treasure is as small as the content makes it: finding it is the game.
                const bool sizedElsewhere = o.GetComponent<HiddenTreasure>() != nullptr;
                if (IsControl(o) && !sizedElsewhere && language == "en") {
                    EXPECT_GE(std::min(size.x, size.y), UiFactory::kTargetSize)
                        << o.name << " is " << size.x << "x" << size.y;
                }
                const auto* label = o.GetComponent<platform::Text>();
                if (!label) return;
                const bool body = std::any_of(c.bodyTexts.begin(), c.bodyTexts.end(), [&](const std::string& name) {
                    return std::regex_match(o.name, std::regex(name));
                });
                for (const std::string& shown : ShownTexts(texts, language, *label)) {
                    const TextFit fit = FitOf(measurer, shown, *label);
                    const std::string what = language + ": " + o.name + " (" + shown.substr(0, 60) + ")";
                    EXPECT_GE(fit.smallest, UiFactory::kSmallestText) << what;
                    if (body) {
                        EXPECT_GE(fit.fontSize, UiFactory::kBodyText) << what;
                    }
                    EXPECT_TRUE(fit.fits) << what << " needs " << fit.width << "x" << fit.height << " at "
                                          << fit.fontSize << " in " << size.x << "x" << size.y;
                }
            });
        }
    }
}

}  // namespace
}  // namespace app
