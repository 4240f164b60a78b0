/*
 * Ages a label by unscaled frame time and derives its height, scale and opacity from that; Restart
 * resets both clocks but not the position.
 */
#include "shell/FloatingText.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Text.h"

using namespace platform;

void FloatingText::Update() {
    const auto step = static_cast<float>(engine().time().unscaledDeltaTime);
    age_ += step;
    sincePop_ += step;
    transform().position.y += riseSpeed * step;
    // The factor falls linearly to 1: with the defaults, 0.075 seconds after a restart it is 1 +
    // 0.25 * 0.5 = 1.125. The floor of 0.01 prevents a division by zero.
    const float pop =
        1 + (popScale - 1) * std::clamp(1 - sincePop_ / std::max(0.01f, popSeconds), 0.0f, 1.0f);
    transform().localScale = {pop, pop, 1};
    // Full strength for the first half, then fading out.
    const float left = std::clamp(2 * (1 - age_ / std::max(0.01f, lifetime)), 0.0f, 1.0f);
    if (auto* text = gameObject().GetComponent<Text>()) text->SetAlpha(left);
    if (age_ >= lifetime) scene().Destroy(gameObject());
}

void FloatingText::Restart() {
    age_ = 0;
    sincePop_ = 0;
    transform().localScale = {popScale, popScale, 1};
    if (auto* text = gameObject().GetComponent<Text>()) text->SetAlpha(1);
}
