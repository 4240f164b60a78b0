/*
 * Compares the text revision and, with an amount, the notation in each frame with those last
 * shown, and rebuilds the text when one differs.
 */
#include "shell/LocalizedText.h"

#include "platform/Engine.h"
#include "shell/GameManagear.h"

namespace {

NumberNotation CurrentNotation() {
    return GameManagear::Instance ? GameManagear::Instance->numberNotation : NumberNotation::Suffixes;
}

}  // namespace

void LocalizedText::Update() {
    if (engine().localization().revision() != shownTexts_ || (amount && CurrentNotation() != shownNotation_))
        Refresh();
}

void LocalizedText::Refresh() {
    // Recorded even when there is no field or label to write to; otherwise Update would call
    // Refresh in every frame.
    shownTexts_ = engine().localization().revision();
    shownNotation_ = CurrentNotation();
    std::string text = prefix + GameManagear::TranslateText(key) + suffix;
    if (amount) text += GameManagear::FormatNumber(*amount, !amountIsCash);
    if (field) {
        field->placeholder = text;
        return;
    }
    // Looked up once and kept; while none is found, each Refresh tries again.
    if (!label) label = gameObject().GetComponent<platform::Text>();
    if (label) label->text = text;
}
