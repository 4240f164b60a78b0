#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/PlaySession.h"
#include "platform/Clock.h"

namespace app {

enum class ScriptOp {
    Tap,
    Drag,
    Click,
    Press,
    Type,
    Key,
    PlayerKey,
    Pad,
    Wait,
    ClockAdvance,
    ClockSet,
    Pause,
    Resume,
    Screenshot,
    Locate,
    Play,
    Quit
};

// One line of a script. Only the fields of its operation are used.
struct ScriptCommand {
    ScriptOp op = ScriptOp::Quit;
    int line = 0;        // 1-based line in the script text
    float x = 0, y = 0;  // Tap: window point; Drag: where the finger goes down
    float toX = 0, toY = 0;  // Drag: where it lifts
    std::string name;    // Click, Press, Type, Locate, Play: object; Screenshot: file; PlayerKey, Pad: key
    std::string text;    // Type: the text (UTF-8)
    GameKey key = GameKey::Back;
    // Wait: game seconds; ClockAdvance: seconds (may be negative); Drag: its length; Play: real seconds
    double seconds = 0;
    platform::LocalDateTime at;  // ClockSet: local date and time
};

struct ScriptParseResult {
    std::vector<ScriptCommand> commands;
    std::vector<std::string> errors;  // "line 3: ..." one per bad line
    bool ok() const { return errors.empty(); }
};

// The line-based language of scripted runs (docs/scripting.md):
//
//   tap X Y                       a finger press at window point X Y (points, origin top left)
//   drag X Y TO_X TO_Y SECONDS    a finger down at X Y, moved evenly to TO_X TO_Y, lifted there
//   click NAME                    clicks the button (or flips the switch) on the active object NAME
//   press NAME                    presses the world object NAME (its OnPress hooks)
//   type NAME TEXT...             replaces the text of the input field on NAME, then ends the edit
//   key esc|back|enter|backspace  a key press, then one frame
//   key tab|shift-tab|up|down|left|right|space|LETTER
//                                 a key as the window hears it (the focus ring, the direct keys),
//                                 then one frame
//   pad a|b|up|down|left|right|shoulder|stick-up|stick-down|stick-left|stick-right
//                                 a button or stick push of an emulated game controller, then one frame
//   wait SECONDS                  runs SECONDS of game time at 60 frames per game second
//   clock +SECONDS | -SECONDS     moves the clock
//   clock YYYY-MM-DD HH:MM:SS     sets the clock to a local date and time
//   pause | resume                the application's pause and resume notices
//   screenshot FILE               writes the current frame as a PNG image
//   locate NAME                   prints where the active object NAME is: "locate NAME X Y W H on|off"
//                                 (its box in window points, whether it takes presses now), or
//                                 "locate NAME none"
//   play SECONDS [NAME]           plays SECONDS of real time as for a player, whose mouse and keys the
//                                 window hears (a tool presses them from outside); with NAME, stops early
//                                 once an active object NAME exists
//   quit                          quits as closing the window does
//
// Blank lines and lines starting with '#' are ignored; outside the text of `type`, a word starting
// with '#' begins a comment. Names and file names with spaces go in double quotes.
class Script {
  public:
    static ScriptParseResult Parse(std::string_view text);
    // Reads and parses a file; a file that cannot be read is one error.
    static ScriptParseResult Load(const std::filesystem::path& file);
    // The longest single wait, in game seconds (one day): a longer run is more likely a typo.
    static constexpr double kMaxWaitSeconds = 86400;
    // The longest drag: a finger held longer is a typo, or a wait.
    static constexpr double kMaxDragSeconds = 60;
    // The longest real-time play in one line: ten minutes.
    static constexpr double kMaxPlaySeconds = 600;
    // The longest single clock jump (about a hundred years); dates run from 1970 to 9999.
    static constexpr double kMaxClockJumpSeconds = 100.0 * 366 * 86400;
};

}  // namespace app
