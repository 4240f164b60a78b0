/*
 * Turns the program's arguments into an options record or a single error message, and composes the
 * texts for the version and the help. Parse walks the arguments once, and each long option passes
 * through Resolve, which completes a shortened name, before TakesValue decides whether a value
 * belongs to it. Both helpers read the same option table, so they agree on which names exist.
 * Nothing is printed or run here: the caller gets the result and acts on it.
 */
#include "app/CommandLine.h"

#include <charconv>

#include "frontend/DateTime.h"
#include "frontend/KeyFocus.h"

namespace app {

namespace {

// One row of the option table. takesValue decides whether Parse may use up the following argument,
// so a wrong flag here would shift the reading of everything after it.
struct OptionName {
    const char* name;
    bool takesValue;
};

// Every long option the game knows. A leading part of a name that only one of them starts with stands
// for it (--vers is --version), as GNU programs read their options.
constexpr OptionName kOptions[] = {
    {"--help", false},     {"--version", false}, {"--check-content", false}, {"--frames", true},
    {"--screenshot", true}, {"--script", true},   {"--clock", true},
};

// The full name that `given` stands for, or an error naming what is wrong with it.
std::string Resolve(const std::string& given, std::string& error) {
    std::vector<std::string> matches;
    for (const OptionName& o : kOptions) {
        // An exact name wins at once, so an option whose name also begins a longer one can still
        // be given.
        if (given == o.name) return given;
        // rfind with position 0 matches only at the start of the name. "--scre" leaves just
        // --screenshot, while "--sc" fits both --screenshot and --script and is refused as
        // ambiguous.
        if (std::string(o.name).rfind(given, 0) == 0) matches.push_back(o.name);
    }
    if (matches.size() == 1) return matches[0];
    if (matches.empty()) {
        error = "unknown option " + given;
    } else {
        error = "option " + given + " is ambiguous; it could be";
        for (const std::string& m : matches) error += " " + m;
    }
    // The empty name comes only with error set, so the caller must test error before using the
    // name.
    return {};
}

// Expects the full name from Resolve; a shortened one would match no row and count as taking no
// value.
bool TakesValue(const std::string& name) {
    for (const OptionName& o : kOptions)
        if (name == o.name) return o.takesValue;
    return false;
}

// The main screen's letters, a few to a line: "  S, T, W, ...  the shop, study, work, ...".
std::string DirectKeyLines() {
    std::string lines;
    for (const DirectKey& key : KeyFocus::DirectKeys()) {
        std::string line = "  ";
        // Shifts a lower-case letter to its capital: 's' is 18 past 'a', which gives 'S'. It holds
        // only for 'a' to 'z'.
        line += static_cast<char>(key.letter - 'a' + 'A');
        // Pads to the column where the descriptions in Usage's control list begin: two spaces, the
        // letter, then 22 more spaces.
        line.resize(25, ' ');
        lines += line + "open " + key.what + "\n";
    }
    return lines;
}

}  // namespace

// Stops at the first error. Options read before it stay set in the result, so the caller has to
// look at error first. When an option is repeated, the last one counts.
CommandLineResult CommandLine::Parse(const std::vector<std::string>& args) {
    CommandLineResult result;
    Options& o = result.options;
    bool optionsEnded = false;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        // After "--" every argument is an operand, and the game takes none.
        if (optionsEnded || name.empty() || name[0] != '-' || name == "-") {
            result.error = "unexpected argument '" + name + "'";
            return result;
        }
        if (name == "--") {
            optionsEnded = true;
            continue;
        }
        // Must come before the check for two dashes, which turns away every other short option.
        if (name == "-h") name = "--help";
        if (name.rfind("--", 0) != 0) {
            result.error = "unknown option " + name;
            return result;
        }
        std::optional<std::string> value;
        // Cuts at the first '=', so "--script=a=b" gives the value "a=b". "--script=" gives a
        // value that is present but empty, which keeps the next argument from being taken in its
        // place.
        if (auto eq = name.find('='); eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        // Resolved after the cut, so a shortened name works with a value attached: "--fr=10" means
        // --frames with 10.
        name = Resolve(name, result.error);
        if (!result.error.empty()) return result;
        if (!TakesValue(name)) {
            if (value) {
                result.error = "option " + name + " takes no value";
                return result;
            }
            if (name == "--help") o.help = true;
            if (name == "--version") o.version = true;
            if (name == "--check-content") o.checkContent = true;
            continue;
        }
        if (!value) {
            if (i + 1 >= args.size()) {
                result.error = "option " + name + " needs a value";
                return result;
            }
            // The next argument is taken as it stands, even if it starts with a dash: "--script
            // --help" names a file called "--help". Advancing i keeps the loop from reading it
            // again as an option.
            value = args[++i];
        }
        if (name == "--frames") {
            int frames = 0;
            auto [end, ec] = std::from_chars(value->data(), value->data() + value->size(), frames);
            // from_chars stops at the first character that is no digit, so "60x" parses as 60 but
            // end falls short of the text's end. An empty text or a number too big for int shows
            // in ec instead.
            if (ec != std::errc() || end != value->data() + value->size() || frames < 1 ||
                frames > kMaxFrames) {
                result.error = "--frames needs a whole number from 1 to " + std::to_string(kMaxFrames) +
                               ", not '" + *value + "'";
                return result;
            }
            o.frames = frames;
        } else if (name == "--clock") {
            o.clock = DateTime::Parse(*value);
            if (!o.clock) {
                result.error =
                    "--clock needs a local date and time as 'YYYY-MM-DD HH:MM:SS', not '" + *value + "'";
                return result;
            }
        } else if (value->empty()) {
            // Only the file options get this far; an empty --frames or --clock has already failed
            // with its own message.
            result.error = "option " + name + " needs a file name";
            return result;
        } else if (name == "--screenshot") {
            o.screenshot = *value;
        } else {
            // Reached by --script as the one name left. A new option with a value needs its own
            // branch above, or its value would land here.
            o.script = *value;
        }
    }
    return result;
}

std::string CommandLine::Version(const std::string& version) {
    return "attention-span (Attention Span) " + version +
           "\n"
           "Copyright (C) 2026-2027 The Attention Span developers.\n"
           "License GPLv3+: GNU GPL version 3 or later <https://www.gnu.org/licenses/gpl-3.0.html>.\n"
           "The art, texts, sounds and music: CC BY-SA 4.0\n"
           "<https://creativecommons.org/licenses/by-sa/4.0/>.\n"
           "This is free software: you are free to change and redistribute it.\n"
           "There is NO WARRANTY, to the extent permitted by law.\n";
}

std::string CommandLine::Usage(const std::string& program) {
    // Written by hand apart from the letter keys, so a change to the option table must be repeated
    // in this text.
    return "Usage: " + program +
           " [options]\n"
           "Attention Span, an idle clicker about the scarcest thing on the internet.\n"
           "\n"
           "Options:\n"
           "  -h, --help             show this help and exit\n"
           "  --version              show the version and exit\n"
           "  --check-content        check every content file, list the problems, exit 1 if any\n"
           "  --frames N             run N frames (60 per second), then quit as closing the window does\n"
           "  --screenshot FILE      write the last frame drawn as a PNG image when the game ends\n"
           "  --clock 'YYYY-MM-DD HH:MM:SS'\n"
           "                         start on a pretend local clock at that moment; it then runs\n"
           "                         with the game\n"
           "  --script FILE          run the commands of a script file, then quit (see docs/scripting.md)\n"
           "\n"
           "A long option may be shortened to any beginning that names only one option (--vers);\n"
           "'--' ends the options.\n"
           "\n"
           "Controls:\n"
           "  mouse                  your finger: tap the phone, the buttons and anything that moves\n"
           "  Esc                    the phone's back key: closes the open panel; pressed twice within\n"
           "                         5 seconds with no panel open, it quits\n"
           "  Tab, Shift+Tab, arrows move the focus ring over the controls of the open panel (or of\n"
           "                         the main screen)\n"
           "  Enter, Space           press the control in the ring; with none, Space taps the phone\n" +
           DirectKeyLines() +
           "  game controller        d-pad or left stick: move the ring; A: press; B: back;\n"
           "                         a shoulder button: tap the phone\n"
           "  F11                    full screen and back\n"
           "\n"
           "Files:\n"
           "  $XDG_DATA_HOME/attention-span/Save.json\n"
           "                         the save (by default in ~/.local/share/attention-span)\n"
           "  $XDG_CONFIG_HOME/attention-span/settings.json\n"
           "                         the settings and the window's size and place (by default in\n"
           "                         ~/.config/attention-span)\n"
           "  $XDG_DATA_HOME/attention-span/instance.lock\n"
           "                         held while the game runs, so that one game at a time plays a save\n"
           "  $XDG_CACHE_HOME/attention-span/\n"
           "                         what makes a start quick (by default in ~/.cache/attention-span):\n"
           "                         the rasterised pictures (pictures/raster-*.rgba), the list of those\n"
           "                         the last first frame drew (pictures/first-frame.txt) and that\n"
           "                         frame's labels, rendered (labels.bin); safe to delete at any time,\n"
           "                         the game makes it again\n"
           "\n"
           "Report bugs to the tracker of the distribution you got the game from (on Debian:\n"
           "reportbug attention-span), with the output of --version and what the game printed.\n";
}

}  // namespace app
