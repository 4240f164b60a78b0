#include "shell/LocalizedText.h"

#include "platform/Engine.h"
#include "shell/GameManagear.h"

void LocalizedText::Update() {
    if (engine().localization().CurrentCode() != shownLanguage_) Refresh();
}

void LocalizedText::Refresh() {
    if (!label) label = gameObject().GetComponent<platform::Text>();
    shownLanguage_ = engine().localization().CurrentCode();
    if (label) label->text = prefix + GameManagear::TranslateText(key) + suffix;
}
