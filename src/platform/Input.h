#pragma once

namespace platform {

// The keys the game reads. The front end (or the driver) sets them before a frame; they reset after it.
struct Input {
    bool backKeyDown = false;  // Esc on the desktop: the phone's back key, pressed this frame
    bool GetBackKeyDown() const { return backKeyDown; }
};

}  // namespace platform
