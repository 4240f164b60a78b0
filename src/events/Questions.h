#pragma once

#include <string>
#include <vector>

#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/InputField.h"
#include "platform/Text.h"

// The daily quiz, on the quiz panel (which Unlocks' quiz control opens once a day in Polish). Question n
// is the record's actualQuestion; its texts are "Question{n}" and "AnswerQuestion{n}", the accepted
// answers separated by "," (written in lower case; the first is the one that buying fills in).
//
// The player types an answer: the typed text, lower-cased and otherwise as typed, must equal one of the
// accepted answers exactly. A right answer pays 2400 + 7200 × cash per second in cash and
// attention per second × 5000 × the idle booster in attention, stamps today's day of the month, tells
// the prize in the information panel, moves to the next question and hides the quiz control until
// another day. A wrong answer only plays its sound and may be corrected. Buying the answer costs
// 2000 + 6000 × cash per second (fixed when the panel opens) and fills it in; the bought answer is
// filled in again whenever the panel reopens, until it is confirmed.
class Questions : public platform::Component {
  public:
    platform::InputField* answer = nullptr;
    // The buy-answer control; the first text label inside it shows the price.
    platform::GameObject* buyAnswer = nullptr;
    platform::Button* confirmAnswer = nullptr;
    double givedAttention = 0;  // paid for the last right answer
    double givedCash = 0;
    std::string goodAnswer;  // sound clips
    platform::Text* question = nullptr;
    std::string wrongAnswer;

    // The panel opens: the question, its answers, the buy price, and a bought answer filled in.
    void OnEnable() override;
    // Confirm works with a typed answer; buying while affordable and not yet bought.
    void Update() override;
    // For confirmAnswer.
    void AnswerQuestion();
    // For the buy-answer control.
    void BuyAnswer();

    double buyPrice() const { return answerPrice; }
    const std::vector<std::string>& acceptedAnswers() const { return answers; }

  private:
    void PlaySound(const std::string& clip);

    platform::Button* answerBuy = nullptr;
    double answerPrice = 0;
    std::vector<std::string> answers;
};
