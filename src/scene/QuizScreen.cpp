/*
 * Sets up the daily quiz panel and hands its widgets to the Questions component that lives on the
 * panel. Build makes the panel and the component first, reads the two sounds from content, then
 * lets BuildPanel store each widget's address in the component. The buttons only forward to
 * Questions, and their handlers hold references to it, so it has to live as long as they do.
 */
#include "scene/QuizScreen.h"

#include "events/Questions.h"
#include "scene/UiFactory.h"

using namespace platform;

namespace {

constexpr int kAnswerCharacterLimit = 60;

void BuildPanel(GameObject& panel, Questions& questions) {
    questions.question = &UiFactory::BodyText(panel, "QuizQuestion", {0, 110}, {1200, 160}, 44);
    questions.answer = &UiFactory::Field(panel, "QuizAnswer", {0, -15}, {900, 100}, "UI_AnswerPlaceholder",
                                         kAnswerCharacterLimit);

    Button& confirm = UiFactory::TextButton(panel, "QuizConfirm", {-260, -140}, {440, 120},
                                            "UI_ConfirmAnswer", "buttonGreen");
    confirm.AddListener([&questions] { questions.AnswerQuestion(); });
    questions.confirmAnswer = &confirm;

    // The price is the first label inside the control: the quiz writes it there when the panel opens.
    Button& buy = UiFactory::TextButton(panel, "QuizBuy", {260, -140}, {440, 120}, "", "buttonBlue");
    GameObject& buyObject = buy.gameObject();
    // Has to be made before the caption: the price is found by its position among the labels, so
    // swapping the two would write it over the caption.
    UiFactory::Label(buyObject, "QuizBuyPrice", {0, -22}, {400, 60}, 40, "", TextAnchor::MiddleCenter,
                     UiFactory::Light())
        .bold = true;
    UiFactory::Label(buyObject, "QuizBuyCaption", {0, 30}, {400, 44}, 28, "UI_BuyAnswer",
                     TextAnchor::MiddleCenter, UiFactory::Light());
    buy.AddListener([&questions] { questions.BuyAnswer(); });
    questions.buyAnswer = &buyObject;

    UiFactory::Label(panel, "QuizHint", {0, -246}, {1200, 68}, 28, "UI_HelpTextQuiz");
}

}  // namespace

void QuizScreen::Build(SceneContext& context) {
    GameObject& panel =
        UiFactory::Panel(context.canvas, "QuizPanel", UiFactory::kPanelMaxSize, "UI_QuizTitle");
    auto& questions = panel.AddComponent<Questions>();
    context.content.Component("QuizPanel", "Questions")
        .Read("goodAnswer", questions.goodAnswer)
        .Read("wrongAnswer", questions.wrongAnswer);
    BuildPanel(panel, questions);
    context.objects["QuizPanel"] = &panel;

    // Find gives nullptr when QuestionButton is not registered yet, so its builder has to run
    // before this one for the quiz to be reachable.
    UiFactory::Rebind(context.Find("QuestionButton"), [&panel] { panel.SetActive(true); });
}
