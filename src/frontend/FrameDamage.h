#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace app {

struct DrawItem;

// What of a kept frame (a picture that stays between presents) must be drawn again for the next
// frame, found without touching the renderer: the places where an item appeared, went away or
// changed, each item given by its signature and the pixels it may touch. Only those places are
// drawn again, each from scratch and clipped to it; elsewhere the kept frame already shows the new
// frame, pixel for pixel.
//
// The places are rounded out to tiles and joined into a few rectangles (one for a cluster of sparks),
// so an item is seldom drawn in several pieces. The whole frame is drawn again when nothing was kept
// (first frame, a new size or background, the kept frame lost), when items that stayed changed their
// order, or when the places cover most of the frame.
class FrameDamage {
  public:
    static constexpr int kTile = 32;
    // Places covering more than this share of the frame: the whole frame is drawn again.
    static constexpr double kWholeShare = 0.6;

    struct Area {
        int x = 0, y = 0, w = 0, h = 0;
        bool empty() const { return w <= 0 || h <= 0; }
        friend bool operator==(const Area&, const Area&) = default;
    };
    struct Damage {
        bool whole = true;
        std::vector<Area> areas;  // when not whole: what to draw again (none: nothing changed)
    };

    // The next frame's items, in drawing order, with the pixels each may touch (empty when it draws
    // nothing), and the frame's own signature and size. The caller then draws the damage into the
    // kept frame, which afterwards holds these items.
    //
    // uncut (when given, one flag an item): items whose pixels depend on where a clip cuts them (a
    // picture drawn scaled with smoothing samples its source from the clipped edge): a place that
    // reaches into one grows to hold all of it, so it is drawn as a whole frame draws it.
    Damage Next(const std::vector<uint64_t>& items, const std::vector<Area>& bounds, uint64_t frame,
                int width, int height, const std::vector<bool>* uncut = nullptr);
    // The pixels an item may touch when it draws from left to right, top to bottom (output pixels):
    // a turned item within the circle through its corners, a pixel more on each side than whole-pixel
    // placement can move it, within the output (width x height) and the item's clip.
    static Area Reach(const DrawItem& item, float left, float top, float right, float bottom, int width,
                      int height);
    // The item at this index of the last frame was drawn with a stand-in picture: the next frame
    // draws it again.
    void NotSharp(std::size_t index);
    // The kept frame does not hold the last items (lost, or the frame was drawn elsewhere).
    void Forget() { kept_ = false; }

  private:
    std::vector<Area> Join(const std::vector<Area>& places) const;
    // Joins rectangles that overlap, so no pixel is drawn twice.
    static void JoinOverlapping(std::vector<Area>& areas);
    // Grows the areas over the uncut items they reach into, joining those that come to overlap.
    static void Widen(std::vector<Area>& areas, const std::vector<Area>& bounds,
                      const std::vector<bool>& uncut);

    bool kept_ = false;
    std::vector<uint64_t> items_;
    std::vector<Area> bounds_;
    uint64_t frame_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace app
