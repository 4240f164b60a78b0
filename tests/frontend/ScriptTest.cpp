/*
 * Tests the small script language that drives the game, first as text and then in action. The
 * parsing tests turn lines into commands or into errors that carry a line number. The running
 * tests build a tiny scene in a driver, wrap it in a play session and let a ScriptRunner work
 * through the parsed commands, with a recording host in place of the window. What happened is then
 * read from the scene's components, the host's lists and the engine's clocks. Session, scene and
 * host live through a whole test, so several runs in one test build on each other.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/DateTime.h"
#include "frontend/PlaySession.h"
#include "frontend/Script.h"
#include "frontend/ScriptRunner.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Driver.h"
#include "platform/InputField.h"
#include "platform/Toggle.h"

namespace app {
namespace {

// Turns a command into one line, so that the tables can hold plain strings. Coordinates are cut to
// whole numbers, so "tap 10.5 20" shows as "tap 10 20", while seconds keep the six decimals of
// std::to_string. Names and texts stand in brackets to make leading and trailing spaces visible.
std::string Describe(const ScriptCommand& c) {
    switch (c.op) {
        case ScriptOp::Tap:
            return "tap " + std::to_string(static_cast<int>(c.x)) + " " +
                   std::to_string(static_cast<int>(c.y));
        case ScriptOp::Drag:
            return "drag " + std::to_string(static_cast<int>(c.x)) + " " + std::to_string(static_cast<int>(c.y)) +
                   " " + std::to_string(static_cast<int>(c.toX)) + " " + std::to_string(static_cast<int>(c.toY)) +
                   " " + std::to_string(c.seconds);
        case ScriptOp::Click:
            return "click [" + c.name + "]";
        case ScriptOp::Press:
            return "press [" + c.name + "]";
        case ScriptOp::Type:
            return "type [" + c.name + "] [" + c.text + "]";
        case ScriptOp::Key:
            // Whatever is neither Back nor Enter is shown as backspace, so a further GameKey would
            // need its own branch here.
            return std::string("key ") + (c.key == GameKey::Back    ? "back"
                                          : c.key == GameKey::Enter ? "enter"
                                                                    : "backspace");
        case ScriptOp::PlayerKey:
            return "player key [" + c.name + "]";
        case ScriptOp::Pad:
            return "pad [" + c.name + "]";
        case ScriptOp::Wait:
            return "wait " + std::to_string(c.seconds);
        case ScriptOp::ClockAdvance:
            return "clock " + std::to_string(c.seconds);
        case ScriptOp::ClockSet:
            return "clock at " + DateTime::Format(c.at);
        case ScriptOp::Pause:
            return "pause";
        case ScriptOp::Resume:
            return "resume";
        case ScriptOp::Screenshot:
            return "screenshot [" + c.name + "]";
        case ScriptOp::Locate:
            return "locate [" + c.name + "]";
        case ScriptOp::Play:
            return "play " + std::to_string(c.seconds) + " [" + c.name + "]";
        case ScriptOp::Quit:
            return "quit";
    }
    // Reached only by a value outside the cases. The switch has no default on purpose of warnings:
    // a compiler can then point out an enumerator that was forgotten.
    return "?";
}

TEST(ScriptParse, EveryCommand) {
    struct Case {
        const char* line;
        std::string parsed;
    };
    // The text of "type" is the rest of the line: spaces at its ends are trimmed, those inside
    // stay, and '#' and stray quotes are ordinary characters. Quotes around the whole text keep
    // its outer spaces. After other commands, as in "wait 3600 # an hour", '#' starts a comment.
    // The key names esc, back, enter and backspace become game keys in any case tried here; other
    // names are passed on in lower case as player keys.
    const Case cases[] = {
        {"tap 640 360", "tap 640 360"},
        {"  tap 10.5 20   ", "tap 10 20"},
        {"drag 300 500 300 100 0.25", "drag 300 500 300 100 0.250000"},
        {"click SaveButton", "click [SaveButton]"},
        {"click \"Close Button\"", "click [Close Button]"},
        {"press ClickObject", "press [ClickObject]"},
        {"type NameField Zażółć gęślą jaźń", "type [NameField] [Zażółć gęślą jaźń]"},
        {"type NameField   two  spaces inside  ", "type [NameField] [two  spaces inside]"},
        {"type NameField \" padded \"", "type [NameField] [ padded ]"},
        {"type NameField # not a comment <b>", "type [NameField] [# not a comment <b>]"},
        {"type \"Name Field\" it's \"quoted", "type [Name Field] [it's \"quoted]"},
        {"type NameField", "type [NameField] []"},
        {"key esc", "key back"},
        {"key ESC", "key back"},
        {"key back", "key back"},
        {"key enter", "key enter"},
        {"key backspace", "key backspace"},
        {"key Tab", "player key [tab]"},
        {"key shift-tab", "player key [shift-tab]"},
        {"key space", "player key [space]"},
        {"key S", "player key [s]"},
        {"pad A", "pad [a]"},
        {"pad stick-down", "pad [stick-down]"},
        {"wait 2.5", "wait 2.500000"},
        {"wait 0", "wait 0.000000"},
        {"wait 3600 # an hour", "wait 3600.000000"},
        {"clock +3600", "clock 3600.000000"},
        {"clock -60", "clock -60.000000"},
        {"clock 2026-03-01 23:59:30", "clock at 2026-03-01 23:59:30"},
        {"pause", "pause"},
        {"resume", "resume"},
        {"screenshot /tmp/a.png", "screenshot [/tmp/a.png]"},
        {"screenshot \"my shots/a.png\"", "screenshot [my shots/a.png]"},
        {"locate ShopItem0Open", "locate [ShopItem0Open]"},
        {"play 2.5", "play 2.500000 []"},
        {"play 30 DecisionPanel", "play 30.000000 [DecisionPanel]"},
        {"quit\r", "quit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ScriptParseResult r = Script::Parse(c.line);
        // The message is built only when the assertion fails, so errors[0] is not touched while
        // the list is empty.
        ASSERT_TRUE(r.ok()) << r.errors[0];
        ASSERT_EQ(r.commands.size(), 1u);
        EXPECT_EQ(Describe(r.commands[0]), c.parsed);
        EXPECT_EQ(r.commands[0].line, 1);
    }
}

TEST(ScriptParse, BadLinesNameTheirLineNumber) {
    struct Case {
        const char* line;
        // A part of the message, looked for anywhere after the line number.
        std::string error;
    };
    // Besides wrong word counts the table holds numbers that look valid: "nan" is refused, 1e400
    // is too large for a double, 30 February does not exist, and 1969 lies before the Unix epoch.
    // Commands are case-sensitive, so "Tap" is unknown although key names ignore case.
    const Case cases[] = {
        {"jump 3", "unknown command 'jump'"},
        {"Tap 1 2", "unknown command 'Tap'"},
        {"tap 1", "expected 'tap X Y'"},
        {"tap 1 2 3", "expected 'tap X Y'"},
        {"tap left 2", "tap needs two numbers"},
        {"drag 1 2 3 4", "expected 'drag X Y TO_X TO_Y SECONDS'"},
        {"drag 1 2 3 up 1", "drag needs five numbers, not 'up'"},
        {"drag 1 2 3 4 -1", "a drag lasts 0 to 60 seconds"},
        {"tap nan 2", "tap needs two numbers"},
        {"click", "expected 'click NAME'"},
        {"click a b", "expected 'click NAME'"},
        {"click \"\"", "click needs an object name"},
        {"press \"Unclosed", "a quote is not closed"},
        {"press \"a\"b", "a quoted word must end at a space"},
        {"type", "expected 'type NAME TEXT...'"},
        {"key", "expected 'key NAME'"},
        {"key a b", "expected 'key NAME'"},
        {"pad", "expected 'pad NAME'"},
        {"wait", "expected 'wait SECONDS'"},
        {"wait -1", "wait needs a number of seconds of 0 or more"},
        {"wait 1e400", "wait needs a number"},
        {"wait soon", "wait needs a number"},
        {"wait 90000", "more than one day"},
        {"clock", "expected 'clock +SECONDS'"},
        {"clock +x", "clock needs +SECONDS or -SECONDS"},
        {"clock 2026-02-30 10:00:00", "clock needs a local date and time"},
        {"clock 10:00:00", "expected 'clock +SECONDS'"},
        {"clock +1e18", "more than a hundred years"},
        {"clock -1e18", "more than a hundred years"},
        {"clock 1969-12-31 23:59:59", "clock needs a local date and time"},
        {"pause now", "expected 'pause'"},
        {"screenshot", "expected 'screenshot FILE'"},
        {"quit 0", "expected 'quit'"},
        {"locate", "expected 'locate NAME'"},
        {"locate a b", "expected 'locate NAME'"},
        {"play", "expected 'play SECONDS' or 'play SECONDS NAME'"},
        {"play 1 a b", "expected 'play SECONDS' or 'play SECONDS NAME'"},
        {"play soon", "play lasts 0 to 600 seconds, not 'soon'"},
        {"play 601", "play lasts 0 to 600 seconds"},
        {"play -1 DecisionPanel", "play lasts 0 to 600 seconds"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ScriptParseResult r = Script::Parse(std::string("# header\n\nwait 1\n") + c.line + "\n");
        ASSERT_EQ(r.errors.size(), 1u);
        // rfind with a start position of 0 can match only at the beginning, so this asks whether
        // the message starts with the prefix.
        EXPECT_EQ(r.errors[0].rfind("line 4: ", 0), 0u) << r.errors[0];
        EXPECT_NE(r.errors[0].find(c.error), std::string::npos) << r.errors[0];
        EXPECT_EQ(r.commands.size(), 1u);  // the good line is kept
    }
}

TEST(ScriptParse, CommentsBlankLinesAndEveryErrorListed) {
    ScriptParseResult r =
        Script::Parse("# a run\n\n   \n\t# indented comment\nwait 1\r\nbogus\nclick\n   quit\n");
    ASSERT_EQ(r.errors.size(), 2u);
    EXPECT_EQ(r.errors[0].rfind("line 6: ", 0), 0u);
    EXPECT_EQ(r.errors[1].rfind("line 7: ", 0), 0u);
    ASSERT_EQ(r.commands.size(), 2u);
    // The line ends in a carriage return and a newline, which must count as one line end.
    EXPECT_EQ(r.commands[0].line, 5);
    EXPECT_EQ(r.commands[1].line, 8);
    // An empty script is valid and does nothing, whereas a file that cannot be opened is an error.
    EXPECT_TRUE(Script::Parse("").ok());
    EXPECT_TRUE(Script::Parse("").commands.empty());
    EXPECT_FALSE(Script::Load("/nonexistent/dir/run.txt").ok());
}

// A host that records what the runner asked of the window.
class RecordingHost : public ScriptHost {
  public:
    // Reports that nothing was hit; the runner takes that as a normal tap, not as a failure.
    platform::GameObject* Tap(platform::Vec2 p) override {
        taps.push_back(p);
        return nullptr;
    }
    void Finger(FingerStep step, platform::Vec2 p) override { fingers.push_back({step, p}); }
    // An empty string means success. Any other text is the reason, which the runner puts into its
    // own error; the one file name refused here lets a test provoke that.
    std::string Screenshot(const std::string& file) override {
        shots.push_back(file);
        return file == "unwritable.png" ? "cannot write it" : "";
    }
    Layout WindowLayout() const override { return layout; }
    void Say(const std::string& line) override { said.push_back(line); }
    std::vector<platform::Vec2> taps;
    std::vector<std::pair<FingerStep, platform::Vec2>> fingers;
    std::vector<std::string> shots;
    std::vector<std::string> said;
    // Tests may replace it before a run to try another window.
    Layout layout{1280, 720};
};

// Makes a button pressable after a few frames.
class Releaser : public platform::Component {
  public:
    void Update() override {
        // Compares with == after counting, so the button is released once, on the fifth update,
        // and later updates leave it alone.
        if (++frames == 5) button->interactable = true;
    }
    // Has to be set before the next frame runs; the fifth update uses it without a check.
    platform::Button* button = nullptr;
    int frames = 0;
};

// Records what the scene's components hear.
class Recorder : public platform::Component {
  public:
    void OnPress() override { ++presses; }
    void Update() override {
        // Counts the frames in which the key went down. A press that stayed "down" for two frames
        // would show up as an extra count.
        if (engine().input().GetBackKeyDown()) ++backKeys;
    }
    // Keeps the order of the notices as well as their number.
    void OnApplicationPause(bool paused) override { notices.push_back(paused ? "pause" : "resume"); }
    int presses = 0, backKeys = 0;
    std::vector<std::string> notices;
};

// A scene with one object for each way a command can succeed or fail, and counters for what
// reached it. The driver builds the scene, the session runs its frames, and Run feeds it scripts.
class ScriptRun : public ::testing::Test {
  protected:
    ScriptRun()
        : driver([this](platform::Engine& engine) {
              platform::Scene& scene = engine.scene();
              // Stands outside the canvas and has a Recorder but no button or input field, so
              // "press Thing" works while "click Thing" and "type Thing" must fail.
              auto& world = scene.CreateObject("Thing");
              recorder = &world.AddComponent<Recorder>();
              auto& canvas = scene.CreateObject("Canvas");
              canvas.AddComponent<platform::Canvas>();
              scene.mainCanvas = &canvas;
              auto& save = canvas.AddChild("SaveButton");
              button = &save.AddComponent<platform::Button>();
              button->AddListener([this] { ++clicks; });
              auto& name = canvas.AddChild("NameField");
              field = &name.AddComponent<platform::InputField>();
              // Called when an edit ends, which shows whether typing finishes the edit or only
              // changes the text.
              field->onEndEdit.push_back([this](const std::string& text) { ended.push_back(text); });
              music = &canvas.AddChild("MusicToggle").AddComponent<platform::Toggle>();
              // Has a button but is inactive, so a command that does not find it was turned away
              // for that reason and not for a missing button.
              auto& hidden = canvas.AddChild("Hidden");
              hidden.AddComponent<platform::Button>();
              hidden.SetActive(false);
          }),
          session(driver.engine(), [this] {
              // The session calls this when it saves; nothing is written, the call is only counted
              // and its frame noted.
              ++autosaves;
              savedAtFrame = driver.engine().time().frameCount;
          }) {
        // A fixed start time makes the clock tests repeatable. It is set before the session
        // starts, so the session never sees the machine's own time from this clock.
        driver.clock().Set(DateTime::UnixAsUtc(*DateTime::Parse("2026-05-01 12:00:00")));
        session.Start();
    }

    // Parses a script and runs it with a new runner. Only the runner is new: frame count, clock,
    // scene state and the host's lists carry over from an earlier call, so tests take a reading
    // before a run and compare the difference.
    ScriptRunner::Outcome Run(const std::string& text) {
        ScriptParseResult parsed = Script::Parse(text);
        EXPECT_TRUE(parsed.ok());
        ScriptRunner runner(session, host, &driver.clock());
        return runner.Run(parsed.commands);
    }

    // Filled in by the scene builder, so declared before the driver that runs it.
    Recorder* recorder = nullptr;
    platform::Button* button = nullptr;
    platform::InputField* field = nullptr;
    platform::Toggle* music = nullptr;
    std::vector<std::string> ended;
    int clicks = 0, autosaves = 0;
    int64_t savedAtFrame = 0;  // the frame of the last autosave
    // Comes after the pointers above because its constructor already fills them through the scene
    // builder; declared earlier, it would have them reset to null by their initialisers.
    platform::Driver driver;
    // Uses the driver's engine, so it is built after the driver and destroyed before it.
    PlaySession session;
    RecordingHost host;
};

TEST_F(ScriptRun, ClicksPressesTypesAndTaps) {
    auto outcome =
        Run("click SaveButton\npress Thing\ntype NameField Ola\ntap 100 200\nscreenshot a.png\nclick "
            "MusicToggle\n");
    EXPECT_EQ(outcome.error, "");
    EXPECT_FALSE(outcome.quit);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(recorder->presses, 1);
    EXPECT_EQ(field->text(), "Ola");
    // One entry with the whole text: the edit ends once, not after each letter.
    EXPECT_EQ(ended, std::vector<std::string>{"Ola"});
    ASSERT_EQ(host.taps.size(), 1u);
    EXPECT_EQ(host.taps[0], (platform::Vec2{100, 200}));
    EXPECT_EQ(host.shots, std::vector<std::string>{"a.png"});
    EXPECT_TRUE(music->isOn());
}

TEST_F(ScriptRun, ADragMovesTheFingerOverItsFramesAndAClickWaitsForAHeldButton) {
    // Taken before the run, because the frame count goes on from whatever the session's start has
    // used.
    const int64_t frames = driver.engine().time().frameCount;
    EXPECT_EQ(Run("drag 100 500 100 200 0.1\n").error, "");
    // 0.1 seconds at 60 frames a second are 6 frames.
    EXPECT_EQ(driver.engine().time().frameCount - frames, 6);
    // One step down at the start, one for each of the 6 frames, and one up at the end.
    ASSERT_EQ(host.fingers.size(), 8u);
    EXPECT_EQ(host.fingers.front().first, ScriptHost::FingerStep::Down);
    EXPECT_EQ(host.fingers.front().second, (platform::Vec2{100, 500}));
    // The way from 500 to 200 is 300 long, so each of the 6 frames moves the finger by 50, and the
    // first one brings it to 450.
    EXPECT_EQ(host.fingers[1].second, (platform::Vec2{100, 450}));
    EXPECT_EQ(host.fingers.back().first, ScriptHost::FingerStep::Up);
    EXPECT_EQ(host.fingers.back().second, (platform::Vec2{100, 200}));

    // A button a panel holds back for a moment is waited for, as a player would wait.
    button->interactable = false;
    // The release comes from inside the game's frames, so the click succeeds only if the runner
    // keeps frames running while it waits. The failure test below shows the other end: a button
    // that stays disabled makes the click give up.
    driver.scene().mainCanvas->AddComponent<Releaser>().button = button;
    EXPECT_EQ(Run("click SaveButton\n").error, "");
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScriptRun, LocateTellsWhereAnObjectIsInWindowPoints) {
    // 300 canvas pixels right of the middle, 120x60: at 2/3 of the canvas in a 1280x720 window.
    button->gameObject().transform.position = {300, 0, 0};
    // Two thirds of 300 is 200, so the centre lies at 640 + 200 = 840 across and 360 down. The
    // size becomes 80x40, and the reported corner is 840 - 40 = 800 and 360 - 20 = 340.
    button->gameObject().transform.size = {120, 60};
    // Makes "locate" add "off" to its answer; an object that is hidden or does not exist gives
    // "none" and is no error.
    button->interactable = false;
    // The second layout has twice the pixels on the same 1280x720 points. Both must give the same
    // answer, since it is in points.
    for (Layout layout : {Layout(1280, 720), Layout(2560, 1440, 1280, 720)}) {  // a HiDPI window too
        host.layout = layout;
        // The host is shared by both rounds, so the first round's lines have to go before the
        // second is compared.
        host.said.clear();
        EXPECT_EQ(Run("locate SaveButton\nlocate Hidden\nlocate \"No Such\"\n").error, "");
        const std::vector<std::string> said{"locate SaveButton 800 340 80 40 off", "locate Hidden none",
                                            "locate No Such none"};
        EXPECT_EQ(host.said, said);
    }
    // Real time is the window's: a host without it says so, and the run stops there.
    EXPECT_EQ(Run("play 1\nclick SaveButton\n").error, "line 1: play: no real-time play here");
}

TEST_F(ScriptRun, FailuresStopTheRunAndNameTheLine) {
    struct Case {
        const char* script;
        std::string error;
    };
    // Holds for the whole table, so "click SaveButton" finds its button but gets no reaction from
    // it.
    button->interactable = false;
    const Case cases[] = {
        {"wait 0\nclick Missing\nclick SaveButton", "line 2: click Missing: no active object named Missing"},
        {"click Hidden", "line 1: click Hidden: no active object named Hidden"},
        {"click Thing", "line 1: click Thing: the object has no button"},
        {"click SaveButton", "line 1: click SaveButton: the button did not react"},
        {"type Thing hello", "line 1: type Thing: no active input field named Thing"},
        {"key enter", "line 1: key: no input field has the focus"},
        {"\n\nscreenshot unwritable.png", "line 3: screenshot: cannot write it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        auto outcome = Run(c.script);
        // Only the beginning is compared, so a message may go on with further detail.
        EXPECT_EQ(outcome.error.rfind(c.error, 0), 0u) << outcome.error;
    }
    EXPECT_EQ(clicks, 0);
}

TEST_F(ScriptRun, WaitRunsGameTimeAndAutosavesEveryMinute) {
    // Game time follows timeScale and unscaledTime does not; the checks below use the difference
    // between the two.
    const double before = driver.engine().time().time;
    const int64_t frames = driver.engine().time().frameCount;
    EXPECT_EQ(Run("wait 2.5").error, "");
    EXPECT_NEAR(driver.engine().time().time - before, 2.5, 1e-6);
    EXPECT_EQ(driver.engine().time().frameCount - frames, 150);  // 60 frames per game second
    // At half speed, a game second takes two seconds of real time.
    driver.engine().time().timeScale = 0.5;
    const double real = driver.engine().time().unscaledTime;
    EXPECT_EQ(Run("wait 1").error, "");
    // One game second at a scale of 0.5 is 1 / 0.5 = 2 seconds of unscaled time.
    EXPECT_NEAR(driver.engine().time().unscaledTime - real, 2, 1e-6);
    // With game time stopped, a wait counts real time so that it ends.
    driver.engine().time().timeScale = 0;
    EXPECT_EQ(Run("wait 1").error, "");
    // Game time has to move again, or the long wait below would be counted in unscaled time like
    // the one just done.
    driver.engine().time().timeScale = 1;
    // So far the waits add up to 2.5 + 1 + 0 game seconds and 2.5 + 2 + 1 unscaled ones, both well
    // under a minute.
    EXPECT_EQ(autosaves, 0);
    // Two game minutes go by in far less than a second of real time: one autosave, as the wait ends.
    EXPECT_EQ(Run("wait 120").error, "");
    EXPECT_GE(autosaves, 1);
    // The upper bound rules out saving as game time races by: 120 seconds at 60 frames each are
    // 7200 frames.
    EXPECT_LE(autosaves, 2);
    // A save made earlier in the wait would lose the game time after it, so the last one must fall
    // on the final frame.
    EXPECT_EQ(savedAtFrame, driver.engine().time().frameCount) << "the last save has the wait's end";
}

TEST_F(ScriptRun, ClockMovesAndSetsLocalTime) {
    // Local time is two hours ahead of UTC, which tells the two apart in the checks below.
    driver.clock().utcOffsetSeconds = 7200;
    const int64_t start = driver.clock().UnixSeconds();
    EXPECT_EQ(Run("clock +3600").error, "");
    EXPECT_EQ(driver.clock().UnixSeconds(), start + 3600);
    EXPECT_EQ(Run("clock -60").error, "");
    // Moves add up: 3600 forward and 60 back leave 3540.
    EXPECT_EQ(driver.clock().UnixSeconds(), start + 3540);
    EXPECT_EQ(Run("clock 2026-12-24 18:30:00").error, "");
    EXPECT_EQ(DateTime::Format(driver.clock().LocalNow()), "2026-12-24 18:30:00");
    // The script gives local time, so 18:30 with an offset of 7200 seconds is 16:30 in UTC.
    EXPECT_EQ(driver.clock().UnixSeconds(), DateTime::UnixAsUtc(*DateTime::Parse("2026-12-24 16:30:00")));
    // The clock runs on with game frames.
    EXPECT_EQ(Run("wait 2.5").error, "");
    // The clock stands at 18:30:02.5, and the format shows whole seconds without rounding up.
    EXPECT_EQ(DateTime::Format(driver.clock().LocalNow()), "2026-12-24 18:30:02");

    RecordingHost host2;
    // A null clock is allowed and means that time cannot be moved; a clock command then ends in an
    // error instead of being ignored.
    ScriptRunner noClock(session, host2, nullptr);
    auto outcome = noClock.Run(Script::Parse("clock +5").commands);
    EXPECT_NE(outcome.error.find("not running on a script clock"), std::string::npos);
}

TEST_F(ScriptRun, KeysPauseResumeAndQuit) {
    // Drops whatever notices came before, so that only those of this script are compared.
    recorder->notices.clear();
    auto outcome = Run("key esc\nkey esc\npause\nresume\nquit\nclick SaveButton\n");
    EXPECT_EQ(outcome.error, "");
    EXPECT_TRUE(outcome.quit);
    // Two presses in a row must be seen as two, so the key has to come up between them.
    EXPECT_EQ(recorder->backKeys, 2);
    EXPECT_EQ(recorder->notices, (std::vector<std::string>{"pause", "resume"}));
    EXPECT_EQ(clicks, 0);  // nothing after quit runs

    // Enter and Backspace edit the focused field; Esc then closes the keyboard instead of going back.
    field->SetText("Olaf");
    // Focus is set by hand, since the key commands act on whichever field has it.
    field->focused = true;
    EXPECT_EQ(Run("key backspace\nkey esc").error, "");
    // Backspace takes one letter off the end, "Olaf" to "Ola".
    EXPECT_EQ(field->text(), "Ola");
    EXPECT_FALSE(field->focused);
    // Still the two from the first run: the field used up this Esc, and the scene never saw a back
    // key.
    EXPECT_EQ(recorder->backKeys, 2);
}

TEST_F(ScriptRun, StopsWhenTheGameQuits) {
    // Added after the fixture's own listener, so the same click is counted and then asks the game
    // to quit.
    button->AddListener([this] { driver.engine().application().Quit(); });
    auto outcome = Run("click SaveButton\nclick SaveButton\n");
    // The script has no quit command; the outcome reports the game's own quit in the same way, and
    // the second click is not carried out.
    EXPECT_TRUE(outcome.quit);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace app
