#include "shell/LocalizedText.h"

#include "platform/Engine.h"
#include "shell/GameManagear.h"

void LocalizedText::Update() {
    if (engine().localization().revision() != shownTexts_) Refresh();
}

void LocalizedText::Refresh() {
    shownTexts_ = engine().localization().revision();
    std::string text = prefix + GameManagear::TranslateText(key) + suffix;
    if (field) {
        field->placeholder = text;
        return;
    }
    if (!label) label = gameObject().GetComponent<platform::Text>();
    if (label) label->text = text;
}
