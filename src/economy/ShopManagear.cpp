#include "economy/ShopManagear.h"

#include <algorithm>

#include "services/AnalitycsManagear.h"
#include "shell/GameManagear.h"
#include "shell/Messages.h"
#include "shell/StringExtensions.h"
#include "state/PlayerStats.h"
#include "state/RecordRanges.h"

ShopManagear* ShopManagear::Instance = nullptr;

namespace {

// 1.05 as the nearest single-precision value, widened: the price curve is built on exactly this.
constexpr double kLevelPriceFactor = 1.0499999523162842;
constexpr int32_t kShopItems = 25;

void SetText(platform::Text* label, const std::string& text) {
    if (label && label->text != text) label->text = text;
}

// One line of the purchase preview: "+ amount unit ".
std::string PreviewLine(const std::string& amount, const char* unitKey) {
    return "<color='lime'><b>+</b></color> <color='orange'>" + amount + "</color> " +
           GameManagear::TranslateText(unitKey) + " ";
}

}  // namespace

void ShopManagear::Awake() {
    Instance = this;
    Messages::Attach(Messages::Panel::GainInformation, gainInformationPanel, gainInformationInPanel);
    if (!PlayerStats::Instance) return;
    // Single precision on purpose: the product is rounded to float before the sum (level 4 gives
    // 0.8999999761581421). Read only here, so a level bought during play counts from the next start.
    float discount = static_cast<float>(PlayerStats::Instance->studyProgress[5]) * -0.025f;
    float factor = 1.0f + discount;
    shopMultipler = factor;
}

void ShopManagear::OnDestroy() {
    Messages::Detach(Messages::Panel::GainInformation, gainInformationPanel);
    if (Instance == this) Instance = nullptr;
}

bool ShopManagear::HasOpenItem() const {
    return PlayerStats::Instance && shopItemIndex >= 0 && shopItemIndex < kShopItems;
}

int64_t ShopManagear::MaxLevelInForce(int32_t basicMaxLevel) {
    int64_t added = PlayerStats::Instance ? PlayerStats::Instance->givedMaxUpgradeLevels : 0;
    return static_cast<int64_t>(basicMaxLevel) + added;
}

std::string ShopManagear::LevelOfMaxText(int64_t level, int64_t maxLevel) {
    return "<color='green'>" + std::to_string(level) + "</color> /<color='red'>" + std::to_string(maxLevel) +
           "</color> ";
}

double ShopManagear::LevelPrice(double basePrice, int64_t level) const {
    double priceMultipler = PlayerStats::Instance ? PlayerStats::Instance->shopPriceMultipler : 1.0f;
    double step = static_cast<double>(level / 15 + 1);
    return shopMultipler * (basePrice * kLevelPriceFactor * step) * priceMultipler;
}

double ShopManagear::TotalPrice() const {
    if (!HasOpenItem()) return 0;
    int64_t level = PlayerStats::Instance->shopProgress[shopItemIndex];
    int64_t maxLevel = MaxLevelInForce(shopItemMaxLevel);
    double total = 0;
    const int32_t count = BuyCount();
    for (int32_t k = 0; k < count; ++k) {
        int64_t bought = level + k;
        if (bought < maxLevel) total += LevelPrice(shopItemPrice, bought);
    }
    return total;
}

int32_t ShopManagear::AffordableLevels() const {
    if (!HasOpenItem()) return 0;
    const PlayerStatsInstance& s = *PlayerStats::Instance;
    const int64_t maxLevel = MaxLevelInForce(shopItemMaxLevel);
    double total = 0;
    int32_t count = 0;
    for (int64_t level = s.shopProgress[shopItemIndex]; level < maxLevel; ++level) {
        total += LevelPrice(shopItemPrice, level);
        if (total > s.actualAttention) break;
        ++count;
    }
    return count;
}

int32_t ShopManagear::BuyCount() const {
    return buyAmmount == kBuyMax ? std::max(1, AffordableLevels()) : buyAmmount;
}

std::string ShopManagear::AmountText() const {
    if (buyAmmount != kBuyMax) return std::to_string(buyAmmount) + "X";
    return StringExtensions::LocalizeFill("UI_BuyMax", {std::to_string(BuyCount())});
}

void ShopManagear::UpdateGivedBoosts() {
    if (!HasOpenItem()) return;
    gainMultipler = PlayerStats::Instance->shopProgressMultipler[shopItemIndex] + 1.0f;
    SetText(shopBuyDescription,
            GameManagear::TranslateText("ShopItem" + std::to_string(shopItemIndex)) + "\n ");
    CalculateBuyPrice();
}

