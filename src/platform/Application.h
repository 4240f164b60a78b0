#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform {

// The game-services client (sign-in, achievements and leaderboards screens). The desktop has no such
// service: sign-in never succeeds and the screens do not open; calls are recorded for tests.
class GameServices {
  public:
    bool SignIn() {
        ++signInAttempts;
        return false;
    }
    bool IsSignedIn() const { return false; }
    void ShowAchievements() { ++achievementScreens; }
    void ShowLeaderboards() { ++leaderboardScreens; }
    void ReportProgress(const std::string& id, double progress) { reported.push_back({id, progress}); }

    int signInAttempts = 0, achievementScreens = 0, leaderboardScreens = 0;
    struct Report {
        std::string id;
        double progress;
    };
    std::vector<Report> reported;
};

// Application-wide services: quitting, outside links, the quality level.
class Application {
  public:
    // Asks the main loop to end after this frame (quit events are sent to components first).
    void Quit() { quitRequested = true; }
    bool quitRequested = false;

    // Opens an address in the system's browser or mail program. The front end supplies the opener
    // (it never goes through a shell); without one the address is only recorded. True when the opener
    // took it; false without an opener or when it failed.
    bool OpenURL(const std::string& url);
    std::function<bool(const std::string&)> urlOpener;
    std::vector<std::string> openedUrls;

    // The system clipboard, through the front end; headless it is this string.
    void SetClipboardText(const std::string& text);
    std::string GetClipboardText() const;
    std::function<void(const std::string&)> clipboardWriter;
    std::function<std::string()> clipboardReader;
    std::string clipboard;

    // A short vibration of the device, through the front end's vibrator; only a front end whose device
    // can vibrate supplies one (the browser on a touch screen), so its absence means there is nothing to
    // vibrate and no setting to offer. False without a vibrator.
    bool Vibrate(int milliseconds);
    std::function<void(int)> vibrator;

    // 0 = lower settings, 1 = normal.
    int qualityLevel = 1;

    // The player's finger is the pointer (a phone or a tablet): texts say "tap" and "back" rather than
    // "click" and "Esc". Set by the front end before the scene is built.
    bool touchScreen = false;

    GameServices gameServices;
};

}  // namespace platform
