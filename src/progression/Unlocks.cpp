#include "progression/Unlocks.h"

Unlocks* Unlocks::Instance = nullptr;

void Unlocks::Start() {
    Instance = this;
}

void Unlocks::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}
