#include "economy/IdleGain.h"

IdleGain* IdleGain::Instance = nullptr;

void IdleGain::Awake() {
    Instance = this;
}

void IdleGain::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void IdleGain::GenerateIdle() {}
