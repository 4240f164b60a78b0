/*
 * Builds the shop from content: the list of items, the panel in which one is bought, and the
 * button that opens the shop. Items and the prestige reveal list are read and checked first,
 * because the reveal list decides the order of the rows and which of them start hidden. Each row
 * carries a ShopItem; pressing it first puts the item's picture and name on the shared buy panel,
 * then lets the item open that panel. ShopManagear holds the pointers to the buy panel's other
 * parts and does the buying.
 */
#include "scene/ShopScreen.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "economy/ShopItem.h"
#include "economy/ShopItemUnlocks.h"
#include "economy/ShopJoke.h"
#include "economy/ShopManagear.h"
#include "scene/ContentChecks.h"
#include "scene/ItemRow.h"
#include "scene/ListScreen.h"
#include "scene/UiFactory.h"
#include "shell/GuiHandle.h"
#include "shell/LocalizedText.h"
#include "shell/Vibration.h"
#include "state/PlayerStats.h"

using namespace platform;

namespace {

// An item's values as read, kept apart from ShopItem because no row can be made until the reveal
// list is known.
struct ItemContent {
    std::string object;
    int32_t itemIndex = 0;
    double BuyCost = 0;
    double givedAttentionClickGain = 0;
    double givedAttentionIdleGain = 0;
    double givedCashIdleGain = 0;
    int32_t maxLevel = 0;
};

std::vector<ItemContent> ReadItems(ContentReader& content) {
    std::vector<ItemContent> items;
    std::vector<bool> used;
    for (const std::string& name : ContentChecks::Numbered(content, "ShopItem")) {
        ItemContent item;
        item.object = name;
        auto fields = content.Component(name, "ShopItem");
        fields.ReadIndex("itemIndex", item.itemIndex)
            .Read("BuyCost", item.BuyCost)
            .Read("givedAttentionClickGain", item.givedAttentionClickGain)
            .Read("givedAttentionIdleGain", item.givedAttentionIdleGain)
            .Read("givedCashIdleGain", item.givedCashIdleGain)
            .Read("maxLevel", item.maxLevel);
        // When a read failed the item is dropped here, so its leftover defaults are not checked
        // and reported as well. A value that is merely out of range is reported below, but the
        // item stays. The name of a dropped item counts as unknown in ReadUnlocks.
        if (!fields.ok()) continue;
        const std::string where = name + ".ShopItem.";
        ContentChecks::Positive(content, where + "BuyCost", item.BuyCost);
        ContentChecks::NotNegative(content, where + "givedAttentionClickGain", item.givedAttentionClickGain);
        ContentChecks::NotNegative(content, where + "givedAttentionIdleGain", item.givedAttentionIdleGain);
        ContentChecks::NotNegative(content, where + "givedCashIdleGain", item.givedCashIdleGain);
        ContentChecks::AtLeast(content, where + "maxLevel", item.maxLevel, 1);
        ContentChecks::Unique(content, where + "itemIndex", item.itemIndex, used);
        items.push_back(item);
    }
    if (items.empty()) content.AddProblem("ShopItem0", "missing object (the shop needs at least one item)");
    return items;
}

struct UnlockContent {
    std::vector<int32_t> prestigeTotalItemsUnlocked;
    std::vector<std::string> shopItems;
};

// Needs the finished item list to check the names against. Faulty entries are reported but stay in
// the result, so the caller still has to cope with a name that matches no item.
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
        // insert returns false in second when the name is already in the set, so the second and
        // later mentions are reported.
        if (!listed.insert(name).second)
            content.AddProblem("ShopPanel.ShopItemUnlocks.shopItems", name + " is listed twice");
    }
    for (size_t d = 0; d < unlocks.prestigeTotalItemsUnlocked.size(); ++d) {
        int32_t count = unlocks.prestigeTotalItemsUnlocked[d];
        // The sign is tested first because a negative count turns into a huge number when cast to
        // size_t. With five names listed 0 and 5 pass, while -1 and 6 are reported.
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
        // Rows hang down from the top of the content, so y is negative and the lower edge is -y
        // plus half the height: a row at -255 that is 150 high ends at 330. The largest edge wins,
        // and with no row shown the height is 0.
        height = std::max(height, -row->transform.position.y + row->transform.size.y / 2);
    }
    list.contentHeight = height;
    list.content->transform.size.y = height;
    list.ScrollBy(0);
}

// The parts of the buy panel that change with the item. The rows keep copies of this struct, so it
// holds plain pointers and owns nothing.
struct BuyPanel {
    GameObject* panel = nullptr;
    Image* picture = nullptr;
    LocalizedText* title = nullptr;
};

