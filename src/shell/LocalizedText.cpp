#include "shell/LocalizedText.h"

#include "platform/Engine.h"
#include "shell/GameManagear.h"

void LocalizedText::Update() {
    if (engine().localization().CurrentCode() != shownLanguage_) Refresh();
}

void LocalizedText::Refresh() {
    shownLanguage_ = engine().localization().CurrentCode();
    std::string text = prefix + GameManagear::TranslateText(key) + suffix;
    if (field) {
        field->placeholder = text;
        return;
    }
    if (!label) label = gameObject().GetComponent<platform::Text>();
    if (label) label->text = text;
}
