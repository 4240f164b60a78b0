/*
 * Runs one quiz question from display to payout against the shared player record. OnEnable loads
 * the accepted answers and fixes the price that Update and BuyAnswer compare with the cash held,
 * so it has to run before them. AnswerQuestion checks the typed text against the same list, pays,
 * and then advances the question number that the next OnEnable reads.
 */
#include "events/Questions.h"

#include <algorithm>

#include "character/TextCase.h"
#include "platform/Engine.h"
#include "platform/Strings.h"
#include "progression/Unlocks.h"
#include "services/AnalitycsManagear.h"
#include "shell/AmountLine.h"
#include "shell/GameManagear.h"
#include "shell/Messages.h"
#include "state/PlayerStats.h"

using namespace platform;

void Questions::OnEnable() {
    const PlayerStatsInstance& s = *PlayerStats::Instance;
    const std::string n = std::to_string(s.actualQuestion);
    answers = platform::Split(GameManagear::TranslateText("AnswerQuestion" + n), ',');
    answerBuy = buyAnswer ? buyAnswer->GetComponent<Button>() : nullptr;
    if (question) question->text = GameManagear::TranslateText("Question" + n);
    // With an idle cash gain of 2 the price is 2000 + 12000 = 14000.
    answerPrice = 2000 + s.actualCashIdleGain * 6000;
    if (Text* price = buyAnswer ? buyAnswer->GetComponentInChildren<Text>() : nullptr)
        price->text = GameManagear::FormatNumber(answerPrice, false);
    if (s.boughtAnswer && answer) answer->SetText(answers[0]);
}

void Questions::Update() {
    const PlayerStatsInstance& s = *PlayerStats::Instance;
    if (confirmAnswer) confirmAnswer->interactable = answer && !answer->text().empty();
    if (answerBuy) answerBuy->interactable = answerPrice <= s.actualCash && !s.boughtAnswer;
}

void Questions::BuyAnswer() {
    PlayerStatsInstance& s = *PlayerStats::Instance;
    // The control's state is a frame old: two presses in one frame must not pay twice or go into debt.
    if (s.boughtAnswer || answerPrice > s.actualCash) return;
    s.actualCash -= answerPrice;
    s.boughtAnswer = true;
    if (answer) answer->SetText(answers[0]);
}

void Questions::AnswerQuestion() {
    if (!answer) return;
    // Only the typed side is lowered, so an accepted answer written with a capital letter could
    // not be matched.
    const std::string typed = TextCase::ToLower(answer->text());
    if (std::find(answers.begin(), answers.end(), typed) == answers.end()) {
        PlaySound(wrongAnswer);
        return;
    }

    PlayerStatsInstance& s = *PlayerStats::Instance;
    // An idle cash gain of 2 pays 2400 + 14400 = 16800, which is 1.2 times the buy price at the
    // same gain.
    givedCash = 2400 + s.actualCashIdleGain * 7200;
    givedAttention = s.actualAttenionIdleGain * 5000 * static_cast<double>(s.idleAttentionBooster);
    PlaySound(goodAnswer);
    s.questionAnswerDay = engine().clock().LocalNow().day;
    s.actualCash += givedCash;
    s.actualAttention += givedAttention;
    answer->SetText("");
    gameObject().SetActive(false);

    Messages::Show(GameManagear::TranslateText("PrizeAnswer") +
                   AmountLine::Below({AmountLine::Of(givedAttention, true, "Attention"),
                                      AmountLine::Of(givedCash, false, "Cash")}));

    ++s.actualQuestion;
    if (AnalitycsManagear::Instance) AnalitycsManagear::Instance->SendQuestionAnalitycs();
    // The purchase belongs to the question just answered; left set, it would fill in the next
    // question's answer for free when the panel opens.
    s.boughtAnswer = false;
    if (Unlocks::Instance && Unlocks::Instance->questionButton)
        Unlocks::Instance->questionButton->SetActive(false);
}

void Questions::PlaySound(const std::string& clip) {
    if (!clip.empty())
        engine().PlayClipAtPoint(clip, gameObject().WorldPosition(), PlayerStats::Instance->sfxVolume);
}
