/*
 * Sets up the yes/no decisions: a component holds the values, and a panel hands the player's
 * answers back to it. Build creates the component, fills its lists from content, compares those
 * lists with the prize texts of every language, and last connects the panel's text and buttons.
 * The comparison uses the counts just read, so reading has to come first. Faults in the values or
 * texts are recorded as problems in the content reader and do not stop the building here.
 */
#include "scene/DecisionScreen.h"

#include <algorithm>

#include "events/Decisions.h"
#include "scene/ContentChecks.h"
#include "scene/UiFactory.h"
#include "shell/GuiHandle.h"

using namespace platform;

namespace {

// Decisions 0 to maxProgress.
size_t DecisionCount(int32_t maxProgress) {
    // The sum is made in 64 bits, so the largest int32_t cannot overflow. Decision 0 counts too: a
    // maxProgress of 24 gives 25 decisions, while -1 or anything lower gives 0.
    return static_cast<size_t>(std::max<int64_t>(0, int64_t{maxProgress} + 1));
}

void ReadValues(ContentReader& content, Decisions& decisions) {
    auto fields = content.Component("Decisions", "Decisions");
    fields.Read("maxProgress", decisions.maxProgress);
    ContentChecks::AtLeast(content, "Decisions.Decisions.maxProgress", decisions.maxProgress, 0);
    // For a negative maxProgress, reported just above, the count is 0, so no list is also reported
    // as too short.
    const size_t count = DecisionCount(decisions.maxProgress);
    fields.ReadAtLeast("attentionForDecision", decisions.attentionForDecision, count)
        .ReadAtLeast("cashForDecision", decisions.cashForDecision, count)
        .ReadAtLeast("maxNoText", decisions.maxNoText, count)
        .ReadAtLeast("maxYesText", decisions.maxYesText, count);
}

// Each outcome pays the amounts at its position of the answer's two prize lists; a count of 0 or 1 still
// draws outcome 0. Checked in every language, since the lists are texts.
void CheckPrizeTexts(SceneContext& context, const Decisions& decisions) {
    Localization& localization = context.engine.localization();
    const std::string shown = localization.CurrentCode();
    // The shortest of the three sets the bound. A list shorter than the count is already a
    // recorded problem but still gets here, and indexing it up to maxProgress would run past its
    // end.
    const size_t decisionsToCheck = std::min(
        {DecisionCount(decisions.maxProgress), decisions.maxYesText.size(), decisions.maxNoText.size()});
    for (const std::string& code : localization.Languages()) {
        // Has and Get take no language argument, so each table is made the current one before its
        // keys are looked up. The language that was current before is put back after the loop.
        localization.SetLanguage(code);
        for (size_t n = 0; n < decisionsToCheck; ++n) {
            for (const char* answer : {"Yes", "No"}) {
                const bool yes = answer[0] == 'Y';
                const int32_t outcomes =
                    std::max<int32_t>(1, yes ? decisions.maxYesText[n] : decisions.maxNoText[n]);
                const std::string where = std::string("Decisions.Decisions.") +
                                          (yes ? "maxYesText[" : "maxNoText[") + std::to_string(n) + "]";
                for (const char* prize : {"PrizeAttention", "PrizeCash"}) {
                    // With maxYesText[3] at 2, the keys are Decision3YesPrizeAttention and
                    // Decision3YesPrizeCash, and each must hold 2 amounts or more; extra ones are
                    // accepted. The tests below form one chain, so a key adds at most one problem
                    // per language, and amounts is counted only after it parsed.
                    const std::string key = "Decision" + std::to_string(n) + answer + prize;
                    const std::string table = "locale/" + code + ".json";
                    std::vector<double> amounts;
                    if (!localization.Has(key))
                        context.content.AddProblem(where, table + " lacks " + key);
                    else if (!Decisions::ParseAmounts(localization.Get(key), amounts))
                        context.content.AddProblem(
                            where, table + " " + key + " holds an entry that is not an amount");
                    else if (amounts.size() < static_cast<size_t>(outcomes))
                        context.content.AddProblem(where, std::to_string(outcomes) + " outcomes, but " +
                                                              table + " " + key + " holds " +
                                                              std::to_string(amounts.size()) + " amounts");
                }
            }
        }
    }
    localization.SetLanguage(shown);
}

void BuildPanel(SceneContext& context, Decisions& decisions) {
    GameObject& panel = UiFactory::Panel(context.canvas, "DecisionPanel", {1240, 620}, "UI_DecisionTitle");
    // Closing an unanswered decision would only bring it back in the next frame.
    panel.Find("DecisionPanelClose")->SetActive(false);
    panel.GetComponent<GuiHandle>()->backButtonDisable = false;
    // The icon at the title's left; the question between the title and the answers.
    UiFactory::Picture(panel, "DecisionIcon", {-540, 240}, {110, 110}, "iconDecision");
    decisions.decision = &UiFactory::BodyText(panel, "DecisionText", {0, 35}, {1120, 260}, 44);
    decisions.decisionPanel = &panel;

    Button& yes =
        UiFactory::TextButton(panel, "DecisionYes", {-250, -220}, {400, 120}, "UI_Yes", "buttonGreen", 48);
    UiFactory::Picture(yes.gameObject(), "DecisionYesIcon", {-140, 0}, {76, 76}, "iconYes");
    // The answer is passed as the same word that stands in the prize keys. The handler holds a
    // reference, so the component must live as long as the button can be pressed.
    yes.AddListener([&decisions] { decisions.TakeDecision("Yes"); });
    Button& no =
        UiFactory::TextButton(panel, "DecisionNo", {250, -220}, {400, 120}, "UI_No", "buttonRed", 48);
    UiFactory::Picture(no.gameObject(), "DecisionNoIcon", {-140, 0}, {76, 76}, "iconNo");
    no.AddListener([&decisions] { decisions.TakeDecision("No"); });
    UiFactory::HoldBackOnOpen(panel, {&yes, &no});
    context.objects["DecisionPanel"] = &panel;
}

}  // namespace

void DecisionScreen::Build(SceneContext& context) {
    GameObject& holder = context.game.AddChild("Decisions");
    auto& decisions = holder.AddComponent<Decisions>();
    context.objects["Decisions"] = &holder;
    ReadValues(context.content, decisions);
    CheckPrizeTexts(context, decisions);
    BuildPanel(context, decisions);
}
