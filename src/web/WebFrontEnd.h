#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frontend/DrawList.h"
#include "frontend/KeyFocus.h"
#include "frontend/Layout.h"
#include "frontend/Script.h"
#include "frontend/ScriptRunner.h"
#include "platform/Clock.h"
#include "web/CanvasFrame.h"

namespace platform {
class Engine;
class FakeClock;
}  // namespace platform

namespace app {

class BrowserStorage;
class PlaySession;
class PointerInput;
class WebAudio;

struct WebConfig {
    std::string content = "/content";                  // the packed content folder
    std::optional<platform::LocalDateTime> clock;      // a pretend local clock starting here
    std::optional<std::vector<ScriptCommand>> script;  // run these once the first frame is drawn
};

// The game in a browser page. The page's script (site/game.js) owns the canvas, the pictures, the
// fonts, the text field and the sound; this side runs the game and tells the page what to draw.
//
// Nothing runs flat out: the page calls Tick when the time it last returned has passed (or at once
// after input), so a still picture costs a few engine frames a second and no drawing. Pointer presses
// (mouse and touch alike) reach the game like the desktop's mouse; Esc and the browser's back
// gesture are the back key; Tab, the arrows, Enter, Space and the features' letters move and press the
// focus as the desktop's keys do (KeyFocus). A hidden page is the game's pause, a visible one the resume; leaving the
// page is the quit, which saves.
class WebFrontEnd : public ScriptHost {
  public:
    explicit WebFrontEnd(WebConfig config);
    ~WebFrontEnd() override;
    WebFrontEnd(const WebFrontEnd&) = delete;
    WebFrontEnd& operator=(const WebFrontEnd&) = delete;

    // Builds the scene and draws the first frame; an error message for the page, empty when running.
    std::string Open(double now);
    // Runs a frame when one is due and draws it when it changed. Seconds until the page should call
    // again; negative once the game has quit.
    double Tick(double now);

    // The canvas: its size in output pixels and in CSS pixels.
    void Resize(int outputWidth, int outputHeight, int cssWidth, int cssHeight);
    // The page's safe-area insets (a notch, rounded corners), in output pixels from each edge.
    void SafeArea(float left, float top, float right, float bottom);
    enum class Pointer { Down, Move, Up, Cancel };
    // finger: the page's pointer id, so two thumbs at once are two fingers.
    void PointerEvent(Pointer kind, float x, float y, int finger);
    void Wheel(float x, float y, float notches);
    void Key(GameKey key);
    // Playing with the keys as on the desktop: a focus command (Tab, the arrows, Enter, Space), which
    // shows the focus ring, and a feature's direct letter; a pointer press hides the ring.
    void Focus(FocusCommand command);
    void DirectKey(char letter);
    // The text of the page's text field, as the player edits it.
    void FieldText(const std::string& text);
    void Visibility(bool visible, double now);
    void PageHide();
    void Redraw() { forceRedraw_ = true; }
    // The page's fonts changed: text is measured again.
    void FontsChanged();
    // The first press: the page may now play sound.
    void AudioAllowed();

    // Where the active object of that name is on the canvas, as JSON: its box in output pixels
    // ("x", "y", "w", "h") and "on" when it takes presses now; empty when no active object has the name.
    // Tools and tests find what to touch with it, as a finger would.
    std::string Locate(const std::string& name) const;
    // The name of the object the keys' focus is on; empty for none.
    std::string FocusedName() const;
    // The names of the controls a player could press now (those of the topmost panel, else of the
    // main screen: frontend/KeyFocus), as a JSON array in reading order; tests measure them.
    std::string Controls() const;

    platform::GameObject* Tap(platform::Vec2 windowPoint) override;
    void Finger(FingerStep step, platform::Vec2 windowPoint) override;
    std::string Screenshot(const std::string& file) override;
    Layout WindowLayout() const override { return layout_; }

  private:
    void RunScript(double now);
    // Draws when the picture changed (or force); true when it drew.
    bool DrawIfChanged(bool force);
    // Seconds from the last frame to the next: the full rate while something moves, else until the
    // game next needs a frame.
    double FrameInterval() const;
    void UpdateTextField();
    // Tells the scene what the canvas shows, inside the safe area.
    void ShowScreen();

    WebConfig config_;
    std::unique_ptr<BrowserStorage> storage_;
    std::unique_ptr<WebAudio> audio_;
    std::unique_ptr<platform::Engine> engine_;
    platform::FakeClock* fakeClock_ = nullptr;
    std::unique_ptr<PlaySession> session_;
    std::unique_ptr<PointerInput> pointer_;
    std::unique_ptr<KeyFocus> focus_;
    Layout layout_{1280, 720};
    float insets_[4] = {0, 0, 0, 0};  // left, top, right, bottom
    CanvasFrame canvas_;

    double lastFrame_ = 0;
    double lastInput_ = 0;
    double now_ = 0;
    bool inputSeen_ = false;
    bool moving_ = true;
    bool forceRedraw_ = true;
    bool quitDone_ = false;
    uint64_t drawnSignature_ = 0;
    uint64_t editedField_ = 0;  // the field the page's text field edits
};

}  // namespace app
