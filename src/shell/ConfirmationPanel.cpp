/*
 * Holds one action between a question and its answer: Ask stores it, Confirm runs it and Cancel
 * drops it. AskOrRun is the entry for callers that don't know whether the scene has a panel.
 */
#include "shell/ConfirmationPanel.h"

ConfirmationPanel* ConfirmationPanel::Instance = nullptr;

void ConfirmationPanel::Awake() {
    Instance = this;
}

void ConfirmationPanel::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void ConfirmationPanel::Ask(const std::string& text, std::function<void()> onConfirm) {
    // A second question before an answer replaces the first action, which then never runs.
    pending_ = std::move(onConfirm);
    if (question) question->text = text;
    if (panel) panel->SetActive(true);
}

void ConfirmationPanel::Confirm() {
    // Taken first: the action may ask again, and a second press must not run it twice.
    std::function<void()> action = std::move(pending_);
    // A moved-from std::function has no specified content, so it is emptied explicitly.
    pending_ = nullptr;
    // Closed before the action runs; otherwise a new question asked by the action would be hidden
    // again.
    if (panel) panel->SetActive(false);
    if (action) action();
}

void ConfirmationPanel::Cancel() {
    pending_ = nullptr;
    if (panel) panel->SetActive(false);
}

void ConfirmationPanel::AskOrRun(const std::string& text, std::function<void()> onConfirm) {
    if (Instance && Instance->panel) {
        Instance->Ask(text, std::move(onConfirm));
    } else if (onConfirm) {
        onConfirm();
    }
}
