#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/TextRenderer.h"
#include "frontend/DrawList.h"
#include "frontend/LabelPlacement.h"
#include "platform/SpriteRenderer.h"
#include "scene/SavedSceneFixture.h"
#include "shell/TextSize.h"

namespace app {
namespace {

// The window the screens are drawn in: one output pixel to a canvas pixel.
constexpr int kWidth = 1920, kHeight = 1080;

// A rectangle in output pixels: left, top, right, bottom.
struct Extent {
    float l = 0, t = 0, r = 0, b = 0;
    // Overlapping by more than a pixel: letters that only touch a neighbour's edge are no fault.
    bool Overlaps(const Extent& o) const {
        return std::min(r, o.r) - std::max(l, o.l) > 1 && std::min(b, o.b) - std::max(t, o.t) > 1;
    }
    bool Contains(float x, float y) const { return x >= l && x <= r && y >= t && y <= b; }
};

Extent Clipped(Extent e, const DrawItem& item) {
    if (!item.clip) return e;
    return {std::max(e.l, item.clipX), std::max(e.t, item.clipY), std::min(e.r, item.clipX + item.clipW),
            std::min(e.b, item.clipY + item.clipH)};
}

// Whether the item is wholly inside its clip (a list's view), when it has one.
bool InsideItsClip(const DrawItem& item) {
    return !item.clip || (item.x >= item.clipX - 1 && item.y >= item.clipY - 1 &&
                          item.x + item.w <= item.clipX + item.clipW + 1 &&
                          item.y + item.h <= item.clipY + item.clipH + 1);
}

// Where a label's lines go in its drawn rectangle, or nothing for a label with
// no letters.
std::optional<Extent> LettersOf(TextMeasurer& measurer, const DrawItem& label) {
    const LaidOutText laid =
        TextLayout::Arrange(measurer, label.text, label.boxW, label.boxH, LabelPlacement::StyleOf(label), 1);
    std::optional<Extent> out;
    for (const TextLine& line : laid.lines) {
        if (line.width <= 0) continue;
        const Extent e{label.x + static_cast<float>(line.x), label.y + static_cast<float>(line.top),
                       label.x + static_cast<float>(line.x + line.width),
                       label.y + static_cast<float>(line.top + line.height)};
        out = out ? Extent{std::min(out->l, e.l), std::min(out->t, e.t), std::max(out->r, e.r),
                           std::max(out->b, e.b)}
                  : e;
    }
    if (out) out = Clipped(*out, label);
    return out;
}

struct Drawn {
    std::vector<DrawItem> items;
    std::vector<std::optional<Extent>> letters;  // of the labels
};

struct TextSizeLayoutTest : SavedSceneFixture {
    Drawn Draw(TextMeasurer& measurer, float textScale) {
        driver->scene().textScale = textScale;
        Drawn d;
        d.items = DrawList::Collect(driver->scene(), Layout(kWidth, kHeight), {}).items();
        for (const DrawItem& item : d.items) {
            d.letters.push_back(item.kind == DrawKind::Label ? LettersOf(measurer, item) : std::nullopt);
        }
        return d;
    }

    // What grew into a neighbour that it kept clear of at the normal size, one line each.
    std::vector<std::string> NewOverlaps(TextMeasurer& measurer, const std::set<std::string>& world) {
        const Drawn normal = Draw(measurer, 1);
        const Drawn large = Draw(measurer, TextSize::kLargeScale);
        std::vector<std::string> found;
        if (normal.items.size() != large.items.size()) return {"the large text drew other items"};
        // Only what the player sees: the panel on top, above the last dim layer over the whole window.
        std::size_t top = 0;
        for (std::size_t i = 0; i < large.items.size(); ++i) {
            const DrawItem& item = large.items[i];
            if (item.kind == DrawKind::Box && item.x <= 0 && item.y <= 0 && item.x + item.w >= kWidth &&
                item.y + item.h >= kHeight)
                top = i + 1;
        }
        for (std::size_t i = top; i < large.items.size(); ++i) {
            const DrawItem& label = large.items[i];
            // A row half scrolled out of a list's view is no layout to judge.
            if (!large.letters[i] || !normal.letters[i] || !InsideItsClip(label)) continue;
            const float cx = label.x + label.w / 2, cy = label.y + label.h / 2;
            for (std::size_t j = top; j < large.items.size(); ++j) {
                const DrawItem& other = large.items[j];
                if (j == i || other.kind == DrawKind::Box) continue;
                std::optional<Extent> was, is;
                if (other.kind == DrawKind::Label) {
                    if (j < i) continue;  // each pair of labels once
                    was = normal.letters[j];
                    is = large.letters[j];
                } else {
                    const Extent rect{other.x, other.y, other.x + other.w, other.y + other.h};
                    // What holds the label (its button, its row, the panel) and the world behind the
                    // interface are not its neighbours.
                    if (rect.Contains(cx, cy) || world.count(other.picture)) continue;
                    was = is = Clipped(rect, other);
                }
                if (!is || !large.letters[i]->Overlaps(*is) || (was && normal.letters[i]->Overlaps(*was))) continue;
                std::ostringstream line;
                line << "\"" << label.text << "\" (" << label.fontSize << ") grows into "
                     << (other.kind == DrawKind::Label ? "\"" + other.text + "\"" : "the picture " + other.picture);
                found.push_back(line.str());
            }
        }
        return found;
    }
};

// With large text every label takes what its box allows; what grows must stay clear of what it kept
// clear of at the normal size (another text, a switch, an icon, a button beside it), on every screen,
// in both languages. A box that reaches under a neighbour is the fault this finds.
TEST_F(TextSizeLayoutTest, LargeTextsStayClearOfTheirNeighbours) {
    save.actualRank = 5;
    save.actualAttention = 1e9;
    save.actualCash = 1e7;
    Start();
    CloseMessages();
    FontSet fonts;
    ASSERT_TRUE(fonts.Ok()) << fonts.Error();
    FontMeasurer measurer(fonts);
    std::set<std::string> world;
    for (const platform::SpriteRenderer* sprite : driver->scene().FindComponents<platform::SpriteRenderer>())
        world.insert(sprite->picture);
    const std::vector<std::vector<std::string>> screens = {
        {},
        {"ShopButton"},
        {"ShopButton", "ShopItem0Open"},
        {"StudyButton"},
        {"WorkButton"},
        {"StatisticsButton"},
        {"AchievementsMainButton"},
        {"SettingsButton"},
        {"QuestButton"},
        {"PrestigeButton"},
        {"RisikActionsButton"},
    };
    for (const std::string language : {"en", "pl"}) {
        ASSERT_TRUE(driver->engine().localization().SetLanguage(language));
        for (const std::vector<std::string>& clicks : screens) {
            const std::string screen = clicks.empty() ? "main screen" : clicks.back();
            bool open = true;
            for (const std::string& name : clicks) {
                open = open && driver->Click(name);
                driver->RunFrames(60);
            }
            if (!open) {
                ADD_FAILURE() << language << ": " << screen << " does not open";
                CloseMessages();
                continue;
            }
            for (const std::string& overlap : NewOverlaps(measurer, world)) {
                ADD_FAILURE() << language << ", " << screen << ": " << overlap;
            }
            CloseMessages();
        }
    }
}

}  // namespace
}  // namespace app
