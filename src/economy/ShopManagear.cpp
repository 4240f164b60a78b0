#include "economy/ShopManagear.h"

#include "economy/ClickRules.h"
#include "platform/Engine.h"
#include "services/AnalitycsManagear.h"
#include "shell/GameManagear.h"
#include "shell/Messages.h"
#include "shell/StringExtensions.h"
#include "state/ItemRoles.h"
#include "state/PlayerStats.h"
#include "state/TickRules.h"

ShopManagear* ShopManagear::Instance = nullptr;

namespace {

// The record prices are read from; a fresh one (no prestige factor, no added levels) when there is none.
const PlayerStatsInstance& RecordOrFresh() {
    static const PlayerStatsInstance fresh;
    return PlayerStats::Instance ? *PlayerStats::Instance : fresh;
}

void SetText(platform::Text* label, const std::string& text) {
    if (label && label->text != text) label->text = text;
}

// One line of the purchase preview, "+ amount unit", or nothing for a gain the item does not give or
// one too small to show in the game's number form (a line saying "+ $0.00" tells the player nothing).
std::string PreviewLine(double gain, bool nonCash, const char* unitKey) {
    const std::string amount = GameManagear::FormatNumber(gain, nonCash);
    if (!(gain > 0) || amount == GameManagear::FormatNumber(0, nonCash)) return {};
    return "<color='lime'><b>+</b></color> <color='orange'>" + amount + "</color> " +
           GameManagear::TranslateText(unitKey) + "\n";
}

}  // namespace

void ShopManagear::Awake() {
    Instance = this;
    Messages::Attach(Messages::Panel::GainInformation, gainInformationPanel, gainInformationInPanel);
    // The amount chosen last time; a value the control does not know (an edited file) is the first step.
    const int32_t kept = engine().settings().GetInt(kBuyAmountSetting, 1);
    buyAmmount = ShopRules::IsBuyAmount(kept) ? kept : 1;
    if (!PlayerStats::Instance) return;
    // Read only here, so a level bought during play counts from the next start.
    shopMultipler =
        ShopRules::StudyPriceFactor(PlayerStats::Instance->studyProgress[ItemRoles::kDiscountCourse]);
}

void ShopManagear::OnDestroy() {
    Messages::Detach(Messages::Panel::GainInformation, gainInformationPanel);
    if (Instance == this) Instance = nullptr;
}

bool ShopManagear::HasOpenItem() const {
    return PlayerStats::Instance && ShopRules::InRecord(shopItemIndex);
}

ShopRules::Item ShopManagear::OpenItem() const {
    return {shopItemIndex,           shopItemPrice,          shopItemMaxLevel,
            ShopClickgivedAttention, ShopgivedAttentionIdle, ShopgivedCashIdle};
}

int64_t ShopManagear::MaxLevelInForce(int32_t basicMaxLevel) {
    return ShopRules::MaxLevelInForce(RecordOrFresh(), basicMaxLevel);
}

std::string ShopManagear::LevelOfMaxText(int64_t level, int64_t maxLevel) {
    return "<color='green'>" + std::to_string(level) + "</color> /<color='red'>" + std::to_string(maxLevel) +
           "</color> ";
}

double ShopManagear::LevelPrice(double basePrice, int64_t level) const {
    return ShopRules::LevelPrice(RecordOrFresh(), shopMultipler, basePrice, level);
}

int32_t ShopManagear::BuyCount() const {
    return ShopRules::LevelsFor(RecordOrFresh(), shopMultipler, OpenItem(), buyAmmount);
}

std::string ShopManagear::AmountText() const {
    if (buyAmmount != kBuyMax) return std::to_string(buyAmmount) + "X";
    return StringExtensions::LocalizeFill("UI_BuyMax", {std::to_string(BuyCount())});
}

void ShopManagear::ShowItem(const ShopRules::Item& item) {
    shopItemIndex = item.index;
    shopItemPrice = item.basePrice;
    shopItemMaxLevel = item.basicMaxLevel;
    ShopClickgivedAttention = item.clickGain;
    ShopgivedAttentionIdle = item.idleGain;
    ShopgivedCashIdle = item.cashGain;
    UpdateGivedBoosts();
    if (shopBuyPanel) shopBuyPanel->SetActive(true);
}

