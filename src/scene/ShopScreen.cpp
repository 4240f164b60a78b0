#include "scene/ShopScreen.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "economy/ShopItem.h"
#include "economy/ShopItemUnlocks.h"
#include "economy/ShopJoke.h"
#include "economy/ShopManagear.h"
#include "scene/UiFactory.h"
#include "shell/LocalizedText.h"
#include "state/PlayerStats.h"

using namespace platform;

namespace {

constexpr float kRowHeight = 150;
constexpr float kRowSpacing = 16;
constexpr Vec2 kListSize{1520, 780};

struct ItemContent {
    std::string object;
    int32_t itemIndex = 0;
    double BuyCost = 0;
    double givedAttentionClickGain = 0;
    double givedAttentionIdleGain = 0;
    double givedCashIdleGain = 0;
    int32_t maxLevel = 0;
};

// "ShopItem" followed by digits only (not e.g. "ShopItemUnlocks").
bool IsItemObject(const std::string& name) {
    const std::string prefix = "ShopItem";
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return false;
    return std::all_of(name.begin() + prefix.size(), name.end(),
                       [](unsigned char c) { return std::isdigit(c); });
}

void CheckAmount(ContentReader& content, const std::string& object, const char* field, double value,
                 bool positive) {
    bool fits = std::isfinite(value) && (positive ? value > 0 : value >= 0);
    if (!fits) {
        content.AddProblem(object + ".ShopItem." + field,
                           std::string(positive ? "must be a positive number" : "must not be negative") +
                               ", got " + std::to_string(value));
    }
}

std::vector<ItemContent> ReadItems(ContentReader& content) {
    std::vector<ItemContent> items;
    std::set<int32_t> indices;
    for (const std::string& name : content.ObjectsStartingWith("ShopItem")) {
        if (!IsItemObject(name)) continue;
        ItemContent item;
        item.object = name;
        auto fields = content.Component(name, "ShopItem");
        fields.ReadIndex("itemIndex", item.itemIndex)
            .Read("BuyCost", item.BuyCost)
            .Read("givedAttentionClickGain", item.givedAttentionClickGain)
            .Read("givedAttentionIdleGain", item.givedAttentionIdleGain)
            .Read("givedCashIdleGain", item.givedCashIdleGain)
            .Read("maxLevel", item.maxLevel);
        if (!fields.ok()) continue;
        CheckAmount(content, name, "BuyCost", item.BuyCost, true);
        CheckAmount(content, name, "givedAttentionClickGain", item.givedAttentionClickGain, false);
        CheckAmount(content, name, "givedAttentionIdleGain", item.givedAttentionIdleGain, false);
        CheckAmount(content, name, "givedCashIdleGain", item.givedCashIdleGain, false);
        if (item.maxLevel < 1) {
            content.AddProblem(name + ".ShopItem.maxLevel",
                               "must be at least 1, got " + std::to_string(item.maxLevel));
        }
        if (!indices.insert(item.itemIndex).second) {
            content.AddProblem(name + ".ShopItem.itemIndex",
                               "index " + std::to_string(item.itemIndex) + " is used by another shop item");
        }
        items.push_back(item);
    }
    if (items.empty()) content.AddProblem("ShopItem0", "missing object (the shop needs at least one item)");
    return items;
}

struct UnlockContent {
    std::vector<int32_t> prestigeTotalItemsUnlocked;
    std::vector<std::string> shopItems;
};

UnlockContent ReadUnlocks(ContentReader& content, const std::vector<ItemContent>& items) {
    UnlockContent unlocks;
    content.Component("ShopPanel", "ShopItemUnlocks")
        .ReadAtLeast("prestigeTotalItemsUnlocked", unlocks.prestigeTotalItemsUnlocked, 1)
        .Read("shopItems", unlocks.shopItems);
    std::set<std::string> listed;
    for (const std::string& name : unlocks.shopItems) {
        bool known =
            std::any_of(items.begin(), items.end(), [&](const ItemContent& i) { return i.object == name; });
        if (!known) content.AddProblem("ShopPanel.ShopItemUnlocks.shopItems", "no shop item named " + name);
        if (!listed.insert(name).second)
            content.AddProblem("ShopPanel.ShopItemUnlocks.shopItems", name + " is listed twice");
    }
    for (size_t d = 0; d < unlocks.prestigeTotalItemsUnlocked.size(); ++d) {
        int32_t count = unlocks.prestigeTotalItemsUnlocked[d];
        if (count < 0 || static_cast<size_t>(count) > unlocks.shopItems.size()) {
            content.AddProblem("ShopPanel.ShopItemUnlocks.prestigeTotalItemsUnlocked",
                               "entry " + std::to_string(d) + " reveals " + std::to_string(count) +
                                   " items; it must be 0 to the " + std::to_string(unlocks.shopItems.size()) +
                                   " listed in shopItems");
        }
    }
    return unlocks;
}

// The list scrolls over the rows that are shown; the hidden ones all sit at its end.
void FitListToShownRows(ScrollRect& list) {
    float height = 0;
    for (auto& row : list.content->children()) {
        if (!row->activeSelf()) continue;
        height = std::max(height, -row->transform.position.y + row->transform.size.y / 2);
    }
    list.contentHeight = height;
    list.content->transform.size.y = height;
    list.ScrollBy(0);
}

struct BuyPanel {
    GameObject* panel = nullptr;
    Image* picture = nullptr;
    LocalizedText* title = nullptr;
};

BuyPanel BuildBuyPanel(SceneContext& context, ShopManagear& shop) {
    const Vec2 size{1300, 900};
    GameObject& panel = UiFactory::Panel(context.canvas, "ShopBuyPanel", size, "UI_BuyPanelTitle");
    BuyPanel built;
    built.panel = &panel;
    built.title = panel.Find("ShopBuyPanelTitle")->GetComponent<LocalizedText>();
    built.picture = &UiFactory::Picture(panel, "ShopBuyPicture", {-450, 170}, {220, 220}, "shopItem0");
    shop.shopBuyDescription = &UiFactory::Label(panel, "ShopBuyDescription", {130, 170}, {860, 240}, 38, "",
                                                TextAnchor::MiddleLeft);
    shop.shopBuyInformations = &UiFactory::Label(panel, "ShopBuyInformations", {0, -90}, {1200, 200}, 34);

    UiFactory::Label(panel, "ShopBuyAmountCaption", {-330, -250}, {300, 44}, 30, "UI_BuyAmount");
    Button& amount =
        UiFactory::TextButton(panel, "ShopBuyAmount", {-330, -330}, {300, 110}, "", "buttonBlue");
    shop.buyNumber = &UiFactory::Label(amount.gameObject(), "ShopBuyAmountLabel", {0, 0}, {260, 90}, 48, "",
                                       TextAnchor::MiddleCenter, UiFactory::Light());
    shop.buyNumber->bold = true;
    shop.buyNumber->text = "1X";
    amount.AddListener([&shop] { shop.ChangeBuyNumber(); });

    UiFactory::Label(panel, "ShopBuyCaption", {200, -250}, {520, 44}, 30, "UI_Buy");
    Button& buy = UiFactory::TextButton(panel, "ShopBuyButton", {200, -330}, {520, 120}, "", "buttonGreen");
    UiFactory::Picture(buy.gameObject(), "ShopBuyButtonIcon", {-190, 0}, {70, 70}, "iconAttention");
    shop.shopButton = &UiFactory::Label(buy.gameObject(), "ShopBuyButtonLabel", {40, 0}, {380, 90}, 48, "",
                                        TextAnchor::MiddleCenter, UiFactory::Light());
    shop.shopButton->bold = true;
    FeedbackCue& bought = UiFactory::Cue(context.game, "BoughtCue", "buy", "UI_NoticeBought");
    buy.AddListener([&shop, &bought] {
        const double before = PlayerStats::Instance->actualAttention;
        shop.BuyUpgrade();
        if (PlayerStats::Instance->actualAttention < before) bought.Play();
    });
    shop.buy = &buy;
    shop.shopBuyPanel = &panel;
    return built;
}

void BuildRow(ScrollRect& list, const ItemContent& values, const BuyPanel& buyPanel) {
    const std::string& name = values.object;
    const std::string index = std::to_string(values.itemIndex);
    GameObject& row = UiFactory::AddRow(list, name, kRowHeight, kRowSpacing);
    UiFactory::Picture(row, name + "Picture", {-685, 0}, {112, 112}, "shopItem" + index);
    UiFactory::Label(row, name + "Name", {-320, 30}, {560, 64}, 44, "UI_ShopItemName" + index,
                     TextAnchor::MiddleLeft)
        .bold = true;
    UiFactory::Label(row, name + "LevelCaption", {-510, -36}, {180, 48}, 30, "UI_Level",
                     TextAnchor::MiddleLeft);
    Text& level =
        UiFactory::Label(row, name + "Level", {-280, -36}, {280, 48}, 32, "", TextAnchor::MiddleLeft);
    Image& priceIcon = UiFactory::Picture(row, name + "PriceIcon", {40, 0}, {64, 64}, "iconAttention");
    Text& price = UiFactory::Label(row, name + "Price", {230, 0}, {280, 64}, 40, "", TextAnchor::MiddleLeft);
    Button& details = UiFactory::IconButton(row, name + "Details", {430, 0}, {96, 96}, "iconInfo");
    Button& open = UiFactory::TextButton(row, name + "Open", {618, 0}, {250, 100}, "", "buttonGreen");
    Text& caption = UiFactory::Label(open.gameObject(), name + "OpenLabel", {0, 0}, {226, 80}, 40, "",
                                     TextAnchor::MiddleCenter, UiFactory::Light());
    caption.bold = true;

    ShopItem& item = row.AddComponent<ShopItem>();
    item.itemIndex = values.itemIndex;
    item.BuyCost = values.BuyCost;
    item.givedAttentionClickGain = values.givedAttentionClickGain;
    item.givedAttentionIdleGain = values.givedAttentionIdleGain;
    item.givedCashIdleGain = values.givedCashIdleGain;
    item.maxLevel = values.maxLevel;
    item.open = &open;
    item.openLook = open.gameObject().GetComponent<Image>();
    item.buttonInformation = &caption;
    item.levelInformation = &level;
    item.priceInformation = &price;
    item.priceIcon = &priceIcon.gameObject();

    details.AddListener([&item] { item.OpenGainInformationPanel(); });
    open.AddListener([&item, buyPanel, index] {
        // The buy panel shows the item's picture and name above what the shop manager fills in.
        buyPanel.picture->picture = "shopItem" + index;
        if (buyPanel.title) {
            buyPanel.title->key = "UI_ShopItemName" + index;
            buyPanel.title->Refresh();
        }
        item.OpenBuyPanel();
    });
}

}  // namespace

