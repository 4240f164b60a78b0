#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace app {

// Decides how a front end draws a frame from the frames before it, without touching the renderer.
//
// Only the bottom of a picture can be kept exactly: a picture is its items blended one over the
// other, so the first k items, composed over the background, are a finished picture of their own (the
// underlay). While those k items stay the same, a frame starts from a copy of the underlay and draws
// only the items after it. A busy frame usually changes few items near the top (a label, a spark, the
// rows of a scrolled list), while the expensive, screen-sized art lies at the bottom.
//
// The underlay is made where the frames keep changing: at the first item that changed in either of the
// last two frames that changed anything, so a change that stays in one place (a list scrolling, the
// phone bouncing) keeps it, and one that moves down remakes it lower at once; when the changes stay
// above it for several frames it is made again higher. An underlay drawn with stand-in pictures (not
// yet sharp) is made again.
//
// The underlay costs a picture's worth of memory, so it is made only while the frames are busy (a
// run of changed frames at the frame rate: a list scrolling, tapping, a visitor crossing; not a caret
// blinking, a counter ticking or a panel opening), and let go when a while has passed without it.
class FramePlan {
  public:
    // Fewer items than this under the first change are not worth an underlay.
    static constexpr std::size_t kMinUnderlay = 2;
    // Frames in a row that change only items above the underlay before it is made again higher.
    static constexpr int kRaiseAfterFrames = 8;
    // Busy: this many changed frames in a row, none more than kBusyGapSeconds after the one before (a
    // panel's opening, shorter, is not).
    static constexpr int kBusyFrames = 16;
    static constexpr double kBusyGapSeconds = 0.1;
    // An underlay not used for this long is let go.
    static constexpr double kReleaseSeconds = 5;

    struct Step {
        std::size_t underlay = 0;   // items [0, underlay) come from the underlay; 0: none
        bool makeUnderlay = false;  // draw those items into the underlay first
        bool dropUnderlay = false;  // the underlay's texture is no longer wanted: free it
    };

    // The next frame: each item's signature in drawing order, and the frame's own (output size,
    // background): when that differs, nothing drawn before is of use. now: seconds of real time.
    Step Next(const std::vector<uint64_t>& items, uint64_t frame, double now);
    // The underlay just made used stand-ins: it is made again by a later frame.
    void UnderlayNotSharp();
    // The underlay's pixels are gone (renderer reset, the target could not be made).
    void Forget();

  private:
    static uint64_t PrefixSignature(const std::vector<uint64_t>& items, std::size_t count);
    // A frame drawn without the underlay; it is let go when unused for long.
    Step Idle(double now);

    std::vector<uint64_t> last_;  // the previous frame's items
    uint64_t frame_ = 0;
    bool seen_ = false;           // last_ and frame_ hold a frame
    std::size_t lastChange_ = 0;  // where the previous frame that changed anything first differed
    bool valid_ = false;          // the underlay holds underlay_ items whose signature is prefix_
    std::size_t underlay_ = 0;
    uint64_t prefix_ = 0;
    int aboveFrames_ = 0;  // frames in a row that changed only items above the underlay
    int streak_ = 0;       // changed frames in a row, each close after the one before
    double lastChangedAt_ = 0;
    bool held_ = false;  // the underlay's texture exists
    double lastUsed_ = 0;
};

}  // namespace app
