/*
 * Turns script text into a list of commands and a list of error messages, and runs nothing itself.
 * Load reads a file into memory and hands it to Parse, which cuts the text into lines, skips blank
 * and comment lines and gives the rest to ParseLine. ParseLine splits a line into words, checks
 * their count and values and fills one ScriptCommand. A bad line adds an error and parsing goes
 * on, so one pass reports the bad lines together. The good lines are still returned then, so a
 * caller has to look at the errors before running the commands.
 */
#include "frontend/Script.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>

#include "frontend/DateTime.h"
#include "platform/Compat.h"

namespace app {

namespace {

// A carriage return counts as a space, so lines ending in CR LF parse like lines ending in LF. The
// line feed is absent because Parse has already cut the text at it.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// When error is set, words holds just what came before the bad spot and must not be used.
struct Words {
    std::vector<std::string> words;
    std::string error;
};

// Splits a line into words at spaces; a word in double quotes may hold spaces; a word starting with
// '#' ends the line.
Words Split(std::string_view line) {
    Words out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsSpace(line[i])) ++i;
        // '#' is tested at the start of a word, so a#b stays one word, and a quoted name may begin
        // with '#'.
        if (i >= line.size() || line[i] == '#') break;
        std::string word;
        if (line[i] == '"') {
            size_t close = line.find('"', i + 1);
            if (close == std::string_view::npos) {
                out.error = "a quote is not closed";
                return out;
            }
            word.assign(line.substr(i + 1, close - i - 1));
            i = close + 1;
            // Refuses forms such as "Shop"2, which would otherwise fall apart into two words.
            if (i < line.size() && !IsSpace(line[i])) {
                out.error = "a quoted word must end at a space";
                return out;
            }
        } else {
            while (i < line.size() && !IsSpace(line[i])) word += line[i++];
        }
        // A pair of quotes with nothing inside gives an empty word that still counts, so callers
        // that need a name test for it.
        out.words.push_back(std::move(word));
    }
    return out;
}

