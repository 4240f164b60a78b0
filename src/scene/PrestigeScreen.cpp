/*
 * Builds the prestige panel with its feature-bar button, and tests the prestige tables against the
 * rest of the content. Build attaches a PrestigeSystem to the panel and fills it from the content,
 * then runs two passes: CheckValues judges each number alone, CheckReachable compares the numbers
 * with the shop items, the reveal list and the jobs. Both passes add problems to the content
 * reader and leave the values as they are, so later steps must bound again whatever they use as an
 * index or a count. The requirement rows are made after reading, because their number comes from
 * the tables.
 */
#include "scene/PrestigeScreen.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "economy/PrestigeSystem.h"
#include "progression/Unlocks.h"
#include "scene/ContentChecks.h"
#include "scene/UiFactory.h"
#include "shell/ConfirmationPanel.h"

using namespace platform;

namespace {

// One name serves as the content object to read, the panel's own name and its key in the context.
const char* const kObject = "PrestigePanel";
// Prefix of the place named in a problem, as object, component and field:
// "PrestigePanel.PrestigeSystem.workIndex[2]".
const std::string kWhere = "PrestigePanel.PrestigeSystem.";
// The red of what is still missing.
const Color kMissingInk = {0.75f, 0.22f, 0.17f, 1};

// maxDeletedAccounts is read first, because it sets the least length asked of the six lists that
// have one entry per reset. maxBasicShopUpgrade is indexed by shop item instead, so no such length
// applies to it.
void ReadValues(ContentReader& content, PrestigeSystem& prestige) {
    auto fields = content.Component(kObject, "PrestigeSystem");
    fields.Read("maxDeletedAccounts", prestige.maxDeletedAccounts);
    ContentChecks::AtLeast(content, kWhere + "maxDeletedAccounts", prestige.maxDeletedAccounts, 1);
    // A negative count becomes 0 before the cast; cast directly, -1 would turn into an enormous
    // length.
    const auto resets = static_cast<size_t>(std::max(0, prestige.maxDeletedAccounts));
    fields.ReadAtLeast("givedMaxLevels", prestige.givedMaxLevels, resets)
        .ReadAtLeast("raisedGains", prestige.raisedGains, resets)
        .ReadAtLeast("shopItems", prestige.shopItems, resets)
        .ReadAtLeast("shopMultipler", prestige.shopMultipler, resets)
        .ReadAtLeast("workIndex", prestige.workIndex, resets)
        .ReadAtLeast("workProgress", prestige.workProgress, resets)
        .Read("maxBasicShopUpgrade", prestige.maxBasicShopUpgrade);
}

void CheckValues(ContentReader& content, const PrestigeSystem& prestige) {
    // The loop stops at the shortest list, so no list is indexed past its end when the content is
    // incomplete. With maxDeletedAccounts 5 and only 3 entries in workIndex, resets 0 to 2 are
    // checked.
    const size_t resets = std::min<size_t>(
        static_cast<size_t>(std::max(0, prestige.maxDeletedAccounts)),
        std::min({prestige.givedMaxLevels.size(), prestige.raisedGains.size(), prestige.shopItems.size(),
                  prestige.shopMultipler.size(), prestige.workIndex.size(), prestige.workProgress.size()}));
    for (size_t d = 0; d < resets; ++d) {
        const std::string entry = "[" + std::to_string(d) + "]";
        ContentChecks::AtLeast(content, kWhere + "givedMaxLevels" + entry, prestige.givedMaxLevels[d], 0);
        ContentChecks::AtLeast(content, kWhere + "workProgress" + entry, prestige.workProgress[d], 0);
        // Infinity would pass the comparison with 0, so isfinite has to turn it away.
        if (!(std::isfinite(prestige.raisedGains[d]) && prestige.raisedGains[d] >= 0))
            content.AddProblem(kWhere + "raisedGains" + entry, "must be a number of 0 or more");
        if (!(std::isfinite(prestige.shopMultipler[d]) && prestige.shopMultipler[d] >= 0))
            content.AddProblem(kWhere + "shopMultipler" + entry, "must be a number of 0 or more");
        // A count of n asks for items 0 to n-1, so it needs n entries in maxBasicShopUpgrade: 3
        // items with 2 entries is a problem. The test for a negative count stands before the cast,
        // which would otherwise make it a huge number.
        const int32_t items = prestige.shopItems[d];
        if (items < 0 || items > 25 || static_cast<size_t>(items) > prestige.maxBasicShopUpgrade.size()) {
            content.AddProblem(kWhere + "shopItems" + entry,
                               std::to_string(items) +
                                   " items must be 0 to 25 and have an entry in maxBasicShopUpgrade (" +
                                   std::to_string(prestige.maxBasicShopUpgrade.size()) + " entries)");
        }
        if (prestige.workIndex[d] < 0 || prestige.workIndex[d] > 24)
            content.AddProblem(kWhere + "workIndex" + entry, "must be a job index 0 to 24");
    }
    // This table has one entry per item, so it is walked over its full length, apart from the
    // number of resets.
    for (size_t i = 0; i < prestige.maxBasicShopUpgrade.size(); ++i) {
        ContentChecks::AtLeast(content, kWhere + "maxBasicShopUpgrade[" + std::to_string(i) + "]",
                               prestige.maxBasicShopUpgrade[i], 0);
    }
}

// What CheckReachable needs to know of a shop item. The object name is used for the message and
// also to find the item in the reveal list, which holds object names.
struct ShopItemFacts {
    std::string object;
    int32_t maxLevel = 0;
};

// The shop items and jobs of the same file, by their index; read only where present, since their own
// screens report what is missing.
std::map<int32_t, ShopItemFacts> ShopItems(ContentReader& content) {
    std::map<int32_t, ShopItemFacts> items;
    for (const std::string& name : ContentChecks::Numbered(content, "ShopItem")) {
        if (!content.HasComponent(name, "ShopItem")) continue;
        int32_t index = -1;
        ShopItemFacts facts{name, 0};
        content.Component(name, "ShopItem").Optional("itemIndex", index).Optional("maxLevel", facts.maxLevel);
        // An item whose index stays -1 is filed under a key that CheckReachable does not look up,
        // as it counts from 0. If two objects share an index, the later one replaces the earlier.
        items[index] = facts;
    }
    return items;
}

std::map<int32_t, int32_t> JobRuns(ContentReader& content) {
    std::map<int32_t, int32_t> runs;  // job index -> how often it can be done
    for (const std::string& name : ContentChecks::Numbered(content, "Work")) {
        if (!content.HasComponent(name, "WorkHandle")) continue;
        int32_t index = -1, maxProgress = -1;
        content.Component(name, "WorkHandle")
            .Optional("workIndex", index)
            .Optional("maxProgress", maxProgress);
        // Progress counts from 0, so a maxProgress of 4 gives 5 runs; a maxProgress left at -1
        // gives 0.
        runs[index] = maxProgress + 1;
    }
    return runs;
}

// How many of the shop's hidden items are shown after d resets (ShopItemUnlocks), and their order.
struct Reveal {
    // Running totals, not increments: entry 0 holds for one reset, entry 1 for two.
    std::vector<int32_t> counts;
    std::vector<std::string> items;
    // Past the end of the list the last total stays in force. With counts {2, 5}, 0 resets show 0
    // items, 1 shows 2, 2 shows 5 and 7 still shows 5. A negative total counts as 0.
    size_t ShownAfter(size_t resets) const {
        if (resets == 0 || counts.empty()) return 0;
        return static_cast<size_t>(std::max(0, counts[std::min(resets, counts.size()) - 1]));
    }
};

// Without the ShopItemUnlocks component both lists stay empty, and CheckReachable then takes no
// item as hidden.
Reveal ShopReveal(ContentReader& content) {
    Reveal reveal;
    if (content.HasComponent("ShopPanel", "ShopItemUnlocks")) {
        content.Component("ShopPanel", "ShopItemUnlocks")
            .Optional("prestigeTotalItemsUnlocked", reveal.counts)
            .Optional("shopItems", reveal.items);
    }
    return reveal;
}

// Every reset must be reachable: the items it needs exist, can reach the level asked for and are shown by
// then, and its job can be done often enough.
void CheckReachable(ContentReader& content, const PrestigeSystem& prestige) {
    const auto items = ShopItems(content);
    const auto jobs = JobRuns(content);
    const Reveal reveal = ShopReveal(content);
    // Only the lists that this loop indexes by reset limit it; maxBasicShopUpgrade has its own
    // bound in the inner loop.
    const size_t resets =
        std::min({static_cast<size_t>(std::max(0, prestige.maxDeletedAccounts)), prestige.shopItems.size(),
                  prestige.workIndex.size(), prestige.workProgress.size()});
    std::set<size_t> tooHigh;  // each item's maximum is named once, not once per reset that needs it
    for (size_t d = 0; d < resets; ++d) {
        const std::string entry = "[" + std::to_string(d) + "]";
        // CheckValues reports a count out of range but does not correct it, so it is clamped here
        // before it drives the loop.
        const auto needed = static_cast<size_t>(std::clamp(prestige.shopItems[d], 0, 25));
        for (size_t i = 0; i < needed && i < prestige.maxBasicShopUpgrade.size(); ++i) {
            const auto item = items.find(static_cast<int32_t>(i));
            const std::string what = "reset " + std::to_string(d) + " needs shop item " + std::to_string(i);
            if (item == items.end()) {
                content.AddProblem(kWhere + "shopItems" + entry, what + ", which no ShopItem object has");
                continue;
            }
            // The insertion comes second in the condition, so an item enters the set only when its
            // level is too high, and the message is added only the first time.
            if (item->second.maxLevel < prestige.maxBasicShopUpgrade[i] && tooHigh.insert(i).second) {
                content.AddProblem(kWhere + "maxBasicShopUpgrade[" + std::to_string(i) + "]",
                                   std::to_string(prestige.maxBasicShopUpgrade[i]) + " is above " +
                                       item->second.object + ".ShopItem.maxLevel " +
                                       std::to_string(item->second.maxLevel) +
                                       ", so the level can never be reached");
            }
            // The place in the list is the order of appearance: an item at place p is visible once
            // ShownAfter exceeds p. If the first total is 2, places 0 and 1 are available for
            // reset 1, while place 2 is reported. Reset 0 can use no listed item. An item absent
            // from the list counts as visible from the start.
            const auto hidden = std::find(reveal.items.begin(), reveal.items.end(), item->second.object);
            if (hidden != reveal.items.end() &&
                static_cast<size_t>(hidden - reveal.items.begin()) >= reveal.ShownAfter(d)) {
                content.AddProblem(
                    kWhere + "shopItems" + entry,
                    what + ", which the shop does not show yet after " + std::to_string(d) + " resets");
            }
        }
        if (prestige.workIndex[d] < 0 || prestige.workIndex[d] > 24) continue;  // named by CheckValues
        const auto job = jobs.find(prestige.workIndex[d]);
        // With no jobs in the content the test is skipped, rather than reporting every reset.
        // Otherwise a job with 5 runs satisfies a workProgress of 5 and fails one of 6.
        if (!jobs.empty() && (job == jobs.end() || job->second < prestige.workProgress[d])) {
            content.AddProblem(kWhere + "workProgress" + entry,
                               "job " + std::to_string(prestige.workIndex[d]) + " cannot be done " +
                                   std::to_string(prestige.workProgress[d]) + " times");
        }
    }
}

// The panel in two columns: on the left the explanation, the job's line, the cost and the button; on the
// right the shop requirement's heading over one line for each item the most demanding reset needs, so
// that a reset that needs fewer items leaves its blank at the bottom.
constexpr float kLeftWidth = 680, kLeft = -280, kRightWidth = 540, kRight = 350, kTop = 190;

// Needs prestige.shopItems already filled; while it is empty, no item rows are made.
void BuildRequirements(GameObject& panel, PrestigeSystem& prestige) {
    prestige.workRequirement =
        &UiFactory::Readable(UiFactory::Label(panel, "PrestigeWorkRequirement", {kLeft, -26},
                                              {kLeftWidth - 20, 68}, 28, "", TextAnchor::MiddleLeft),
                             UiFactory::kBodyText);
    constexpr float kHeadingHeight = 100;  // three lines: at the limit it says no account is left
    prestige.shopRequirement = &UiFactory::Readable(
        UiFactory::Label(panel, "PrestigeShopRequirement", {kRight, kTop - kHeadingHeight / 2},
                         {kRightWidth - 20, kHeadingHeight}, 28, "", TextAnchor::MiddleLeft),
        UiFactory::kBodyText);
    // The largest count over all resets decides the rows: counts of 2, 6 and 4 give six rows.
    int32_t items = 0;
    for (int32_t count : prestige.shopItems) items = std::max(items, std::clamp(count, 0, 25));
    // The items scroll under the heading, each on a row of its own at the size of body text.
    const float top = kTop - kHeadingHeight - 4, bottom = -306;
    // Positions are centres: the list runs from 86 down to -306, so it is 392 high and centred at
    // -110.
    ScrollRect& list = UiFactory::ScrollList(panel, "PrestigeItems", {kRight, (top + bottom) / 2},
                                             {kRightWidth - 20, top - bottom});
    constexpr float kRow = 70;  // a long name and its count take two lines
    for (int32_t i = 0; i < items; ++i) {
        const std::string name = "PrestigeItem" + std::to_string(i);
        GameObject& row = UiFactory::AddRow(list, name + "Row", kRow, 4);
        Text& line = UiFactory::Label(row, name, {0, 0}, {kRightWidth - 60, kRow}, UiFactory::kBodyText, "",
                                      TextAnchor::MiddleLeft);
        line.bestFit = false;
        // Added in item order, so the position in itemRequirements is the shop item's index.
        prestige.itemRequirements.push_back(&line);
    }
}

}  // namespace

