#pragma once

#include <SDL.h>

#include "app/Pictures.h"
#include "app/TextRenderer.h"
#include "frontend/ArtSlices.h"
#include "frontend/DrawList.h"
#include "frontend/FrameDamage.h"
#include "frontend/FramePlan.h"
#include "frontend/PicturePlacement.h"

namespace app {

// Draws a DrawList with an SDL renderer: pictures where PicturePlacement puts them, plain and rounded
// boxes, and rich-text labels rendered at the output's scale so they stay sharp.
//
// Where the renderer can draw into textures, busy frames keep two of the output's size: the bottom of
// the picture that did not change since the last frames, finished (the underlay, see FramePlan), and
// the last frame itself, in which only the places that changed are drawn again, each from the
// underlay up (FrameDamage). Elsewhere, and while nothing is busy, every frame is drawn whole. Either
// way each frame fills the whole output, so it does not rely on what the last present left in it.
class SceneRenderer {
  public:
    // SDL's scale quality the window's renderer is given before any texture is made: pictures drawn
    // scaled (an opening panel, the bouncing phone, sparks) are smoothed.
    static constexpr const char* kScaleQuality = "linear";

    SceneRenderer(SDL_Renderer* renderer, Pictures& pictures, TextRenderer& text);
    // Without a window yet (nor fonts): good only for Prefetch with labels false, which queues the
    // pictures of a first frame while the window is being opened.
    explicit SceneRenderer(Pictures& pictures);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Clears the output to the list's background and draws every item. now: real seconds (for the
    // pictures' size settling); exact: never draw a stand-in raster (screenshots).
    void Draw(const DrawList& list, const Layout& layout, double now, bool exact = false);
    // Gets a list's drawing ready without drawing: its pictures are queued for the workers and its
    // labels rendered meanwhile, so the first Draw mostly finds everything made.
    // labels false: pictures only (before the scene has started, its texts are not final).
    void Prefetch(const DrawList& list, const Layout& layout, bool labels = true);
    // The last Draw used a stand-in raster: draw again soon for the sharp one.
    bool WantsRedraw() const { return pictures_.StandInsUsed(); }
    // The renderer lost its textures (or their pixels): the next frame is drawn whole.
    void Forget();
    // Items of the last frame copied from the underlay instead of drawn.
    size_t KeptItems() const { return kept_; }
    // The share of the output the last frame drew (1: all of it; the rest was kept).
    double DrawnShare() const { return drawnShare_; }

  private:
    struct Target {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
    };
    // Where a label's text and caret go.
    struct LabelPlace {
        RenderedText rendered;
        SDL_FRect where{};
        SDL_FRect caret{};
    };
    void Clear(platform::Color background);
    // Draws items [begin, end); with an area, only those whose bounds reach into it, clipped to it
    // (noting the ones drawn with a stand-in in damage_).
    // places: the labels' places worked out with the bounds, by item (empty: worked out as drawn).
    void DrawItems(const std::vector<DrawItem>& items, size_t begin, size_t end,
                   const FrameDamage::Area* area = nullptr,
                   const std::vector<FrameDamage::Area>* bounds = nullptr,
                   const std::vector<LabelPlace>* places = nullptr);
    // The pixels an item may touch, within its clip and the output; a label's place goes with them.
    FrameDamage::Area Bounds(const DrawItem& item, const LabelPlace& place);
    // Whether an item may be copied scaled (not turned): smoothed, such a copy samples its source from
    // where a clip cuts it, so it must be drawn whole to come out as in a whole frame.
    bool DrawnScaled(const DrawItem& item) const;
    LabelPlace PlaceLabel(const DrawItem& item);
    // A target texture at the output's size; false when the renderer cannot make it.
    bool Ready(Target& target);
    static void Release(Target& target);
    void DrawPicture(const DrawItem& item);
    void DrawBox(const DrawItem& item);
    void DrawLabel(const DrawItem& item, const LabelPlace& place);
    void Copy(const Pictures::Raster& raster, const SDL_FRect& where, const DrawItem& item,
              const SDL_Rect* from = nullptr);
    // Whether a sliced picture's middle is filled with its plain colour rather than stretched.
    bool FillsMiddle(const Pictures::Raster& raster, const DrawItem& item) const;
    // Draws only the part of a large picture inside the window; false when it should be drawn whole.
    bool DrawVisiblePart(const DrawItem& item, platform::Vec2 natural, const PicturePlacement::Rect& where);

    SDL_Renderer* renderer_;
    Pictures& pictures_;
    TextRenderer* text_;  // nullptr: pictures only
    int outputW_ = 1, outputH_ = 1;
    float scale_ = 1;  // output pixels per canvas pixel of the frame being drawn
    bool keepsUnderlay_;
    bool fillsMiddles_ = false;
    FramePlan plan_;
    Target underlay_, frame_;
    FrameDamage damage_;
    std::vector<LabelPlace> places_;  // of the frame's items while only what changed is drawn
    size_t kept_ = 0;
    double drawnShare_ = 1;
};

}  // namespace app
