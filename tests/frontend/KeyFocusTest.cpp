#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/DrawList.h"
#include "frontend/KeyFocus.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "platform/Collider2D.h"
#include "platform/Driver.h"
#include "platform/Image.h"
#include "platform/InputField.h"
#include "platform/ScrollRect.h"
#include "platform/Slider.h"
#include "platform/Toggle.h"

namespace app {
namespace {

using platform::GameObject;

// Counts the presses a world object gets.
class Pressed : public platform::Component {
  public:
    int presses = 0;
    void OnPress() override { ++presses; }
};

// A main screen: a phone in the middle of the world, two buttons at the bottom (left, right), a
// settings button top right, a help icon on a HUD canvas above, a hidden button, a button under a
// CanvasGroup that lets presses through and one without a size. A panel, closed: its shade, then the
// panel with a close and a help button in its title row, a switch and a slider in its middle row,
// and under them a list of ten buttons seen through a view of three rows.
class KeyFocusTest : public ::testing::Test {
  protected:
    KeyFocusTest()
        : driver([this](platform::Engine& engine) {
              platform::Scene& scene = engine.scene();
              GameObject& camera = scene.CreateObject("Camera");
              scene.mainCamera = &camera.AddComponent<platform::Camera>();
              GameObject& phone = scene.CreateObject("Phone");
              phone.transform.position = {0, -0.3f, 0};
              phone.AddComponent<platform::Collider2D>().radius = 1.9f;
              phonePresses = &phone.AddComponent<Pressed>();

              GameObject& canvas = scene.CreateObject("Canvas");
              canvas.AddComponent<platform::Canvas>();
              scene.mainCanvas = &canvas;
              Button(canvas, "Right", 300, -400);
              Button(canvas, "Left", -300, -400);
              Button(canvas, "Settings", 800, 450);
              Button(canvas, "Hidden", 0, -200).SetActive(false);
              GameObject& passThrough = canvas.AddChild("PassThrough");
              passThrough.AddComponent<platform::CanvasGroup>().blocksRaycasts = false;
              Button(passThrough, "Ghost", 0, 200);
              Button(canvas, "NoSize", 0, 300).transform.size = {0, 0};

              GameObject& shade = canvas.AddChild("PanelShade");
              shade.transform.size = {4000, 3000};
              shade.AddComponent<platform::Image>();  // takes presses, as a panel's dim layer does
              panel = &canvas.AddChild("Panel");
              panel->transform.size = {1200, 900};
              Button(*panel, "PanelClose", 550, 400);
              Button(*panel, "PanelHelp", 450, 400);
              GameObject& toggleObject = Button(*panel, "Switch", -200, 250, false);
              toggle = &toggleObject.AddComponent<platform::Toggle>();
              GameObject& sliderObject = Button(*panel, "Volume", 200, 250, false);
              slider = &sliderObject.AddComponent<platform::Slider>();
              slider->minValue = 0;
              slider->maxValue = 100;
              slider->wholeNumbers = true;
              GameObject& view = panel->AddChild("List");
              view.transform.position = {0, -100, 0};
              view.transform.size = {800, 320};
              list = &view.AddComponent<platform::ScrollRect>();
              GameObject& content = view.AddChild("Content");
              list->content = &content;
              list->contentHeight = 1000;
              content.transform.position = {0, -340, 0};  // its top at the view's top
              for (int i = 0; i < 10; ++i) Button(content, "Row" + std::to_string(i), 0, 440 - 100.0f * i);
              shade.SetActive(false);
              panel->SetActive(false);

              GameObject& hud = scene.CreateObject("Hud");
              hud.AddComponent<platform::Canvas>().sortingOrder = 10;
              Button(hud, "HudIcon", -500, 480);
          }) {
        driver.Load();
    }

    GameObject& Button(GameObject& parent, const std::string& name, float x, float y, bool button = true) {
        GameObject& o = parent.AddChild(name);
        o.transform.position = {x, y, 0};
        o.transform.size = {160, 80};
        o.AddComponent<platform::Image>();
        if (button) o.AddComponent<platform::Button>().AddListener([this, name] { clicked.push_back(name); });
        return o;
    }
    void OpenPanel() {
        driver.scene().Find("PanelShade")->SetActive(true);
        panel->SetActive(true);
    }
    std::vector<std::string> NamesOf(const std::vector<GameObject*>& objects) const {
        std::vector<std::string> names;
        for (const GameObject* o : objects) names.push_back(o->name);
        return names;
    }
    std::string Focused() const { return focus.focused() ? focus.focused()->name : "none"; }

