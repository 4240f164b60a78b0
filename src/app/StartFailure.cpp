/*
 * Reports a failed start on stderr and, where the environment points to a display, in a message
 * box as well. Tell writes the line first, so the reason is out even when no box can follow, and
 * CanShowBox decides from environment variables alone, before SDL is started.
 */
#include "app/StartFailure.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace app {

namespace {

// An unset variable and an empty one count the same.
bool Set(const char* value) {
    return value != nullptr && *value != '\0';
}

bool DrawsNowhere(std::string_view driver) {
    for (std::string_view nowhere : {"dummy", "offscreen"}) {
        // Whole names are compared, ignoring case: "Dummy" matches, "dummy2" does not. Equal sizes
        // also keep std::equal within the shorter name.
        if (driver.size() == nowhere.size() &&
            std::equal(driver.begin(), driver.end(), nowhere.begin(),
                       [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; }))
            return true;
    }
    return false;
}

}  // namespace

bool StartFailure::CanShowBox(const char* display, const char* waylandDisplay, const char* videoDriver) {
    // The driver overrides the displays: with "dummy" set, even a valid DISPLAY gives false.
    if (Set(videoDriver) && DrawsNowhere(videoDriver)) return false;
    return Set(display) || Set(waylandDisplay);
}

bool StartFailure::CanShowBox() {
    return CanShowBox(std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"), std::getenv("SDL_VIDEODRIVER"));
}

std::string StartFailure::BoxText(const std::string& error, bool anotherGameRuns) {
    if (anotherGameRuns) {
        return "Attention Span is already running. Close the other game first.\n\n"
               "Attention Span już działa. Najpierw zamknij drugą grę.";
    }
    std::string reason = error;
    // An empty error has no first letter to capitalise.
    if (!reason.empty()) reason[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(reason[0])));
    return "Attention Span cannot start:\n\n" + reason +
           "\n\nNie udało się uruchomić Attention Span. Przyczynę opisano powyżej (po angielsku).";
}

void StartFailure::Tell(const std::string& error, bool anotherGameRuns) {
    std::fprintf(stderr, "attention-span: %s\n", error.c_str());
    if (!CanShowBox()) return;
    // Through the video driver's own box (started here: the window that failed has closed SDL down).
    const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (!started || SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Attention Span",
                                             BoxText(error, anotherGameRuns).c_str(), nullptr) != 0)
        std::fprintf(stderr, "attention-span: cannot show a message box either: %s\n", SDL_GetError());
    // SDL counts subsystem starts, so only a successful one is undone, after SDL_GetError has been
    // read.
    if (started) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace app
