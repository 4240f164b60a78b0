#include "economy/ShopItem.h"

#include <string>

#include "economy/ShopManagear.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "shell/GameManagear.h"
#include "shell/Messages.h"
#include "state/PlayerStats.h"

namespace {

// How an open button the player cannot afford is drawn.
constexpr float kUnaffordableShade = 0.6f, kUnaffordableAlpha = 0.55f;

bool ValidIndex(int32_t index) {
    return index >= 0 && index < 25;
}

void SetText(platform::Text* label, const std::string& text) {
    if (label && label->text != text) label->text = text;
}

// One line of the item details: "+ amount unit" and its ending.
std::string DetailLine(const std::string& amount, const char* unitKey, const char* ending) {
    return "+ <color='orange'>" + amount + "</color> " + GameManagear::TranslateText(unitKey) + ending;
}

}  // namespace

void ShopItem::OpenBuyPanel() {
    if (!ShopManagear::Instance) return;
    ShopManagear::Instance->ShowItem(
        {itemIndex, BuyCost, maxLevel, givedAttentionClickGain, givedAttentionIdleGain, givedCashIdleGain});
}

void ShopItem::OpenGainInformationPanel() {
    if (!ShopManagear::Instance || !PlayerStats::Instance || !ValidIndex(itemIndex)) return;
    const PlayerStatsInstance& s = *PlayerStats::Instance;
    float multiplier = s.shopProgressMultipler[itemIndex] + 1.0f;
    double a = multiplier;
    double b = s.shopProgress[itemIndex];
    std::string text = DetailLine(GameManagear::FormatNumber(givedAttentionIdleGain * a * b, true),
                                  "IdleAttentionGain", " \n");
    text += DetailLine(GameManagear::FormatNumber(givedAttentionClickGain * a * b, true),
                       "ClickAttentionGain", " \n");
    text += DetailLine(GameManagear::FormatNumber(givedCashIdleGain * b, false), "IdleCashGain", "\n ");
    text += ShopManagear::LevelOfMaxText(s.shopProgress[itemIndex], ShopManagear::MaxLevelInForce(maxLevel));
    Messages::Show(text, Messages::Panel::GainInformation);
}

void ShopItem::Update() {
    if (!PlayerStats::Instance || !ValidIndex(itemIndex)) return;
    int64_t level = PlayerStats::Instance->shopProgress[itemIndex];
    int64_t maxLevelInForce = ShopManagear::MaxLevelInForce(maxLevel);
    bool belowMax = level < maxLevelInForce;
    if (open) open->interactable = belowMax;
    if (openLook) {
        // Below the maximum but not affordable: drawn as dim as a disabled control, yet it still opens
        // the panel, whose preview shows what the level would bring.
        const bool affordable =
            ShopManagear::Instance &&
            ShopManagear::Instance->LevelPrice(BuyCost, level) <= PlayerStats::Instance->actualAttention;
        const bool bright = !belowMax || affordable;
        const float shade = bright ? 1.0f : kUnaffordableShade;
        openLook->color = {shade, shade, shade, bright ? 1.0f : kUnaffordableAlpha};
    }
    SetText(buttonInformation, belowMax ? GameManagear::TranslateText("Open") : std::string("MAX"));
    if (levelInformation || priceInformation) UpdateRowLabels(level, maxLevelInForce);
}

void ShopItem::UpdateRowLabels(int64_t level, int64_t maxLevelInForce) {
    if (level != shownLevel_ || maxLevelInForce != shownMaxLevel_) {
        shownLevel_ = level;
        shownMaxLevel_ = maxLevelInForce;
        SetText(levelInformation, ShopManagear::LevelOfMaxText(level, maxLevelInForce));
    }
    if (!priceInformation || !ShopManagear::Instance) return;
    double price = level < maxLevelInForce ? ShopManagear::Instance->LevelPrice(BuyCost, level) : 0;
    // The price is worded in the language and the number notation, so either change rewrites it too.
    const uint64_t texts = engine().localization().revision();
    if (price == shownPrice_ && texts == shownTexts_) return;
    shownPrice_ = price;
    shownTexts_ = texts;
    const bool maxed = level >= maxLevelInForce;
    SetText(priceInformation,
            maxed ? GameManagear::TranslateText("UI_ShopMaxed") : GameManagear::FormatNumber(price, true));
    if (priceIcon) priceIcon->SetActive(!maxed);
}
