/*
 * Builds small scenes and checks the flat list of items that DrawList::Collect makes of them:
 * their order, place, opacity, clipping, text and signature. The fixture supplies a camera and a
 * main canvas, a test adds objects, and its Collect loads the scene at the first call and gathers
 * the items for an output of 1280 by 720. Canvas sizes are in units of which 1920 span the width,
 * so they come out at two thirds in pixels. Find returns a pointer into the list it was given, so
 * a test keeps that list in a variable for as long as it uses the pointer.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "frontend/DrawList.h"
#include "frontend/LabelPlacement.h"
#include "frontend/RichText.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "platform/Driver.h"
#include "platform/Image.h"
#include "platform/InputField.h"
#include "platform/ParticleSystem.h"
#include "platform/ScrollRect.h"
#include "platform/Slider.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "platform/Toggle.h"

namespace app {
namespace {

using platform::GameObject;

// Items of one kind in drawing order, by what they show.
std::vector<std::string> Shown(const DrawList& list, DrawKind kind) {
    std::vector<std::string> out;
    for (const DrawItem& i : list.items()) {
        // A label is known by its text, an item of another kind by its picture.
        if (i.kind == kind) out.push_back(kind == DrawKind::Label ? i.text : i.picture);
    }
    return out;
}

// Gives the first match in drawing order, or null when nothing shows it. The pointer is valid only
// while the list lives; on a temporary list it may be used within the same expression only.
const DrawItem* Find(const DrawList& list, const std::string& what) {
    for (const DrawItem& i : list.items()) {
        // Looks at pictures and texts alike, so a test needs different words for both, as with the
        // picture "iconSave" and the label "Save".
        if (i.picture == what || i.text == what) return &i;
    }
    return nullptr;
}

// A scene with one camera and one canvas of sorting order 0, to which each test adds what it
// needs.
class DrawListTest : public ::testing::Test {
  protected:
    DrawListTest()
        : driver([this](platform::Engine& engine) {
              scene = &engine.scene();
              auto& camera = scene->CreateObject("Main Camera").AddComponent<platform::Camera>();
              scene->mainCamera = &camera;
              canvas = &scene->CreateObject("Canvas");
              canvas->AddComponent<platform::Canvas>().sortingOrder = 0;
              scene->mainCanvas = canvas;
          }) {}

    // The sprite sits on the camera's axis. Its z decides only between sprites of the same sorting
    // order.
    GameObject& Sprite(const std::string& picture, int order, float z) {
        GameObject& o = scene->CreateObject(picture);
        o.transform.position = {0, 0, z};
        auto& s = o.AddComponent<platform::SpriteRenderer>();
        s.picture = picture;
        s.sortingOrder = order;
        return o;
    }
    GameObject& Ui(GameObject& parent, const std::string& name, const std::string& picture,
                   platform::Vec2 size) {
        GameObject& o = parent.AddChild(name);
        o.transform.size = size;
        o.AddComponent<platform::Image>().picture = picture;
        return o;
    }
    // The state holds the id of the pressed object, 0 for none, and whether the blinking caret is
    // in its visible phase.
    DrawList Collect(DrawState state = {}) {
        // Loading waits for the first call, so the objects a test adds before it are part of the
        // loaded scene. Later calls gather the items afresh and show what changed in between.
        if (!scene->loaded()) driver.Load();
        return DrawList::Collect(*scene, Layout(1280, 720), state);
    }

    // Filled in by the scene builder, so declared before the driver that runs it.
    platform::Scene* scene = nullptr;
    GameObject* canvas = nullptr;
    // If the driver were declared first, the null initialisers of scene and canvas would run after
    // the builder and wipe the pointers it had stored.
    platform::Driver driver;
};

// The sorting order decides first: "front" comes last of the sprites despite its z of 9, and
// "back" first despite its -9. Within order 0 the z of 5 is drawn before -1, and the two ties keep
// the order in which they were created.
TEST_F(DrawListTest, WorldSpritesBySortingOrderThenFartherFirstThenUi) {
    Sprite("near", 0, -1);
    Sprite("far", 0, 5);
    Sprite("front", 3, 9);
    Sprite("back", -10, -9);
    Sprite("tie1", 1, 0);
    Sprite("tie2", 1, 0);
    Ui(*canvas, "Icon", "icon", {100, 100});
    Sprite("hidden", 0, 0).SetActive(false);
    EXPECT_EQ(Shown(Collect(), DrawKind::Picture),
              (std::vector<std::string>{"back", "far", "near", "tie1", "tie2", "front", "icon"}));
}

TEST_F(DrawListTest, WorldSpritesGoThroughTheCamera) {
    GameObject& o = Sprite("phone", 0, 0);
    o.transform.position = {2, 1, 0};
    o.GetComponent<platform::SpriteRenderer>()->size = {3, 2};
    o.transform.rotation = 30;
    DrawList list = Collect();
    const DrawItem* item = Find(list, "phone");
    ASSERT_NE(item, nullptr);
    // 720 output pixels show 10 units: 72 pixels per unit, centred on the camera.
    EXPECT_FLOAT_EQ(item->w, 216);
    // The size of 3 by 2 units times 72 gives 216 by 144 pixels.
    EXPECT_FLOAT_EQ(item->h, 144);
    // Two units to the right are 144 pixels from the centre at 640. The world's y points up and
    // the screen's down, so one unit up subtracts 72 from 360.
    EXPECT_FLOAT_EQ(item->x + item->w / 2, 640 + 144);
    EXPECT_FLOAT_EQ(item->y + item->h / 2, 360 - 72);
    EXPECT_FLOAT_EQ(item->rotation, -30);  // counter-clockwise in the world is clockwise on screen
    // Far off screen: nothing to draw.
    o.transform.position = {40, 0, 0};
    // 40 units are 2880 pixels to the right of the centre, while the output ends 640 pixels from
    // it.
    EXPECT_EQ(Find(Collect(), "phone"), nullptr);
}

TEST_F(DrawListTest, OpacityMultipliesDownTheTree) {
    GameObject& panel = Ui(*canvas, "Panel", "panel", {800, 600});
    panel.AddComponent<platform::CanvasGroup>().alpha = 0.5f;
    GameObject& inner = panel.AddChild("Inner");
    inner.AddComponent<platform::CanvasGroup>().alpha = 0.5f;
    GameObject& icon = Ui(inner, "Icon", "icon", {50, 50});
    auto* image = icon.GetComponent<platform::Image>();
    image->color.a = 0.8f;
    DrawList list = Collect();
    // The first list keeps the values it was collected with, so changing the image now does not
    // alter it and both can be compared below.
    image->SetAlpha(0.5f);
    DrawList faded = Collect();
    EXPECT_FLOAT_EQ(Find(list, "panel")->color.a, 0.5f);
    // Two nested groups of 0.5 leave a quarter, and with the image's own 0.8 that makes 0.2.
    EXPECT_FLOAT_EQ(Find(list, "icon")->color.a, 0.8f * 0.25f);
    // SetAlpha adds a factor of its own beside color.a and does not replace it: 0.8 × 0.5 × 0.25 =
    // 0.1.
    EXPECT_FLOAT_EQ(Find(faded, "icon")->color.a, 0.8f * 0.5f * 0.25f);
    // An invisible group hides its subtree, an inactive object its own.
    panel.GetComponent<platform::CanvasGroup>()->alpha = 0;
    EXPECT_TRUE(Shown(Collect(), DrawKind::Picture).empty());
    // The outer group is visible again, so only the inactive inner object can be what hides the
    // icon.
    panel.GetComponent<platform::CanvasGroup>()->alpha = 1;
    inner.SetActive(false);
    EXPECT_EQ(Shown(Collect(), DrawKind::Picture), std::vector<std::string>{"panel"});
}

TEST_F(DrawListTest, ButtonsLookDisabledAndPressed) {
    GameObject& save = Ui(*canvas, "Save", "iconSave", {120, 120});
    auto& button = save.AddComponent<platform::Button>();
    GameObject& label = save.AddChild("Label");
    label.transform.size = {120, 40};
    label.AddComponent<platform::Text>().text = "Save";
    GameObject& other = Ui(*canvas, "Other", "iconOther", {120, 120});
    other.AddComponent<platform::Button>();

    DrawList normal = Collect();
    EXPECT_FLOAT_EQ(Find(normal, "iconSave")->color.r, 1);
    EXPECT_FLOAT_EQ(Find(normal, "iconSave")->color.a, 1);

    DrawList pressed = Collect({save.id(), true});
    // A press shows in the colour of the pressed button alone; the other one keeps its full
    // brightness.
    EXPECT_LT(Find(pressed, "iconSave")->color.r, 1);
    EXPECT_FLOAT_EQ(Find(pressed, "iconOther")->color.r, 1);

    button.interactable = false;
    // Passed as pressed as well: a button that is not interactable has to look faded all the same.
    DrawList disabled = Collect({save.id(), true});
    EXPECT_LT(Find(disabled, "iconSave")->color.a, 1);
    EXPECT_LT(Find(disabled, "Save")->color.a, 1);  // the label dims with it
    EXPECT_FLOAT_EQ(Find(disabled, "iconOther")->color.a, 1);
    // A group that is not interactable disables the buttons in it.
    button.interactable = true;
    // The group sits on the canvas above both buttons. The check uses the other button, whose own
    // flag was never changed, so its fading can come only from the group.
    canvas->AddComponent<platform::CanvasGroup>().interactable = false;
    EXPECT_LT(Find(Collect(), "iconOther")->color.a, 1);
}

TEST_F(DrawListTest, TogglesAndSlidersDrawTheirOwnLook) {
    GameObject& music = Ui(*canvas, "Music", "toggleOff", {140, 72});
    auto& toggle = music.AddComponent<platform::Toggle>();
    GameObject& volume = Ui(*canvas, "Volume", "sliderTrack", {600, 60});
    auto& slider = volume.AddComponent<platform::Slider>();
    slider.SetValue(0.5f);
    // The fill and the knob follow the track in the list, so they are painted over it.
    EXPECT_EQ(Shown(Collect(), DrawKind::Picture),
              (std::vector<std::string>{"toggleOff", "sliderTrack", "sliderFill", "sliderKnob"}));
    toggle.SetIsOn(true);
    DrawList on = Collect();
    EXPECT_EQ(Shown(on, DrawKind::Picture).front(), "toggleOn");
    // The knob sits at the value along the track.
    const DrawItem* knob = Find(on, "sliderKnob");
    const DrawItem* track = Find(on, "sliderTrack");
    EXPECT_NEAR(knob->x + knob->w / 2, track->x + track->w / 2, 0.01f);
    slider.SetValue(1);
    DrawList full = Collect();  // kept: the items point into it
    knob = Find(full, "sliderKnob");
    // At the full value the right edges meet, so the knob travels inside the track and does not
    // hang over its end.
    EXPECT_NEAR(knob->x + knob->w, track->x + track->w, 0.01f);
}

TEST_F(DrawListTest, CanvasesBySortingOrderAndNestedOnesOnlyOnce) {
    Ui(*canvas, "A", "main", {10, 10});
    GameObject& top = scene->CreateObject("Top");
    top.AddComponent<platform::Canvas>().sortingOrder = 5;
    Ui(top, "B", "top", {10, 10});
    GameObject& low = scene->CreateObject("Low");
    low.AddComponent<platform::Canvas>().sortingOrder = -5;
    Ui(low, "C", "low", {10, 10});
    GameObject& nested = canvas->AddChild("Nested");
    // Order 9 takes the nested canvas out of its parent's turn: it comes after the canvas of order
    // 5, and its picture must not appear a second time among those of the main canvas.
    nested.AddComponent<platform::Canvas>().sortingOrder = 9;
    Ui(nested, "D", "nested", {10, 10});
    EXPECT_EQ(Shown(Collect(), DrawKind::Picture),
              (std::vector<std::string>{"low", "main", "top", "nested"}));
}

TEST_F(DrawListTest, ACanvasDrawsInItsTurnWhereverItSitsAndOnlyWhileEnabled) {
    // A canvas inside a subtree that is itself not seen (faded out, or under a switched-off canvas)
    // still draws; one inside a hidden object does not; a world sprite under any canvas is UI.
    GameObject& faded = Ui(*canvas, "Faded", "faded", {10, 10});
    faded.AddComponent<platform::CanvasGroup>().alpha = 0;
    GameObject& inFaded = faded.AddChild("InFaded");
    inFaded.AddComponent<platform::Canvas>().sortingOrder = 1;
    Ui(inFaded, "A", "inFaded", {10, 10});
    GameObject& off = scene->CreateObject("Off");
    // Only the canvas component is switched off; the object stays active, which is why the canvas
    // nested below it can still draw.
    off.AddComponent<platform::Canvas>().SetEnabled(false);
    Ui(off, "B", "underOff", {10, 10});
    GameObject& underOff = off.AddChild("UnderOff");
    underOff.AddComponent<platform::Canvas>().sortingOrder = 2;
    Ui(underOff, "C", "inUnderOff", {10, 10});
    // Missing from the expected list, because as UI it depends on the canvas above it, which is
    // switched off.
    off.AddChild("Sprite").AddComponent<platform::SpriteRenderer>().picture = "worldUnderOff";
    GameObject& hidden = Ui(*canvas, "Hidden", "hidden", {10, 10});
    hidden.SetActive(false);
    hidden.AddChild("InHidden").AddComponent<platform::Canvas>().sortingOrder = 3;
    Sprite("world", 0, 0);
    EXPECT_EQ(Shown(Collect(), DrawKind::Picture),
              (std::vector<std::string>{"world", "inFaded", "inUnderOff"}));
}

TEST_F(DrawListTest, AnOpeningPanelIsDrawnScaledFromItsRestSize) {
    GameObject& panel = Ui(*canvas, "Panel", "panel", {960, 540});
    GameObject& title = panel.AddChild("Title");
    title.transform.size = {600, 100};
    auto& text = title.AddComponent<platform::Text>();
    text.text = "Shop";
    text.fontSize = 60;
    DrawList rest = Collect();
    // The enabled animator marks the scale as a passing one: the sizes used for rasters and text
    // layout stay at rest, and only the drawn size shrinks. This reaches the title too, although
    // the animator is on its parent.
    panel.AddComponent<platform::Animator>();
    panel.transform.localScale = {0.5f, 0.5f, 1};
    DrawList opening = DrawList::Collect(*scene, Layout(1280, 720), {});
    const DrawItem* a = Find(rest, "panel");
    const DrawItem* b = Find(opening, "panel");
    EXPECT_FLOAT_EQ(b->w, a->w / 2);
    EXPECT_EQ(b->restW, a->restW);  // no new raster for every frame of the animation
    const DrawItem* label = Find(opening, "Shop");
    EXPECT_FLOAT_EQ(label->boxW, 600);
    EXPECT_EQ(label->fontSize, 60);
    // 600 units × 2/3 × the scale of 0.5 gives 200 pixels.
    EXPECT_FLOAT_EQ(label->w, 600 * (1280.0f / 1920) / 2);
    // A lasting scale (no animation) lays the text out at its real size.
    panel.GetComponent<platform::Animator>()->SetEnabled(false);
    DrawList lasting = DrawList::Collect(*scene, Layout(1280, 720), {});  // kept: the items point into it
    const DrawItem* still = Find(lasting, "Shop");
    // Now the scale goes into the layout itself: the box shrinks from 600 to 300 and the font from
    // 60 to 30.
    EXPECT_FLOAT_EQ(still->boxW, 300);
    EXPECT_EQ(still->fontSize, 30);
}

TEST_F(DrawListTest, InputFieldsShowTextAsTypedOrThePlaceholder) {
    GameObject& name = canvas->AddChild("Name");
    name.transform.size = {600, 100};
    auto& field = name.AddComponent<platform::InputField>();
    field.placeholder = "Your name";
    DrawList empty = Collect({0, true});
    ASSERT_NE(Find(empty, "Your name"), nullptr);
    // Set for the placeholder even while the field is not focused; whether a caret is drawn at all
    // is the separate flag checked next.
    EXPECT_TRUE(Find(empty, "Your name")->caretAtStart);
    EXPECT_FALSE(Find(empty, "Your name")->caret);
    EXPECT_EQ(Shown(empty, DrawKind::Picture), std::vector<std::string>{"inputField"});

    field.SetText("<b>Ola</b>");
    field.focused = true;
    DrawList typed = Collect({0, true});
    std::vector<std::string> labels = Shown(typed, DrawKind::Label);
    // Has to stop the test here, since the lines below read the first label.
    ASSERT_EQ(labels.size(), 1u);
    // Shown as typed, not as markup.
    EXPECT_EQ(RichText::Parse(labels[0]), (std::vector<TextRun>{TextRun{"<b>Ola</b>", false, false, std::nullopt, std::nullopt}}));
    // The field's box is drawn before its text, so the text is the last item.
    const DrawItem* label = &typed.items().back();
    EXPECT_TRUE(label->caret);
    EXPECT_FALSE(label->caretAtStart);
    EXPECT_FALSE(Collect({0, false}).items().back().caret);  // the caret blinks
}

TEST_F(DrawListTest, AFieldClipsItsLineToItsBoxAndKeepsTheCaretEndInViewWhileFocused) {
    GameObject& code = canvas->AddChild("Code");
    code.transform.size = {600, 100};
    auto& field = code.AddComponent<platform::InputField>();
    field.SetText(std::string(300, 'x'));  // far wider than the box
    DrawList idle = Collect({0, true});
    const DrawItem& line = idle.items().back();
    const DrawItem& box = idle.items().front();
    ASSERT_TRUE(line.clip);
    // Sideways the clip may be narrower than the box but must not reach outside it; its top and
    // height are exactly those of the box.
    EXPECT_GE(line.clipX, box.x);
    EXPECT_LE(line.clipX + line.clipW, box.x + box.w);
    EXPECT_FLOAT_EQ(line.clipY, box.y);
    EXPECT_FLOAT_EQ(line.clipH, box.h);
    EXPECT_FALSE(line.keepEndInView) << "an unfocused field shows the start of its text";

    field.focused = true;
    EXPECT_TRUE(Collect({0, true}).items().back().keepEndInView);
    EXPECT_TRUE(Collect({0, false}).items().back().keepEndInView)
        << "the view does not jump as the caret blinks";
    // Still focused, but with no text the placeholder is shown again.
    field.SetText("");
    EXPECT_FALSE(Collect({0, true}).items().back().keepEndInView) << "a placeholder starts at the left";
}

TEST_F(DrawListTest, AScrollingAreaClipsItsRowsAndSkipsThoseOutOfView) {
    GameObject& list = canvas->AddChild("List");
    list.transform.size = {600, 300};
    auto& area = list.AddComponent<platform::ScrollRect>();
    GameObject& content = list.AddChild("Content");
    area.content = &content;
    area.contentHeight = 1000;
    for (int i = 0; i < 10; ++i) {
        GameObject& row = Ui(content, "Row" + std::to_string(i), "row" + std::to_string(i), {600, 100});
        // The row centres run from 100 down in steps of 100, and the view reaches from 150 to
        // -150. Row 0 fills 150 to 50, and row 3, centred at -200, just touches the lower edge.
        row.transform.position.y = 100 - 100.0f * static_cast<float>(i);
    }
    // A child of the canvas and not of the list, so it has to be drawn without a clip.
    Ui(*canvas, "Close", "close", {50, 50});
    DrawList before = Collect();
    // Rows 0..2 lie in the 300-pixel view (row 3 touches its edge); the rest are skipped.
    EXPECT_EQ(Shown(before, DrawKind::Picture),
              (std::vector<std::string>{"row0", "row1", "row2", "row3", "close"}));
    const DrawItem* row = Find(before, "row1");
    ASSERT_TRUE(row->clip);
    const float s = 1280.0f / 1920;
    EXPECT_FLOAT_EQ(row->clipW, 600 * s);
    EXPECT_FLOAT_EQ(row->clipH, 300 * s);
    // The view is centred at 360, and half its height is 150 units or 100 pixels, so its top is at
    // 260.
    EXPECT_FLOAT_EQ(row->clipY, 360 - 150 * s);
    EXPECT_FALSE(Find(before, "close")->clip);
    // The rows move up by 500. Row 4, centred at -300, comes to 200 and touches the upper edge,
    // rows 5 to 7 are in view, and row 8 at -200 touches the lower edge.
    area.ScrollBy(500);
    DrawList after = Collect();
    EXPECT_EQ(Shown(after, DrawKind::Picture),
              (std::vector<std::string>{"row4", "row5", "row6", "row7", "row8", "close"}));
}

TEST_F(DrawListTest, ShrinkingSparksShareAFewRasterSizes) {
    GameObject& burst = scene->CreateObject("Burst");
    auto& effect = burst.AddComponent<platform::ParticleSystem>();
    effect.count = 40;
    effect.duration = 1;
    // Sets keep each size once, so their lengths compare the number of different rasters with the
    // number of different sizes on screen.
    std::set<int> rasters, drawn;
    for (int frame = 0; frame < 60; ++frame) {
        DrawList list = Collect();
        for (const DrawItem& spark : list.items()) {
            if (spark.picture != "fxSpark") continue;
            // Rasterised a little larger than drawn, never smaller: the renderer scales it down.
            EXPECT_GE(static_cast<float>(spark.restW), spark.w - 0.5f);
            // At most 12 percent larger than drawn, with one pixel more for rounding.
            EXPECT_LE(static_cast<float>(spark.restW), spark.w * 1.12f + 1);
            EXPECT_EQ(spark.restW, spark.restH);
            rasters.insert(spark.restW);
            drawn.insert(static_cast<int>(std::lround(spark.w)));
        }
        // Lets the sparks shrink before the next list. The first list is taken before any frame,
        // as Collect loads the scene.
        driver.RunFrames(1);
    }
    ASSERT_GT(drawn.size(), 12u) << "the sparks should have shrunk through many sizes";
    // The division is in whole numbers: with 13 drawn sizes the limit is 13 * 3 / 4 = 9, so at
    // most 8 rasters may be used.
    EXPECT_LT(rasters.size(), drawn.size() * 3 / 4);
}

TEST_F(DrawListTest, SignatureFollowsWhatIsShown) {
    GameObject& label = canvas->AddChild("Attention");
    label.transform.size = {900, 90};
    auto& text = label.AddComponent<platform::Text>();
    text.text = "0.00";
    uint64_t first = Collect().Signature();
    // Two lists of an unchanged scene must agree, or the signature could not tell that nothing new
    // has to be drawn.
    EXPECT_EQ(Collect().Signature(), first);
    text.text = "0.01";
    uint64_t changed = Collect().Signature();
    EXPECT_NE(changed, first);
    label.transform.position.x = 1;
    EXPECT_NE(Collect().Signature(), changed);
    // Put back, so that the output size is the only difference from the list behind changed.
    label.transform.position.x = 0;
    EXPECT_NE(DrawList::Collect(*scene, Layout(1920, 1080), {}).Signature(), changed);
}

// The player's text size reaches every label, a field's line too, in the style both painters lay out,
// and a change of it draws the frame again.
TEST_F(DrawListTest, TheScenesTextScaleReachesEveryLabel) {
    GameObject& title = canvas->AddChild("Title");
    title.transform.size = {600, 100};
    title.AddComponent<platform::Text>().text = "Settings";
    GameObject& name = canvas->AddChild("Name");
    name.transform.size = {600, 100};
    name.AddComponent<platform::InputField>().placeholder = "Your name";
    const DrawList normal = Collect();
    // Set on the scene and not on the labels, so it has to be carried into each item while the
    // list is collected.
    scene->textScale = 1.2f;
    const DrawList large = Collect();
    EXPECT_NE(large.Signature(), normal.Signature());
    for (const char* shown : {"Settings", "Your name"}) {
        SCOPED_TRACE(shown);
        ASSERT_NE(Find(normal, shown), nullptr);
        ASSERT_NE(Find(large, shown), nullptr);
        // Read through StyleOf, so the check covers the scale the text layout receives and not
        // just a value stored in the item.
        EXPECT_EQ(LabelPlacement::StyleOf(*Find(normal, shown)).textScale, 1.0f);
        EXPECT_EQ(LabelPlacement::StyleOf(*Find(large, shown)).textScale, 1.2f);
    }
}

}  // namespace
}  // namespace app
