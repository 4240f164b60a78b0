#include <emscripten.h>

#include <cstdio>
#include <memory>
#include <string>

#include "frontend/DateTime.h"
#include "frontend/Script.h"
#include "web/WebFrontEnd.h"

// The page (site/game.js) starts the game with the script and the clock from its address, then calls
// the functions below for time passing and for the player's input.

EM_JS(void, js_failed, (const char* message), { AS.failed(UTF8ToString(message)); });
EM_JS(void, js_script_errors, (const char* message), { AS.scriptDone(UTF8ToString(message)); });
EM_JS(double, js_now, (), { return performance.now() / 1000; });

namespace {

std::unique_ptr<app::WebFrontEnd> game;

}  // namespace

extern "C" {

// script: the text of a scripted run, or empty; clock: "YYYY-MM-DD HH:MM:SS", or empty; the canvas's
// size in output and in CSS pixels. 0 when the game runs.
EMSCRIPTEN_KEEPALIVE int web_start(const char* script, const char* clock, int outputWidth, int outputHeight,
                                   int cssWidth, int cssHeight) {
    app::WebConfig config;
    if (clock && *clock) {
        config.clock = app::DateTime::Parse(clock);
        if (!config.clock) {
            js_failed((std::string("the clock must be YYYY-MM-DD HH:MM:SS, not ") + clock).c_str());
            return 2;
        }
    }
    if (script && *script) {
        app::ScriptParseResult parsed = app::Script::Parse(script);
        if (!parsed.ok()) {
            std::string message;
            for (const std::string& e : parsed.errors) message += (message.empty() ? "" : "\n") + e;
            js_script_errors(message.c_str());
            return 2;
        }
        config.script = std::move(parsed.commands);
    }
    game = std::make_unique<app::WebFrontEnd>(std::move(config));
    game->Resize(outputWidth, outputHeight, cssWidth, cssHeight);
    if (std::string error = game->Open(js_now()); !error.empty()) {
        js_failed(error.c_str());
        game.reset();
        return 1;
    }
    return 0;
}

// Ends the game without saving, so the page can start it again from what the storage now holds.
EMSCRIPTEN_KEEPALIVE void web_stop() {
    game.reset();
}

EMSCRIPTEN_KEEPALIVE double web_tick() {
    return game ? game->Tick(js_now()) : -1;
}

EMSCRIPTEN_KEEPALIVE void web_resize(int outputWidth, int outputHeight, int cssWidth, int cssHeight) {
    if (game) game->Resize(outputWidth, outputHeight, cssWidth, cssHeight);
}

// The page's safe-area insets in output pixels: left, top, right, bottom.
EMSCRIPTEN_KEEPALIVE void web_safe_area(float left, float top, float right, float bottom) {
    if (game) game->SafeArea(left, top, right, bottom);
}

// kind: 0 down, 1 move, 2 up; x, y in CSS pixels from the canvas's top left.
EMSCRIPTEN_KEEPALIVE void web_pointer(int kind, float x, float y, int finger) {
    if (game) game->PointerEvent(static_cast<app::WebFrontEnd::Pointer>(kind), x, y, finger);
}

EMSCRIPTEN_KEEPALIVE void web_wheel(float x, float y, float notches) {
    if (game) game->Wheel(x, y, notches);
}

// key: 0 back, 1 enter, 2 backspace.
EMSCRIPTEN_KEEPALIVE void web_key(int key) {
    if (game) game->Key(static_cast<app::GameKey>(key));
}

// command: a FocusCommand (0 Tab, 1 Shift+Tab, 2 up, 3 down, 4 left, 5 right, 6 Enter or Space).
EMSCRIPTEN_KEEPALIVE void web_focus(int command) {
    if (game && command >= 0 && command <= static_cast<int>(app::FocusCommand::Tap))
        game->Focus(static_cast<app::FocusCommand>(command));
}

// letter: a lower-case letter's code, a feature's direct key.
EMSCRIPTEN_KEEPALIVE void web_direct_key(int letter) {
    if (game && letter >= 'a' && letter <= 'z') game->DirectKey(static_cast<char>(letter));
}

EMSCRIPTEN_KEEPALIVE void web_field_text(const char* text) {
    if (game) game->FieldText(text ? text : "");
}

EMSCRIPTEN_KEEPALIVE void web_visibility(int visible) {
    if (game) game->Visibility(visible != 0, js_now());
}

EMSCRIPTEN_KEEPALIVE void web_pagehide() {
    if (game) game->PageHide();
}

EMSCRIPTEN_KEEPALIVE void web_redraw() {
    if (game) game->Redraw();
}

// The page's fonts changed (one arrived): labels are measured again.
EMSCRIPTEN_KEEPALIVE void web_fonts_changed() {
    if (game) game->FontsChanged();
}

// Where the active object of that name is on the canvas (WebFrontEnd::Locate); empty when there is none.
EMSCRIPTEN_KEEPALIVE const char* web_locate(const char* name) {
    static std::string answer;
    answer = game && name ? game->Locate(name) : "";
    return answer.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* web_focused() {
    static std::string answer;
    answer = game ? game->FocusedName() : "";
    return answer.c_str();
}

// The names of the controls a player could press now, as a JSON array (WebFrontEnd::Controls).
EMSCRIPTEN_KEEPALIVE const char* web_controls() {
    static std::string answer;
    answer = game ? game->Controls() : "[]";
    return answer.c_str();
}

EMSCRIPTEN_KEEPALIVE void web_audio_allowed() {
    if (game) game->AudioAllowed();
}

}  // extern "C"

int main() {
    return 0;  // the page starts the game with web_start once its fonts and art are ready
}