// The whole word has to be one finite number: 12s, inf, nan and a lone sign give nullopt.
std::optional<double> Number(const std::string& word) {
    double value = 0;
    const char* begin = word.data();
    // std::from_chars and its kind accept a leading minus but no plus, and 'clock +60' needs one,
    // so it is stepped over.
    if (!word.empty() && word[0] == '+') ++begin;
    auto [end, ec] = platform::DoubleFromChars(begin, word.data() + word.size(), value);
    if (ec != std::errc() || end != word.data() + word.size() || begin == word.data() + word.size() ||
        !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// The text of `type NAME TEXT...`: everything after the name, as written; a text wrapped in double
// quotes loses them (so it may start or end with spaces).
std::string TypedText(std::string_view rest) {
    while (!rest.empty() && IsSpace(rest.front())) rest.remove_prefix(1);
    while (!rest.empty() && IsSpace(rest.back())) rest.remove_suffix(1);
    // The length test keeps a lone quote character from being taken for both ends of a pair.
    if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"') rest = rest.substr(1, rest.size() - 2);
    return std::string(rest);
}

// Where the text after the command word and the (possibly quoted) name starts.
size_t AfterTwoWords(std::string_view line) {
    size_t i = 0;
    for (int word = 0; word < 2; ++word) {
        while (i < line.size() && IsSpace(line[i])) ++i;
        if (i < line.size() && line[i] == '"') {
            i = line.find('"', i + 1);
            // With an unclosed quote the head becomes the whole line, so Split meets the same
            // quote and reports it.
            i = i == std::string_view::npos ? line.size() : i + 1;
        } else {
            while (i < line.size() && !IsSpace(line[i])) ++i;
        }
    }
    return i;
}

// Parses one non-empty line; returns an error message or empty.
std::string ParseLine(std::string_view line, ScriptCommand& c) {
    // The text of `type` is taken as written, quotes and '#' included, so it is cut off first.
    if (line.substr(0, 4) == "type" && (line.size() == 4 || IsSpace(line[4]))) {
        // For type Nick "a # b" the cut falls right after Nick: Split sees two plain words, and
        // TypedText turns the rest into a # b.
        size_t textStart = AfterTwoWords(line);
        Words head = Split(line.substr(0, textStart));
        if (!head.error.empty()) return head.error;
        if (head.words.size() < 2 || head.words[1].empty()) return "expected 'type NAME TEXT...'";
        c.op = ScriptOp::Type;
        c.name = head.words[1];
        c.text = TypedText(line.substr(textStart));
        return "";
    }
    Words split = Split(line);
    if (!split.error.empty()) return split.error;
    const auto& w = split.words;
    // Parse passes on lines that start with neither a space nor '#', so there is at least one word
    // here.
    const std::string& op = w[0];
    // The count includes the command word, so 'tap X Y' expects 3. The branches index w after this
    // check has passed.
    auto expect = [&](size_t count, const char* usage) -> std::string {
        return w.size() == count ? "" : std::string("expected '") + usage + "'";
    };
    if (op == "tap") {
        if (auto e = expect(3, "tap X Y"); !e.empty()) return e;
        auto x = Number(w[1]), y = Number(w[2]);
        if (!x || !y) return "tap needs two numbers, not '" + w[1] + " " + w[2] + "'";
        c.op = ScriptOp::Tap;
        c.x = static_cast<float>(*x);
        c.y = static_cast<float>(*y);
    } else if (op == "drag") {
        if (auto e = expect(6, "drag X Y TO_X TO_Y SECONDS"); !e.empty()) return e;
        std::optional<double> n[5];
        for (int i = 0; i < 5; ++i) {
            n[i] = Number(w[i + 1]);
            if (!n[i]) return "drag needs five numbers, not '" + w[i + 1] + "'";
        }
        // Zero seconds is allowed: the runner then moves the finger in a single step.
        if (*n[4] < 0 || *n[4] > Script::kMaxDragSeconds)
            return "a drag lasts 0 to " + std::to_string(static_cast<int>(Script::kMaxDragSeconds)) +
                   " seconds, not '" + w[5] + "'";
        c.op = ScriptOp::Drag;
        c.x = static_cast<float>(*n[0]);
        c.y = static_cast<float>(*n[1]);
        c.toX = static_cast<float>(*n[2]);
        c.toY = static_cast<float>(*n[3]);
        c.seconds = *n[4];
    } else if (op == "click" || op == "press" || op == "locate") {
        // The temporary usage string lives until the end of this full expression, and expect
        // copies it into its message.
        if (auto e = expect(2, (op + " NAME").c_str()); !e.empty()) return e;
        if (w[1].empty()) return op + " needs an object name";
        c.op = op == "click" ? ScriptOp::Click : op == "press" ? ScriptOp::Press : ScriptOp::Locate;
        c.name = w[1];
    } else if (op == "play") {
        if (w.size() != 2 && w.size() != 3) return "expected 'play SECONDS' or 'play SECONDS NAME'";
        auto s = Number(w[1]);
        if (!s || *s < 0 || *s > Script::kMaxPlaySeconds)
            return "play lasts 0 to " + std::to_string(static_cast<int>(Script::kMaxPlaySeconds)) +
                   " seconds, not '" + w[1] + "'";
        // An empty name in the command means playing the full time, so an empty quoted name is
        // refused rather than silently losing the early stop.
        if (w.size() == 3 && w[2].empty()) return "play needs an object name after its seconds";
        c.op = ScriptOp::Play;
        c.seconds = *s;
        if (w.size() == 3) c.name = w[2];
    } else if (op == "key" || op == "pad") {
        if (auto e = expect(2, op == "key" ? "key NAME" : "pad NAME"); !e.empty()) return e;
        std::string k;
        // Lower case makes Esc and ESC match alike. The cast matters because std::tolower is
        // undefined for negative char values, which UTF-8 bytes can have.
        for (char ch : w[1]) k += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        c.op = op == "key" ? ScriptOp::Key : ScriptOp::Pad;
        if (op == "pad") {
            // The name is not checked here. The host judges it when the line runs, so a misspelt
            // one gets through parsing.
            c.name = k;
        } else if (k == "esc" || k == "escape" || k == "back") {
            c.key = GameKey::Back;
        } else if (k == "enter" || k == "return") {
            c.key = GameKey::Enter;
        } else if (k == "backspace") {
            c.key = GameKey::Backspace;
        } else {
            c.op = ScriptOp::PlayerKey;  // the window's own key handling says what it does
            c.name = k;
        }
    } else if (op == "wait") {
        if (auto e = expect(2, "wait SECONDS"); !e.empty()) return e;
        auto s = Number(w[1]);
        if (!s || *s < 0) return "wait needs a number of seconds of 0 or more, not '" + w[1] + "'";
        if (*s > Script::kMaxWaitSeconds) return "wait of more than one day (86400 seconds): '" + w[1] + "'";
        c.op = ScriptOp::Wait;
        c.seconds = *s;
    } else if (op == "clock") {
        // The sign tells a jump from a date, so 'clock 60' ends in the usage error below. Index 0
        // of an empty std::string is valid and reads as the null character.
        if (w.size() == 2 && (w[1][0] == '+' || w[1][0] == '-')) {
            auto s = Number(w[1]);
            if (!s) return "clock needs +SECONDS or -SECONDS, not '" + w[1] + "'";
            // The absolute value applies the limit to jumps in both directions: 100 * 366 * 86400
            // is 3162240000 seconds.
            if (std::fabs(*s) > Script::kMaxClockJumpSeconds)
                return "clock jump of more than a hundred years: '" + w[1] + "'";
            c.op = ScriptOp::ClockAdvance;
            c.seconds = *s;
        } else if (w.size() == 3) {
            // Split has parted the date from the time, so they are joined again with one space.
            auto at = DateTime::Parse(w[1] + " " + w[2]);
            if (!at)
                return "clock needs a local date and time 'YYYY-MM-DD HH:MM:SS', not '" + w[1] + " " + w[2] +
                       "'";
            c.op = ScriptOp::ClockSet;
            c.at = *at;
        } else {
            return "expected 'clock +SECONDS' or 'clock YYYY-MM-DD HH:MM:SS'";
        }
    } else if (op == "pause" || op == "resume" || op == "quit") {
        if (auto e = expect(1, op.c_str()); !e.empty()) return e;
        c.op = op == "pause" ? ScriptOp::Pause : op == "resume" ? ScriptOp::Resume : ScriptOp::Quit;
    } else if (op == "screenshot") {
        if (auto e = expect(2, "screenshot FILE"); !e.empty()) return e;
        if (w[1].empty()) return "screenshot needs a file name";
        c.op = ScriptOp::Screenshot;
        c.name = w[1];
    } else {
        return "unknown command '" + op + "'";
    }
    return "";
}

}  // namespace

ScriptParseResult Script::Parse(std::string_view text) {
    ScriptParseResult result;
    int number = 0;
    for (size_t pos = 0; pos <= text.size();) {
        // Without a further line feed, min turns npos into the text size, and pos then steps past
        // the size and ends the loop. For "a\nb" (size 3) end is 1, then 3, and pos goes 0, 2, 4.
        size_t end = std::min(text.find('\n', pos), text.size());
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        // Counted before blank and comment lines are skipped, so the number matches what an editor
        // shows.
        ++number;
        size_t first = 0;
        while (first < line.size() && IsSpace(line[first])) ++first;
        if (first == line.size() || line[first] == '#') continue;
        ScriptCommand command;
        command.line = number;
        std::string error = ParseLine(line.substr(first), command);
        if (error.empty()) {
            result.commands.push_back(std::move(command));
        } else {
            result.errors.push_back("line " + std::to_string(number) + ": " + error);
        }
    }
    return result;
}

ScriptParseResult Script::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        ScriptParseResult result;
        result.errors.push_back("cannot read the script file " + file.string());
        return result;
    }
    std::ostringstream text;
    // An empty file leaves the text empty, which parses to no commands and no errors.
    text << in.rdbuf();
    return Parse(text.str());
}

}  // namespace app
