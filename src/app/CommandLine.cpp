/*
 * Turns the argument list into an Options record in a single pass from left to right, and holds
 * the help text. Each argument is split at '=' if it has one, sorted into a flag or an option with
 * a value, then checked and stored. The first bad argument ends the pass: the result then carries
 * an error message beside whatever options were read before it, so a caller must look at the error
 * first.
 */
#include "app/CommandLine.h"

#include <charconv>

#include "frontend/DateTime.h"

namespace app {

namespace {

// An option named here also needs its own branch in Parse, because the last branch there takes
// whatever is left to be --script.
bool TakesValue(const std::string& name) {
    return name == "--frames" || name == "--screenshot" || name == "--script" || name == "--clock";
}

// Parse asks this before TakesValue, and each name here needs a line there that sets its option.
bool IsFlag(const std::string& name) {
    return name == "--help" || name == "-h" || name == "--version" || name == "--check-content";
}

}  // namespace

CommandLineResult CommandLine::Parse(const std::vector<std::string>& args) {
    CommandLineResult result;
    Options& o = result.options;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> value;
        // Only names starting with two dashes are split, and at the first '=': "--script=a=b"
        // gives the value "a=b", while "-h=1" stays whole and is refused as unknown. "--frames="
        // gives a value that is present but empty, so the next argument is not taken in its place.
        if (auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        if (IsFlag(name)) {
            if (value) {
                result.error = "option " + name + " takes no value";
                return result;
            }
            if (name == "--help" || name == "-h") o.help = true;
            if (name == "--version") o.version = true;
            if (name == "--check-content") o.checkContent = true;
            continue;
        }
        if (!TakesValue(name)) {
            result.error =
                name.rfind("-", 0) == 0 ? "unknown option " + name : "unexpected argument '" + name + "'";
            return result;
        }
        if (!value) {
            if (i + 1 >= args.size()) {
                result.error = "option " + name + " needs a value";
                return result;
            }
            // The next argument is taken whatever it looks like, so "--screenshot --help" names a
            // file "--help". Advancing i keeps the loop from reading it again as an option.
            value = args[++i];
        }
        if (name == "--frames") {
            int frames = 0;
            auto [end, ec] = std::from_chars(value->data(), value->data() + value->size(), frames);
            // The number must fill the whole value: "12x" stops at the x and fails the end test,
            // an empty value or "+5" fails to parse, and a number too large for int comes back as
            // an error code.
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
            result.error = "option " + name + " needs a file name";
            return result;
        } else if (name == "--screenshot") {
            o.screenshot = *value;
        } else {
            o.script = *value;
        }
    }
    return result;
}

// The program name goes into the first line as given. The option list is plain text, separate from
// the tables above, so a new option has to be added here as well.
std::string CommandLine::Usage(const std::string& program) {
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
           "Controls:\n"
           "  mouse                  your finger: tap the phone, the buttons and anything that moves\n"
           "  Esc                    the phone's back key: closes the open panel; pressed twice within\n"
           "                         5 seconds with no panel open, it quits\n"
           "  F11                    full screen and back\n"
           "\n"
           "Files:\n"
           "  $XDG_DATA_HOME/attention-span/Save.json\n"
           "                         the save (by default in ~/.local/share/attention-span)\n"
           "  $XDG_CONFIG_HOME/attention-span/settings.json\n"
           "                         the settings and the window's size and place (by default in\n"
           "                         ~/.config/attention-span)\n"
           "  $XDG_CACHE_HOME/attention-span/music-*.pcm\n"
           "                         the music, synthesised on the first start and kept to spare later\n"
           "                         starts the work (by default in ~/.cache/attention-span; safe to\n"
           "                         delete)\n";
}

}  // namespace app
