/*
 * Turns a shop, study or work index into an event name and passes it to Send, while Instance
 * follows the component started last.
 */
#include "services/AnalitycsManagear.h"

AnalitycsManagear* AnalitycsManagear::Instance = nullptr;

void AnalitycsManagear::Start() {
    Instance = this;
}

void AnalitycsManagear::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void AnalitycsManagear::SendShopAnalitycs(int32_t itemIndex) {
    Send(EventName("Shop", itemIndex));
}

void AnalitycsManagear::SendStudyAnalitycs(int32_t studyIndex) {
    // Index 2 gives "study2", with a small first letter unlike "Shop2" and "Work2".
    Send(EventName("study", studyIndex));
}

void AnalitycsManagear::SendWorkAnalitycs(int32_t workIndex) {
    Send(EventName("Work", workIndex));
}