void PrestigeScreen::Build(SceneContext& context) {
    GameObject& panel = UiFactory::Panel(context.canvas, kObject, {1320, 620}, "UI_PrestigeTitle");
    auto& prestige = panel.AddComponent<PrestigeSystem>();
    prestige.prestigePanel = &panel;
    // The callback keeps a reference to the component on this panel, so the panel must exist for
    // as long as Unlocks may ask for the tip.
    if (auto* unlocks = context.game.GetComponent<Unlocks>())
        unlocks->prestigeTip = [&prestige] { return prestige.StartTip(); };
    ReadValues(context.content, prestige);
    CheckValues(context.content, prestige);
    CheckReachable(context.content, prestige);

    UiFactory::Picture(panel, "PrestigeIcon", {-580, 240}, {88, 88}, "iconPrestige");
    prestige.prestigeInformation =
        &UiFactory::Readable(UiFactory::Label(panel, "PrestigeInformation", {kLeft, kTop - 90},
                                              {kLeftWidth - 20, 180}, 28, "", TextAnchor::MiddleLeft),
                             UiFactory::kBodyText);
    BuildRequirements(panel, prestige);

    // The caption, icon and price share this height and nearly touch: they span -620 to -470, -468
    // to -412 and -404.5 to -19.5. Widening one means moving its neighbours.
    constexpr float kCostY = -98;
    UiFactory::Readable(UiFactory::Label(panel, "PrestigeCostCaption", {-545, kCostY}, {150, 60}, 36,
                                         "UI_PrestigeCost", TextAnchor::MiddleRight));
    UiFactory::Picture(panel, "PrestigeCostIcon", {-440, kCostY}, {56, 56}, "iconAttention");
    prestige.prestigeAttentionPrice =
        &UiFactory::Label(panel, "PrestigeCost", {-212, kCostY}, {385, 64}, 40, "", TextAnchor::MiddleLeft);
    prestige.prestigeAttentionPrice->bold = true;
    UiFactory::Readable(*prestige.prestigeAttentionPrice);
    // Its top edge lies at -132, just under the price's lower edge at -130, and its bottom at -172
    // stays above the button, which begins at -190.
    prestige.prestigeAttentionMissing = &UiFactory::Readable(
        UiFactory::Label(panel, "PrestigeCostMissing", {kLeft, kCostY - 54}, {kLeftWidth - 20, 40}, 28, "",
                         TextAnchor::MiddleCenter, kMissingInk));
    Button& reset = UiFactory::TextButton(panel, "PrestigeDelete", {kLeft, -240}, {460, 100},
                                          "UI_PrestigeButton", "buttonRed", 46);
    // The confirmation text is made at each press, not when the panel is built. DoPrestige is
    // handed over as a callback, so AskOrRun decides when it runs.
    reset.AddListener([&prestige] {
        ConfirmationPanel::AskOrRun(prestige.ConfirmationText(), [&prestige] { prestige.DoPrestige(); });
    });
    prestige.prestige = &reset;

    Button& open =
        UiFactory::FeatureButton(context.featureBar, "PrestigeButton", "iconPrestige", "UI_Prestige");
    // Opening goes through PrestigeSystem rather than activating the panel directly.
    open.AddListener([&prestige] { prestige.ShowPrestigePanel(); });

    context.objects[kObject] = &panel;
    context.objects["PrestigeButton"] = &open.gameObject();
}