// Gives the manager the widgets it works with and returns the ones that the rows set themselves.
// It has to run before any row is added, since each row copies the returned pointers.
BuyPanel BuildBuyPanel(SceneContext& context, ShopManagear& shop) {
    // As large as the shop under it: the picture and the description, the gains, then the two buttons.
    GameObject& panel =
        UiFactory::Panel(context.canvas, "ShopBuyPanel", ListScreen::kPanelSize, "UI_BuyPanelTitle");
    BuyPanel built;
    built.panel = &panel;
    // Found by the panel's name plus "Title". The component may be absent, which is why the rows
    // test title before using it.
    built.title = panel.Find("ShopBuyPanelTitle")->GetComponent<LocalizedText>();
    built.picture = &UiFactory::Picture(panel, "ShopBuyPicture", {-520, 95}, {170, 170}, "shopItem0");
    shop.shopBuyDescription =
        &UiFactory::Readable(UiFactory::Label(panel, "ShopBuyDescription", {100, 110}, {1020, 140}, 32, "",
                                              TextAnchor::MiddleLeft),
                             UiFactory::kBodyText);
    // A line per gain the purchase brings and the level under them.
    shop.shopBuyInformations = &UiFactory::BodyText(panel, "ShopBuyInformations", {0, -40}, {1240, 144}, 30);

    constexpr float kCaptionY = -134, kButtonY = -232;
    UiFactory::Readable(
        UiFactory::Label(panel, "ShopBuyAmountCaption", {-330, kCaptionY}, {300, 40}, 28, "UI_BuyAmount"));
    Button& amount =
        UiFactory::TextButton(panel, "ShopBuyAmount", {-330, kButtonY}, {300, 110}, "", "buttonBlue");
    shop.buyNumber = &UiFactory::Label(amount.gameObject(), "ShopBuyAmountLabel", {0, 0}, {260, 90}, 48, "",
                                       TextAnchor::MiddleCenter, UiFactory::Light());
    shop.buyNumber->bold = true;
    shop.buyNumber->text = "1X";
    amount.AddListener([&shop] { shop.ChangeBuyNumber(); });

    UiFactory::Readable(UiFactory::Label(panel, "ShopBuyCaption", {200, kCaptionY}, {520, 40}, 28, "UI_Buy"));
    // A notice shows over the two captions above the buttons, under the gains it answers for.
    GameObject& noticePlace = panel.AddChild("ShopBuyNoticePlace");
    // Reaches from -630 to 500 and so covers both captions, which span -480 to -180 and -60 to
    // 460.
    noticePlace.transform.position = {-65, kCaptionY, 0};
    noticePlace.transform.size = {1130, 72};
    panel.GetComponent<GuiHandle>()->noticePlace = &noticePlace;
    Button& buy =
        UiFactory::TextButton(panel, "ShopBuyButton", {200, kButtonY}, {520, 110}, "", "buttonGreen");
    UiFactory::Picture(buy.gameObject(), "ShopBuyButtonIcon", {-190, 0}, {70, 70}, "iconAttention");
    shop.shopButton = &UiFactory::Label(buy.gameObject(), "ShopBuyButtonLabel", {40, 0}, {380, 90}, 48, "",
                                        TextAnchor::MiddleCenter, UiFactory::Light());
    shop.shopButton->bold = true;
    FeedbackCue& bought = UiFactory::Cue(context.game, "BoughtCue", "buy", "UI_NoticeBought");
    bought.vibrateMilliseconds = Vibration::kPurchaseMilliseconds;
    buy.AddListener([&shop, &bought] {
        // BuyUpgrade's outcome is judged by the attention spent: 500 before and 380 after plays
        // the cue, an unchanged amount stays silent. PlayerStats has to exist by the time the
        // button is pressed.
        const double before = PlayerStats::Instance->actualAttention;
        shop.BuyUpgrade();
        if (PlayerStats::Instance->actualAttention < before) bought.Play();
    });
    shop.buy = &buy;
    shop.shopBuyPanel = &panel;
    return built;
}

// Copies the values into a new ShopItem before BuildRow runs, because BuildRow takes the index for
// its picture and text keys from the item.
void AddRow(ScrollRect& list, const ItemContent& values, const BuyPanel& buyPanel) {
    const std::string index = std::to_string(values.itemIndex);
    ShopItem& item = UiFactory::AddRow(list, values.object, ListScreen::kRowHeight, ListScreen::kRowSpacing)
                         .AddComponent<ShopItem>();
    item.itemIndex = values.itemIndex;
    item.BuyCost = values.BuyCost;
    item.givedAttentionClickGain = values.givedAttentionClickGain;
    item.givedAttentionIdleGain = values.givedAttentionIdleGain;
    item.givedCashIdleGain = values.givedCashIdleGain;
    item.maxLevel = values.maxLevel;
    // Both captures are copies: index is a local of this function and buyPanel a local of Build,
    // and both are gone when the row is pressed.
    ShopScreen::BuildRow(item, [buyPanel, index] {
        // The buy panel shows the item's picture and name above what the shop manager fills in.
        buyPanel.picture->picture = "shopItem" + index;
        if (buyPanel.title) {
            buyPanel.title->key = "UI_ShopItemName" + index;
            buyPanel.title->Refresh();
        }
    });
}

}  // namespace

