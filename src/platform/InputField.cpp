/*
 * Edits a line of UTF-8 text by whole code points: typing and deleting each build a new string for
 * SetText, which cuts it to the limit and calls the value listeners only if the stored text
 * changes.
 */
#include "platform/InputField.h"

namespace platform {

namespace {

bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// Cuts UTF-8 text to at most limit code points, never inside a character.
std::string CutToLimit(const std::string& text, int limit) {
    if (limit <= 0) return text;
    int count = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (!IsContinuation(static_cast<unsigned char>(text[i]))) {
            if (count == limit) return text.substr(0, i);
            ++count;
        }
    }
    return text;
}

}  // namespace

void InputField::SetText(const std::string& text) {
    std::string cut = CutToLimit(text, characterLimit);
    if (cut == text_) return;
    text_ = cut;
    // Calls a copy of the list, so a listener may add or remove listeners while it runs.
    auto listeners = onValueChanged;
    for (auto& listener : listeners) listener(text_);
}

void InputField::Type(const std::string& typed) {
    if (!interactable) return;
    SetText(text_ + typed);
}

void InputField::Backspace() {
    if (!interactable || text_.empty()) return;
    // Walks back to the character's lead byte: "aé" has 3 bytes, so end goes from 2 to 1 and "a"
    // remains.
    size_t end = text_.size() - 1;
    while (end > 0 && IsContinuation(static_cast<unsigned char>(text_[end]))) --end;
    SetText(text_.substr(0, end));
}

void InputField::EndEdit() {
    focused = false;
    auto listeners = onEndEdit;
    for (auto& listener : listeners) listener(text_);
}

}  // namespace platform
