#pragma once

#include "scene/SceneContext.h"

// The daily quiz panel "QuizPanel" with the Questions component: the question, the answer field
// ("QuizAnswer"), the confirm button ("QuizConfirm") and the buy-answer button ("QuizBuy", its first label
// the price, then its caption), and the quiz's help line. The quiz control that Unlocks reveals
// ("QuestionButton", from the progression screen) opens it.
// Values: object "QuizPanel", component "Questions" (goodAnswer, wrongAnswer: sound clips).
// Registers "QuizPanel".
class QuizScreen {
  public:
    static void Build(SceneContext& context);
};