void ShopManagear::ChangeBuyNumber() {
    switch (buyAmmount) {
        case 1:
            buyAmmount = 5;
            break;
        case 5:
            buyAmmount = 10;
            break;
        case 10:
            buyAmmount = 25;
            break;
        case 25:
            buyAmmount = 50;
            break;
        case 50:
            buyAmmount = kBuyMax;
            break;
        default:
            buyAmmount = 1;
            break;
    }
    CalculateBuyPrice();
}

void ShopManagear::CalculateBuyPrice() {
    pricedCount_ = BuyCount();
    SetText(buyNumber, AmountText());
    totaBuyPrice = TotalPrice();
    SetText(shopButton, GameManagear::FormatNumber(totaBuyPrice, true));
    CalculateAndUpdateBoosts();
}

void ShopManagear::CalculateAndUpdateBoosts() {
    if (!HasOpenItem() || !shopBuyInformations) return;
    // The preview multiplies the whole amount even when fewer levels remain, ignores a multiplier step
    // that the purchase would cross, and shows the cash gain without the multiplier.
    double amount = BuyCount();
    std::string preview =
        PreviewLine(GameManagear::FormatNumber(ShopgivedAttentionIdle * gainMultipler * amount, true),
                    "IdleAttentionGain");
    preview += PreviewLine(GameManagear::FormatNumber(ShopClickgivedAttention * gainMultipler * amount, true),
                           "ClickAttentionGain");
    preview += PreviewLine(GameManagear::FormatNumber(ShopgivedCashIdle * amount, false), "IdleCashGain");
    preview +=
        LevelOfMaxText(PlayerStats::Instance->shopProgress[shopItemIndex], MaxLevelInForce(shopItemMaxLevel));
    SetText(shopBuyInformations, preview);
}

void ShopManagear::BuyUpgrade() {
    if (!HasOpenItem()) return;
    PlayerStatsInstance& s = *PlayerStats::Instance;
    const int32_t i = shopItemIndex;
    // The price is taken from the state as it is now, so the sum paid is always the sum of the levels
    // the loop below credits, even if the record changed since the panel was filled.
    const int32_t count = BuyCount();
    totaBuyPrice = TotalPrice();
    if (totaBuyPrice <= s.actualAttention) {
        s.actualAttention -= totaBuyPrice;
        const int64_t maxLevel = MaxLevelInForce(shopItemMaxLevel);
        for (int32_t pass = 0; pass < count; ++pass) {
            if (s.shopProgress[i] >= maxLevel) continue;
            gainMultipler = s.shopProgressMultipler[i] + 1.0f;
            s.shopProgress[i] = RecordRanges::AddToCounter(s.shopProgress[i], 1);
            double click = ShopClickgivedAttention * gainMultipler;
            double idle = ShopgivedAttentionIdle * gainMultipler;
            double cash = ShopgivedCashIdle * gainMultipler;
            s.shopGivedAttentionClickGain[i] += click;
            s.shopGivedAttentionIdleGain[i] += idle;
            s.shopGivedCashIdleGain[i] += cash;
            s.actualAttentionClickGain += click;
            s.actualAttenionIdleGain += idle;
            s.actualCashIdleGain += cash;
            // The unit that reaches a hundred is credited with the old multiplier; the next ones get the new.
            if (s.shopProgress[i] % 100 == 0) s.shopProgressMultipler[i] += 0.15f;
        }
    }
    if (AnalitycsManagear::Instance) AnalitycsManagear::Instance->SendShopAnalitycs(i);
    CalculateBuyPrice();
}

void ShopManagear::Update() {
    if (!buy || !PlayerStats::Instance) return;
    // Max follows the attention: the count and its price are redone when the count changes.
    if (buyAmmount == kBuyMax && HasOpenItem() && shopBuyPanel && shopBuyPanel->activeInHierarchy() &&
        BuyCount() != pricedCount_)
        CalculateBuyPrice();
    buy->interactable = totaBuyPrice <= PlayerStats::Instance->actualAttention;
    if (!HasOpenItem()) return;
    if (PlayerStats::Instance->shopProgress[shopItemIndex] >= MaxLevelInForce(shopItemMaxLevel)) {
        SetText(shopButton, "MAX");
        buy->interactable = false;
    }
}