void ShopManagear::UpdateGivedBoosts() {
    if (!HasOpenItem()) return;
    gainMultipler = PlayerStats::Instance->shopProgressMultipler[shopItemIndex] + 1.0f;
    SetText(shopBuyDescription,
            GameManagear::TranslateText("ShopItem" + std::to_string(shopItemIndex)) + "\n ");
    CalculateBuyPrice();
}

void ShopManagear::ChangeBuyNumber() {
    buyAmmount = ShopRules::NextBuyAmount(buyAmmount);
    engine().settings().SetInt(kBuyAmountSetting, buyAmmount);
    CalculateBuyPrice();
}

void ShopManagear::CalculateBuyPrice() {
    pricedCount_ = BuyCount();
    SetText(buyNumber, AmountText());
    totaBuyPrice =
        HasOpenItem() ? ShopRules::TotalPrice(*PlayerStats::Instance, shopMultipler, OpenItem(), pricedCount_)
                      : 0;
    SetText(shopButton, GameManagear::FormatNumber(totaBuyPrice, true));
    CalculateAndUpdateBoosts();
}

ShopManagear::Gains ShopManagear::PurchaseGains() const {
    return HasOpenItem() ? GainsOf(OpenItem(), BuyCount()) : Gains{};
}

ShopManagear::Gains ShopManagear::GainsOf(const ShopRules::Item& item, int32_t levels) {
    if (!PlayerStats::Instance || !ShopRules::InRecord(item.index)) return {};
    const PlayerStatsInstance& now = *PlayerStats::Instance;
    const PlayerStatsInstance after = ShopRules::AfterCredit(now, item, levels);
    return {TickRules::AttentionPerSecond(after) - TickRules::AttentionPerSecond(now),
            ClickRules::AttentionPerClick(after) - ClickRules::AttentionPerClick(now),
            TickRules::CashPerSecond(after) - TickRules::CashPerSecond(now)};
}

std::string ShopManagear::GainLines(const Gains& gains) {
    return PreviewLine(gains.attentionPerSecond, true, "IdleAttentionGain") +
           PreviewLine(gains.attentionPerClick, true, "ClickAttentionGain") +
           PreviewLine(gains.cashPerSecond, false, "IdleCashGain");
}

ShopManagear::Factors ShopManagear::PreviewFactors() {
    const PlayerStatsInstance& s = *PlayerStats::Instance;
    return {s.clickAttentionBooster, s.idleAttentionBooster, s.nightClickMultipler,
            s.studyProgress[ItemRoles::kClickBotCourse]};
}

void ShopManagear::CalculateAndUpdateBoosts() {
    if (!HasOpenItem() || !shopBuyInformations) return;
    // One line per gain the purchase really brings, then the level on a line of its own.
    previewFactors_ = PreviewFactors();
    std::string preview = GainLines(PurchaseGains());
    preview +=
        GameManagear::TranslateText("UI_Level") + " " +
        LevelOfMaxText(PlayerStats::Instance->shopProgress[shopItemIndex], MaxLevelInForce(shopItemMaxLevel));
    SetText(shopBuyInformations, preview);
}

void ShopManagear::BuyUpgrade() {
    if (!HasOpenItem()) return;
    const ShopRules::Purchase purchase =
        ShopRules::Buy(*PlayerStats::Instance, shopMultipler, OpenItem(), BuyCount());
    totaBuyPrice = purchase.price;
    if (purchase.levels > 0) gainMultipler = purchase.multiplier;
    if (AnalitycsManagear::Instance) AnalitycsManagear::Instance->SendShopAnalitycs(shopItemIndex);
    CalculateBuyPrice();
}

void ShopManagear::Update() {
    if (!buy || !PlayerStats::Instance) return;
    // Max follows the attention: the count and its price are redone when the count changes.
    if (buyAmmount == kBuyMax && HasOpenItem() && shopBuyPanel && shopBuyPanel->activeInHierarchy() &&
        BuyCount() != pricedCount_)
        CalculateBuyPrice();
    // So does the preview when a booster or the night's factor changes under the open panel.
    if (HasOpenItem() && shopBuyPanel && shopBuyPanel->activeInHierarchy() &&
        PreviewFactors() != previewFactors_)
        CalculateAndUpdateBoosts();
    buy->interactable = totaBuyPrice <= PlayerStats::Instance->actualAttention;
    if (!HasOpenItem()) return;
    if (PlayerStats::Instance->shopProgress[shopItemIndex] >= MaxLevelInForce(shopItemMaxLevel)) {
        SetText(shopButton, "MAX");
        buy->interactable = false;
    }
}
