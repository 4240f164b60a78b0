#include "economy/ShopItem.h"

#include <string>

#include "economy/ShopManagear.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "shell/GameManagear.h"
#include "shell/Messages.h"
#include "shell/StringExtensions.h"
#include "state/PlayerStats.h"

namespace {

// How an open button the player cannot afford is drawn.
constexpr float kUnaffordableShade = 0.6f, kUnaffordableAlpha = 0.55f;

// Guards the indexing of the record's shop arrays; an item outside the range is neither refreshed
// nor detailed.
bool ValidIndex(int32_t index) {
    return index >= 0 && index < 25;
}

void SetText(platform::Text* label, const std::string& text) {
    if (label && label->text != text) label->text = text;
}

// One line of what the item brought so far: "+ amount unit" and its ending; nothing for an amount that
// shows as zero (a gain the item does not give, or none yet).
std::string DetailLine(double amount, bool nonCash, const char* unitKey, const char* ending) {
    const std::string shown = GameManagear::FormatNumber(amount, nonCash);
    if (shown == GameManagear::FormatNumber(0, nonCash)) return {};
    return "+ <color='orange'>" + shown + "</color> " + GameManagear::TranslateText(unitKey) + ending;
}

}  // namespace

ShopRules::Item ShopItem::AsItem() const {
    return {itemIndex, BuyCost, maxLevel, givedAttentionClickGain, givedAttentionIdleGain, givedCashIdleGain};
}

void ShopItem::OpenBuyPanel() {
    if (ShopManagear::Instance) ShopManagear::Instance->ShowItem(AsItem());
}

void ShopItem::OpenGainInformationPanel() {
    if (!ShopManagear::Instance || !PlayerStats::Instance || !ValidIndex(itemIndex)) return;
    const PlayerStatsInstance& s = *PlayerStats::Instance;
    const int64_t maxLevelInForce = ShopManagear::MaxLevelInForce(maxLevel);
    std::string text = StringExtensions::Heading("UI_ShopItemName" + std::to_string(itemIndex));
    if (!text.empty()) text += "\n";
    // What the next level adds to the counters, as the buy panel previews it (with the boosters), so the
    // player sees what the item does before buying any of it.
    if (s.shopProgress[itemIndex] < maxLevelInForce) {
        text += GameManagear::TranslateText("UI_ShopNextLevel") + "\n" +
                ShopManagear::GainLines(ShopManagear::GainsOf(AsItem(), 1));
    }
    // What the levels bought so far bring, estimated as level × per-level gain × the item's multiplier
    // (cash without it), before the boosters.
    float multiplier = s.shopProgressMultipler[itemIndex] + 1.0f;
    double a = multiplier;
    double b = s.shopProgress[itemIndex];
    const std::string soFar = DetailLine(givedAttentionIdleGain * a * b, true, "IdleAttentionGain", " \n") +
                              DetailLine(givedAttentionClickGain * a * b, true, "ClickAttentionGain", " \n") +
                              DetailLine(givedCashIdleGain * b, false, "IdleCashGain", "\n ");
    if (!soFar.empty()) text += GameManagear::TranslateText("UI_ShopSoFar") + "\n" + soFar;
    text += ShopManagear::LevelOfMaxText(s.shopProgress[itemIndex], maxLevelInForce);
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
        // At the maximum the price no longer matters, so the picture stays bright. Without a shop
        // manager no price is known, and an item below the maximum is dimmed.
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
    // A maxed item takes 0 as its price, so reaching the maximum from a nonzero price changes the
    // compared value and triggers the rewrite below.
    double price = level < maxLevelInForce ? ShopManagear::Instance->LevelPrice(BuyCost, level) : 0;
    // The price is worded in the language and the number notation, so either change rewrites it too.
    const uint64_t texts = engine().localization().revision();
    if (price == shownPrice_ && texts == shownTexts_) return;
    shownPrice_ = price;
    shownTexts_ = texts;
    const bool maxed = level >= maxLevelInForce;
    SetText(priceInformation,
            maxed ? GameManagear::TranslateText("UI_ShopMaxed") : GameManagear::FormatNumber(price, true));
    // Reached only when the price label is rewritten, so the icon switches together with it.
    if (priceIcon) priceIcon->SetActive(!maxed);
}
