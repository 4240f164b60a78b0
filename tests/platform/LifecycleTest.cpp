/*
 * Fixes the order in which components are woken, enabled, started, updated and destroyed, and what
 * switching, moving, spawning or removing objects does to that order. Recorder components write
 * their hooks into a log owned by the test, and the test compares that log or the update counters
 * after each change. Waking and enabling happen as soon as an object becomes active, while
 * starting and updating wait for a frame, so many checks sit on both sides of a RunFrames call.
 * The last two tests aim at lists the scene keeps between frames.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/Driver.h"

using namespace platform;

namespace {

// Writes every hook it receives into a shared log as "<name>.<hook>".
class Recorder : public Component {
  public:
    // The log is held by reference and must outlive the component. The tests declare it before the
    // driver, so it is destroyed after the scene and a late hook still has somewhere to write.
    Recorder(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
    void Awake() override { log_.push_back(name_ + ".Awake"); }
    void OnEnable() override { log_.push_back(name_ + ".OnEnable"); }
    void OnDisable() override { log_.push_back(name_ + ".OnDisable"); }
    void Start() override { log_.push_back(name_ + ".Start"); }
    // Updates are counted and not logged; otherwise they would fill the log and checks on its last
    // entry would fail.
    void Update() override { ++updates; }
    void OnDestroy() override { log_.push_back(name_ + ".OnDestroy"); }
    void OnApplicationPause(bool paused) override { log_.push_back(name_ + (paused ? ".Pause" : ".Resume")); }
    int updates = 0;

  private:
    std::vector<std::string>& log_;
    std::string name_;
};

// The same behaviour under another type, so that execution order and searches by type can single
// it out.
class First : public Recorder {
    using Recorder::Recorder;
};

// Keeps the entries that end in the suffix, in log order. The length test comes first because a
// shorter line would make the unsigned subtraction wrap around. Callers include the dot, so that a
// whole hook name is matched.
std::vector<std::string> Only(const std::vector<std::string>& log, const std::string& suffix) {
    std::vector<std::string> out;
    for (auto& line : log)
        if (line.size() >= suffix.size() &&
            line.compare(line.size() - suffix.size(), suffix.size(), suffix) == 0)
            out.push_back(line);
    return out;
}

// An absent entry gives log.size(), an index behind every real one.
size_t IndexOf(const std::vector<std::string>& log, const std::string& entry) {
    for (size_t i = 0; i < log.size(); ++i)
        if (log[i] == entry) return i;
    return log.size();
}

}  // namespace

TEST(Lifecycle, EveryAwakeOfALoadRunsBeforeAnyStartInExecutionOrder) {
    std::vector<std::string> log;
    Driver driver([&](Engine& engine) {
        Scene& scene = engine.scene();
        // The lower number runs first. This object is created last and sits one level deeper, so
        // its place at the front can come only from the order set here.
        scene.SetExecutionOrder<First>(-100);
        scene.CreateObject("a").AddComponent<Recorder>(log, "a");
        scene.CreateObject("b").AddChild("c").AddComponent<First>(log, "first");
    });
    driver.RunFrames(1);
    EXPECT_EQ(log.front(), "first.Awake");
    // OnEnable directly follows Awake on each component, so the later of the two OnEnable entries
    // marks the end of waking.
    size_t lastAwake = std::max(IndexOf(log, "a.OnEnable"), IndexOf(log, "first.OnEnable"));
    EXPECT_LT(lastAwake, IndexOf(log, "first.Start"));
    EXPECT_LT(lastAwake, IndexOf(log, "a.Start"));
    EXPECT_LT(IndexOf(log, "first.Start"), IndexOf(log, "a.Start"));
}

TEST(Lifecycle, HiddenObjectWakesWhenFirstShownAndStartsOnce) {
    std::vector<std::string> log;
    Recorder* hidden = nullptr;
    GameObject* panel = nullptr;
    Driver driver([&](Engine& engine) {
        panel = &engine.scene().CreateObject("panel");
        panel->SetActive(false);
        hidden = &panel->AddChild("label").AddComponent<Recorder>(log, "h");
    });
    driver.RunFrames(3);
    // Three frames pass without a single hook, as a component below a hidden parent has not been
    // woken yet.
    EXPECT_TRUE(log.empty());
    panel->SetActive(true);
    // Both hooks ran inside SetActive, and Start is still missing because it waits for the next
    // frame.
    EXPECT_EQ(log, (std::vector<std::string>{"h.Awake", "h.OnEnable"}));
    driver.RunFrames(1);
    // Hiding and showing again without a frame between still gives a full disable and enable pair,
    // but no second Awake or Start.
    panel->SetActive(false);
    panel->SetActive(true);
    driver.RunFrames(2);
    EXPECT_EQ(Only(log, ".Awake").size(), 1u);
    EXPECT_EQ(Only(log, ".Start").size(), 1u);
    EXPECT_EQ(Only(log, ".OnEnable").size(), 2u);
    EXPECT_EQ(Only(log, ".OnDisable").size(), 1u);
    // One frame before the switch and two after it; the three hidden frames at the beginning count
    // for nothing.
    EXPECT_EQ(hidden->updates, 3);
}

TEST(Lifecycle, EnableAndDisablePairUpThroughParentsAndComponentSwitch) {
    std::vector<std::string> log;
    GameObject *outer = nullptr, *inner = nullptr;
    Recorder* rec = nullptr;
    Driver driver([&](Engine& engine) {
        outer = &engine.scene().CreateObject("outer");
        inner = &outer->AddChild("inner");
        rec = &inner->AddComponent<Recorder>(log, "r");
    });
    driver.RunFrames(1);
    // A hook fires only when the effective state changes, meaning the component's switch together
    // with every object above it. Enables come from the load, from outer being shown and from the
    // last SetEnabled(true), which makes three. Disables come from inner being hidden and from the
    // first SetEnabled(false), which makes two.
    inner->SetActive(false);  // disables
    outer->SetActive(false);  // already inactive below: nothing
    inner->SetActive(true);   // parent still inactive: nothing
    outer->SetActive(true);   // enables
    rec->SetEnabled(false);
    rec->SetEnabled(false);
    rec->SetEnabled(true);
    EXPECT_EQ(Only(log, ".OnEnable").size(), 3u);
    EXPECT_EQ(Only(log, ".OnDisable").size(), 2u);
    int before = rec->updates;
    rec->SetEnabled(false);
    driver.RunFrames(2);
    EXPECT_EQ(rec->updates, before);
}

TEST(Lifecycle, RemovalAfterADelayHappensAtTheEndOfThatFrame) {
    std::vector<std::string> log;
    GameObject* box = nullptr;
    Driver driver([&](Engine& engine) {
        box = &engine.scene().CreateObject("box");
        box->AddChild("child").AddComponent<Recorder>(log, "child");
    });
    driver.RunFrames(1);
    uint64_t id = box->id();
    driver.scene().Destroy(*box, 1.0);
    // 0.9 s is still inside the delay of one second; another 0.2 s passes it.
    driver.Advance(0.9);
    EXPECT_NE(driver.scene().Find("box"), nullptr);
    driver.Advance(0.2);
    EXPECT_EQ(driver.scene().Find("box"), nullptr);
    // Only the parent was destroyed, yet the child is disabled once and then destroyed, in that
    // order.
    EXPECT_EQ(Only(log, ".OnDisable"), std::vector<std::string>{"child.OnDisable"});
    EXPECT_EQ(log.back(), "child.OnDestroy");
    (void)id;
}

TEST(Lifecycle, SpawnedCopyWakesAtOnceAndKeepsWorldPositionOnTheCanvas) {
    std::vector<std::string> log;
    Driver driver([&](Engine& engine) {
        GameObject& canvas = engine.scene().CreateObject("canvas");
        engine.scene().mainCanvas = &canvas;
    });
    driver.RunFrames(1);
    Template recipe = [&](GameObject& o) {
        o.name = "spark";
        o.AddComponent<Recorder>(log, "spark");
    };
    // No parent is given and the last argument is true, so the copy goes under the main canvas.
    // Its world position is turned into canvas units at 108 each: 1.5 becomes 162 and -2 becomes
    // -216.
    GameObject& spark = driver.scene().Instantiate(recipe, {1.5f, -2.0f, 0}, nullptr, true);
    EXPECT_EQ(log, (std::vector<std::string>{"spark.Awake", "spark.OnEnable"}));
    EXPECT_EQ(spark.parent(), driver.scene().mainCanvas);
    EXPECT_FLOAT_EQ(spark.transform.position.x, 162.0f);
    EXPECT_FLOAT_EQ(spark.transform.position.y, -216.0f);
    driver.RunFrames(1);
    // Start is held back until a frame runs, even though the copy woke at once.
    EXPECT_EQ(log.back(), "spark.Start");
}

TEST(Lifecycle, ApplicationEventsReachActiveComponentsOnly) {
    std::vector<std::string> log;
    GameObject* off = nullptr;
    Driver driver([&](Engine& engine) {
        engine.scene().CreateObject("on").AddComponent<Recorder>(log, "on");
        off = &engine.scene().CreateObject("off");
        off->AddComponent<Recorder>(log, "off");
    });
    driver.RunFrames(1);
    off->SetActive(false);
    // Drops the entries from loading and hiding, so the whole log can be compared with just the
    // two application events.
    log.clear();
    driver.Pause();
    driver.Resume();
    EXPECT_EQ(log, (std::vector<std::string>{"on.Pause", "on.Resume"}));
}

// The scene keeps its list of updating components between frames: every change of who is active must
// reach it by the next frame, for the changed object and for its children.
TEST(Lifecycle, UpdatesFollowEveryChangeOfWhoIsActive) {
    std::vector<std::string> log;
    GameObject* parent = nullptr;
    GameObject* child = nullptr;
    Recorder* own = nullptr;
    Recorder* inner = nullptr;
    Recorder* added = nullptr;
    Driver driver([&](Engine& engine) {
        parent = &engine.scene().CreateObject("parent");
        own = &parent->AddComponent<Recorder>(log, "own");
        child = &parent->AddChild("child");
        inner = &child->AddComponent<Recorder>(log, "inner");
    });
    driver.RunFrames(1);
    // One change, and the number of updates each of the three components must get in the frame
    // that follows it.
    struct Step {
        const char* change;
        std::function<void()> apply;
        int own, inner, added;  // updates in the frame after the change
    };
    // The steps build on one another, so their order matters: the child hidden in the second step
    // is why showing the parent in the third wakes only the parent's own component. The pointer to
    // the added component stays null until its step has run.
    const std::vector<Step> steps{
        {"parent hidden", [&] { parent->SetActive(false); }, 0, 0, 0},
        {"child hidden under a hidden parent", [&] { child->SetActive(false); }, 0, 0, 0},
        {"parent shown, child still hidden", [&] { parent->SetActive(true); }, 1, 0, 0},
        {"child shown", [&] { child->SetActive(true); }, 1, 1, 0},
        {"component disabled", [&] { inner->SetEnabled(false); }, 1, 0, 0},
        {"component enabled", [&] { inner->SetEnabled(true); }, 1, 1, 0},
        {"component added to a live object", [&] { added = &child->AddComponent<Recorder>(log, "added"); }, 1,
         1, 1},
        {"child hidden again", [&] { child->SetActive(false); }, 1, 0, 0},
        {"child shown again", [&] { child->SetActive(true); }, 1, 1, 1},
    };
    for (const Step& step : steps) {
        // Counters are read before the change, so the differences below cover exactly one frame.
        const int own0 = own->updates, inner0 = inner->updates, added0 = added ? added->updates : 0;
        step.apply();
        driver.RunFrames(1);
        EXPECT_EQ(own->updates - own0, step.own) << step.change;
        EXPECT_EQ(inner->updates - inner0, step.inner) << step.change;
        EXPECT_EQ(added ? added->updates - added0 : 0, step.added) << step.change;
    }
    // A removed object's components stop updating (and nothing is left pointing at them).
    driver.engine().scene().Destroy(*child);
    // The removal is completed within this frame, so counting begins after it. From here on only
    // the parent's component is read, since the other two went with the child.
    driver.RunFrames(1);
    const int own0 = own->updates;
    driver.RunFrames(2);
    EXPECT_EQ(own->updates - own0, 2);
    // Only the parent is left.
    EXPECT_EQ(driver.engine().scene().objectCount(), 1u);
}

// The scene keeps its answers to FindComponents: adding, removing and reordering must still show in the
// next answer, in tree order.
TEST(Lifecycle, FoundComponentsFollowAddingRemovingAndReordering) {
    std::vector<std::string> log;
    Driver driver([&](Engine& engine) {
        GameObject& root = engine.scene().CreateObject("root");
        root.AddChild("a").AddComponent<Recorder>(log, "a");
        root.AddChild("b").AddComponent<Recorder>(log, "b");
    });
    driver.RunFrames(1);
    Scene& scene = driver.engine().scene();
    // Joins the names of the owning objects in the order of the answer, so one string shows both
    // who was found and in which order.
    auto names = [&] {
        std::string out;
        for (Recorder* r : scene.FindComponents<Recorder>()) out += r->gameObject().name;
        return out;
    };
    GameObject& root = *scene.Find("root");
    // This first search gives the scene an answer to keep; each later one must differ from it
    // where the tree has changed.
    EXPECT_EQ(names(), "ab");
    root.AddChild("c").AddComponent<Recorder>(log, "c");
    EXPECT_EQ(names(), "abc") << "added";
    // The last sibling is drawn in front of the others, and in tree order it comes at the end.
    scene.Find("a")->SetAsLastSibling();
    EXPECT_EQ(names(), "bca") << "moved to the front";
    scene.Find("b")->SetActive(false);
    EXPECT_EQ(names(), "bca") << "hidden ones are found too";
    // The recipe sets no object name, so it is given afterwards on the returned object. The "d"
    // inside the recipe is only the recorder's label in the log, which names() does not read.
    scene.Instantiate([&](GameObject& o) { o.AddComponent<Recorder>(log, "d"); }, {}, &root).name = "d";
    EXPECT_EQ(names(), "bcad") << "spawned";
    scene.Destroy(*scene.Find("c"));
    // Destroy takes effect in a frame, so one has to pass before the object is missing from the
    // answer.
    driver.RunFrames(1);
    EXPECT_EQ(names(), "bad") << "removed";
    // Each component here is a plain Recorder, so a search for the derived type finds none,
    // although the search for its base has just found three.
    EXPECT_EQ(scene.FindComponents<First>().size(), 0u) << "another type keeps its own answer";
}
