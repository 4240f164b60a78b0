/*
 * Puts a line of text on a plate and hides the plate once real time reaches a deadline, which each
 * new notice sets afresh.
 */
#include "shell/ShortNotice.h"

#include "platform/Engine.h"

using namespace platform;

ShortNotice* ShortNotice::Instance = nullptr;

void ShortNotice::Awake() {
    Instance = this;
    if (plate) plate->SetActive(false);
}

void ShortNotice::OnDestroy() {
    // A newer notice may have put itself in Instance since; its pointer must outlive this one.
    if (Instance == this) Instance = nullptr;
}

void ShortNotice::Update() {
    if (plate && plate->activeSelf() && engine().time().unscaledTime >= hideAt_) plate->SetActive(false);
}

void ShortNotice::Show(const std::string& text) {
    if (label) label->text = text;
    if (plate) plate->SetActive(true);
    hideAt_ = engine().time().unscaledTime + showSeconds;
}

void ShortNotice::Post(const std::string& text) {
    if (Instance) Instance->Show(text);
}