// Widgets are named after the row's object, while art and texts follow itemIndex, and the two
// numbers may differ: "ShopItem3" with itemIndex 5 shows "shopItem5" and "UI_ShopItemName5".
void ShopScreen::BuildRow(ShopItem& item, const std::function<void()>& beforeOpen) {
    const std::string index = std::to_string(item.itemIndex);
    ItemRow row(item.gameObject(), item.gameObject().name, "");
    row.Picture("Picture", "shopItem" + index);
    row.Title("Name", "UI_ShopItemName" + index);
    row.DetailText("LevelCaption", 180, 30, "UI_Level");
    item.levelInformation = &row.DetailText("Level", 280, 32);
    ItemRow::Action open = row.ActionButton("Open", 250, "", "buttonGreen");
    item.open = &open.button;
    item.openLook = open.button.gameObject().GetComponent<Image>();
    item.buttonInformation = &open.caption;
    item.priceInformation = &row.MiddleText("Price", 280, 40);
    item.priceIcon = &row.MiddleIcon("PriceIcon", "iconAttention").gameObject();
    row.Details("Details", [&item] { item.OpenGainInformationPanel(); });
    // beforeOpen is copied into the listener because the parameter is only a reference. It runs
    // first, so the panel already carries this item's picture and name when it opens; an empty
    // function is skipped.
    item.open->AddListener([&item, beforeOpen] {
        if (beforeOpen) beforeOpen();
        item.OpenBuyPanel();
    });
}

void ShopScreen::Build(SceneContext& context) {
    // A manager that is already on the game object is reused, so the object does not end up with a
    // second one.
    ShopManagear* shop = context.game.GetComponent<ShopManagear>();
    if (!shop) shop = &context.game.AddComponent<ShopManagear>();
    auto panel = context.objects.find("GainInformationPanel");
    auto label = context.objects.find("GainInformationText");
    // The two are set together or not at all. They have to be registered before this builder runs,
    // otherwise the manager's pointers stay as they were.
    if (panel != context.objects.end() && label != context.objects.end()) {
        shop->gainInformationPanel = panel->second;
        shop->gainInformationInPanel = label->second->GetComponent<Text>();
    }

    std::vector<ItemContent> items = ReadItems(context.content);
    UnlockContent unlocks = ReadUnlocks(context.content, items);

    // The shop is a list panel without a hint: its list begins under the title.
    GameObject& shopPanel = UiFactory::Panel(context.canvas, "ShopPanel", ListScreen::kPanelSize, "UI_Shop");
    ScrollRect& list = ListScreen::List(shopPanel, "ShopList", ListScreen::kListTop);
    // Made after the shop panel on the same canvas, so it is drawn over it.
    BuyPanel buyPanel = BuildBuyPanel(context, *shop);

    // Rows in file order, then the ones prestige reveals in their reveal order, hidden.
    auto revealed = [&](const ItemContent& item) {
        return std::find(unlocks.shopItems.begin(), unlocks.shopItems.end(), item.object) !=
               unlocks.shopItems.end();
    };
    for (const ItemContent& item : items) {
        if (!revealed(item)) AddRow(list, item, buyPanel);
    }
    auto& itemUnlocks = shopPanel.AddComponent<ShopItemUnlocks>();
    itemUnlocks.prestigeTotalItemsUnlocked = unlocks.prestigeTotalItemsUnlocked;
    for (const std::string& name : unlocks.shopItems) {
        auto item =
            std::find_if(items.begin(), items.end(), [&](const ItemContent& i) { return i.object == name; });
        // A name that matches no item was already reported by ReadUnlocks, so it simply gets no
        // row.
        if (item == items.end()) continue;
        AddRow(list, *item, buyPanel);
        // AddRow returns nothing, so the new row is taken as the last child of the list; nothing
        // may be added to the content in between.
        GameObject* row = list.content->children().back().get();
        row->SetActive(false);
        itemUnlocks.shopItems.push_back(row);
    }
    // Measured only now, when the reveal rows are hidden; earlier their height would have counted
    // too.
    FitListToShownRows(list);
    shopPanel.AddComponent<ShopJoke>();

    Button& open = UiFactory::FeatureButton(context.featureBar, "ShopButton", "iconShop", "UI_Shop");
    // The order matters: only active rows are measured, so fitting before the panel is shown would
    // leave out the rows it has just revealed, and the list could not scroll down to them.
    open.AddListener([&shopPanel, &list] {
        shopPanel.SetActive(true);  // reveals what prestige unlocked
        FitListToShownRows(list);
    });

    context.objects["ShopButton"] = &open.gameObject();
    context.objects["ShopPanel"] = &shopPanel;
    context.objects["ShopList"] = &list.gameObject();
    context.objects["ShopBuyPanel"] = buyPanel.panel;
}