void ShopScreen::Build(SceneContext& context) {
    ShopManagear* shop = context.game.GetComponent<ShopManagear>();
    if (!shop) shop = &context.game.AddComponent<ShopManagear>();
    auto panel = context.objects.find("GainInformationPanel");
    auto label = context.objects.find("GainInformationText");
    if (panel != context.objects.end() && label != context.objects.end()) {
        shop->gainInformationPanel = panel->second;
        shop->gainInformationInPanel = label->second->GetComponent<Text>();
    }

    std::vector<ItemContent> items = ReadItems(context.content);
    UnlockContent unlocks = ReadUnlocks(context.content, items);

    GameObject& shopPanel = UiFactory::Panel(context.canvas, "ShopPanel", {1640, 960}, "UI_Shop");
    ScrollRect& list = UiFactory::ScrollList(shopPanel, "ShopList", {0, -50}, kListSize);
    BuyPanel buyPanel = BuildBuyPanel(context, *shop);

    // Rows in file order, then the ones prestige reveals in their reveal order, hidden.
    auto revealed = [&](const ItemContent& item) {
        return std::find(unlocks.shopItems.begin(), unlocks.shopItems.end(), item.object) !=
               unlocks.shopItems.end();
    };
    for (const ItemContent& item : items) {
        if (!revealed(item)) BuildRow(list, item, buyPanel);
    }
    auto& itemUnlocks = shopPanel.AddComponent<ShopItemUnlocks>();
    itemUnlocks.prestigeTotalItemsUnlocked = unlocks.prestigeTotalItemsUnlocked;
    for (const std::string& name : unlocks.shopItems) {
        auto item =
            std::find_if(items.begin(), items.end(), [&](const ItemContent& i) { return i.object == name; });
        if (item == items.end()) continue;
        BuildRow(list, *item, buyPanel);
        GameObject* row = list.content->children().back().get();
        row->SetActive(false);
        itemUnlocks.shopItems.push_back(row);
    }
    FitListToShownRows(list);
    shopPanel.AddComponent<ShopJoke>();

    Button& open = UiFactory::FeatureButton(context.featureBar, "ShopButton", "iconShop", "UI_Shop");
    open.AddListener([&shopPanel, &list] {
        shopPanel.SetActive(true);  // reveals what prestige unlocked
        FitListToShownRows(list);
    });

    context.objects["ShopButton"] = &open.gameObject();
    context.objects["ShopPanel"] = &shopPanel;
    context.objects["ShopList"] = &list.gameObject();
    context.objects["ShopBuyPanel"] = buyPanel.panel;
}