    // Set while the driver builds the scene: declared before it.
    GameObject* panel = nullptr;
    platform::Toggle* toggle = nullptr;
    platform::Slider* slider = nullptr;
    platform::ScrollRect* list = nullptr;
    Pressed* phonePresses = nullptr;
    std::vector<std::string> clicked;
    platform::Driver driver;
    KeyFocus focus{driver.scene()};
};

using Names = std::vector<std::string>;

TEST_F(KeyFocusTest, TheControlsAreThoseOfTheTopmostPanelInReadingOrder) {
    // The main screen: every canvas, top row first, each row from the left; the hidden, the pass-through
    // and the sizeless buttons are not there.
    EXPECT_EQ(NamesOf(focus.Controls()), (Names{"HudIcon", "Settings", "Left", "Right"}));
    OpenPanel();
    // The panel keeps the keys to itself: nothing behind its shade, nor the HUD above it; the list's
    // rows scrolled out of view are there; its title buttons come last.
    Names expected{"Switch", "Volume"};
    for (int i = 0; i < 10; ++i) expected.push_back("Row" + std::to_string(i));
    expected.push_back("PanelHelp");
    expected.push_back("PanelClose");
    EXPECT_EQ(NamesOf(focus.Controls()), expected);
}

TEST_F(KeyFocusTest, MovesGoInReadingOrderOrTowardsTheNearestControl) {
    struct Case {
        std::vector<FocusCommand> commands;
        std::string focused;
    } cases[] = {
        {{FocusCommand::Next}, "HudIcon"},  // from none, the first
        {{FocusCommand::Down}, "HudIcon"},
        {{FocusCommand::Previous}, "Right"},  // from none, the last
        {{FocusCommand::Next, FocusCommand::Next, FocusCommand::Next}, "Left"},
        {{FocusCommand::Previous, FocusCommand::Next}, "HudIcon"},  // round to the first
        {{FocusCommand::Next, FocusCommand::Previous}, "Right"},
        {{FocusCommand::Previous, FocusCommand::Left}, "Left"},
        {{FocusCommand::Next, FocusCommand::Left}, "HudIcon"},  // nothing further
        {{FocusCommand::Previous, FocusCommand::Up}, "Settings"},  // straight above before far aside
        {{FocusCommand::Previous, FocusCommand::Left, FocusCommand::Up}, "HudIcon"},
        {{FocusCommand::Previous, FocusCommand::Down}, "Right"},
    };
    for (const Case& c : cases) {
        focus.LetGo();
        for (FocusCommand command : c.commands) focus.Handle(command);
        EXPECT_EQ(Focused(), c.focused) << c.focused;
    }
}

TEST_F(KeyFocusTest, PressingUsesTheFocusedControlElseTapsThePhone) {
    EXPECT_TRUE(focus.Handle(FocusCommand::Press));  // no focus: the phone in the middle
    EXPECT_EQ(phonePresses->presses, 1);
    focus.Handle(FocusCommand::Previous);
    EXPECT_TRUE(focus.Handle(FocusCommand::Press));
    EXPECT_EQ(clicked, Names{"Right"});
    EXPECT_EQ(phonePresses->presses, 1);
    EXPECT_TRUE(focus.Handle(FocusCommand::Tap));  // a shoulder button taps whatever has the focus
    EXPECT_EQ(phonePresses->presses, 2);
    EXPECT_EQ(clicked, Names{"Right"});

    driver.scene().Find("Right")->GetComponent<platform::Button>()->interactable = false;
    EXPECT_FALSE(focus.Handle(FocusCommand::Press));  // still focused, but it does not react
    EXPECT_EQ(Focused(), "Right");
    EXPECT_EQ(clicked, Names{"Right"});
}

TEST_F(KeyFocusTest, ASwitchFlipsASliderMovesSidewaysAndAFieldTakesTheTyping) {
    OpenPanel();
    focus.Handle(FocusCommand::Next);
    ASSERT_EQ(Focused(), "Switch");
    EXPECT_TRUE(focus.Handle(FocusCommand::Press));
    EXPECT_TRUE(toggle->isOn());
    focus.Handle(FocusCommand::Right);
    ASSERT_EQ(Focused(), "Volume");
    EXPECT_TRUE(focus.Handle(FocusCommand::Right));  // a slider takes Left and Right itself
    EXPECT_TRUE(focus.Handle(FocusCommand::Right));
    EXPECT_EQ(Focused(), "Volume");
    EXPECT_EQ(slider->value(), 20);
    EXPECT_TRUE(focus.Handle(FocusCommand::Left));
    EXPECT_EQ(slider->value(), 10);
    focus.Handle(FocusCommand::Left);
    EXPECT_FALSE(focus.Handle(FocusCommand::Left));  // at its end nothing changes
    EXPECT_EQ(slider->value(), 0);

    auto& field = driver.scene().Find("Row0")->AddComponent<platform::InputField>();
    driver.scene().Find("Row0")->GetComponent<platform::Button>()->SetEnabled(false);
    while (Focused() != "Row0") focus.Handle(FocusCommand::Next);
    EXPECT_TRUE(focus.Handle(FocusCommand::Press));
    EXPECT_TRUE(field.focused);
}

TEST_F(KeyFocusTest, AFocusedRowOfAListIsScrolledIntoView) {
    OpenPanel();
    while (Focused() != "Row0") focus.Handle(FocusCommand::Next);
    EXPECT_EQ(list->scroll(), 0);
    focus.Handle(FocusCommand::Down);
    focus.Handle(FocusCommand::Down);
    EXPECT_EQ(list->scroll(), 0);  // rows 1 and 2 are in view
    focus.Handle(FocusCommand::Down);
    EXPECT_EQ(Focused(), "Row3");
    const auto view = platform::Scene::CanvasRect(*driver.scene().Find("List"));
    auto inView = [&](const char* name) {
        const auto r = platform::Scene::CanvasRect(*driver.scene().Find(name));
        return r.y - r.h / 2 >= view.y - view.h / 2 && r.y + r.h / 2 <= view.y + view.h / 2;
    };
    EXPECT_GT(list->scroll(), 0);
    EXPECT_TRUE(inView("Row3"));
    for (int i = 0; i < 6; ++i) focus.Handle(FocusCommand::Down);
    EXPECT_EQ(Focused(), "Row9");
    EXPECT_TRUE(inView("Row9"));
    for (int i = 0; i < 5; ++i) focus.Handle(FocusCommand::Next);  // round through the title buttons
    EXPECT_EQ(Focused(), "Row0");
    EXPECT_LT(list->scroll(), 100);  // back at the top (but the row's margin)
    EXPECT_TRUE(inView("Row0"));
}

TEST_F(KeyFocusTest, TheFocusGoesWithItsPanelAndTheRingOnlyShowsWhileKeysAreInUse) {
    OpenPanel();
    focus.Handle(FocusCommand::Next);
    EXPECT_EQ(focus.ringObject(), 0u);  // no key has shown the ring yet
    focus.ShowRing();
    EXPECT_EQ(focus.ringObject(), driver.scene().Find("Switch")->id());
    panel->SetActive(false);
    driver.scene().Find("PanelShade")->SetActive(false);
    EXPECT_EQ(Focused(), "none");
    EXPECT_EQ(focus.ringObject(), 0u);
    focus.Handle(FocusCommand::Next);
    EXPECT_EQ(Focused(), "HudIcon");
    focus.LetGo();  // a mouse press
    EXPECT_EQ(Focused(), "none");
    EXPECT_FALSE(focus.ringShown());
}

TEST_F(KeyFocusTest, DirectKeysPressOnlyWhatCanBeReached) {
    EXPECT_TRUE(focus.PressNamed("Left"));
    EXPECT_FALSE(focus.PressNamed("Hidden"));
    OpenPanel();
    EXPECT_FALSE(focus.PressNamed("Left"));  // behind the panel
    EXPECT_EQ(clicked, Names{"Left"});
    EXPECT_EQ(Focused(), "none");  // a direct key moves no focus
}

TEST(KeyFocus, EveryDirectKeyIsOneLowerCaseLetter) {
    std::string seen;
    for (const DirectKey& key : KeyFocus::DirectKeys()) {
        EXPECT_TRUE(key.letter >= 'a' && key.letter <= 'z') << key.object;
        EXPECT_EQ(seen.find(key.letter), std::string::npos) << key.letter << " twice";
        seen += key.letter;
        EXPECT_STREQ(KeyFocus::DirectKeyObject(key.letter), key.object);
    }
    EXPECT_EQ(KeyFocus::DirectKeyObject('x'), nullptr);
}

TEST_F(KeyFocusTest, TheRingIsDrawnAroundTheFocusedControlRightAfterIt) {
    const Layout layout(1920, 1080);
    const DrawList plain = DrawList::Collect(driver.scene(), layout, DrawState{});
    DrawState state;
    state.focusedObject = driver.scene().Find("Left")->id();
    const DrawList list = DrawList::Collect(driver.scene(), layout, state);
    ASSERT_EQ(list.items().size(), plain.items().size() + 8);  // two bands of four sides
    size_t ring = 0;
    while (ring < plain.items().size() &&
           DrawList::ItemSignature(plain.items()[ring]) == DrawList::ItemSignature(list.items()[ring]))
        ++ring;
    // Right after the button (160x80 at canvas (-300, -400): output 580..740, 900..980), so what is
    // drawn later covers the ring as it covers the button.
    ASSERT_GT(ring, 0u);
    EXPECT_EQ(list.items()[ring - 1].x, 580);
    EXPECT_EQ(list.items()[ring - 1].w, 160);
    float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;
    for (size_t i = ring; i < ring + 8; ++i) {
        const DrawItem& item = list.items()[i];
        EXPECT_EQ(item.kind, DrawKind::Box);
        left = std::min(left, item.x);
        right = std::max(right, item.x + item.w);
        top = std::min(top, item.y);
        bottom = std::max(bottom, item.y + item.h);
        const bool outside = item.x + item.w <= 580 || item.x >= 740 || item.y + item.h <= 900 || item.y >= 980;
        EXPECT_TRUE(outside) << "the ring covers the button at item " << i;
    }
    EXPECT_LT(left, 580);
    EXPECT_GT(right, 740);
    EXPECT_LT(top, 900);
    EXPECT_GT(bottom, 980);
    EXPECT_LT(right - left, 160 + 60);
    EXPECT_NE(list.Signature(), plain.Signature());
}

}  // namespace
}  // namespace app
