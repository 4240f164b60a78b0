#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/Clock.h"

namespace app {

// What the player or a test asked for on the command line.
struct Options {
    bool help = false;
    bool version = false;
    bool checkContent = false;
    std::optional<int> frames;  // run this many frames, then quit as closing the window does
    std::string screenshot;     // PNG of the last frame drawn, written when the game ends
    std::string script;         // a script file to run (see Script.h)
    std::optional<platform::LocalDateTime> clock;  // start on a fake local clock at this moment
};

struct CommandLineResult {
    Options options;
    std::string error;  // empty when the arguments were good
};

// The game's command line, read the GNU way: options take their value as the next argument or after
// '=' (--frames 120, --frames=120), a long option may be shortened to any beginning that names only
// one option (--scr is --screenshot), and "--" ends the options. A later copy of an option replaces
// an earlier one. The game takes no operands.
class CommandLine {
  public:
    // args without the program name.
    static CommandLineResult Parse(const std::vector<std::string>& args);
    static std::string Usage(const std::string& program);
    // What --version prints: the version, the copyright and the licences.
    static std::string Version(const std::string& version);
    // The largest --frames value (about 19 hours at 60 frames per second).
    static constexpr int kMaxFrames = 4'000'000;
};

}  // namespace app
