#pragma once

#include <SDL.h>

#include "app/Pictures.h"
#include "app/TextRenderer.h"
#include "frontend/ArtSlices.h"
#include "frontend/DrawList.h"

namespace app {

// Draws a DrawList with an SDL renderer: pictures, plain and rounded boxes, and rich-text labels
// rendered at the output's scale so they stay sharp. Control art with 9-slice borders (ArtSlices)
// always fills its rectangle, corners kept; other art is fitted keeping its proportions, or with
// PictureFit::Fill stretched (sliced when far from its proportions).
class SceneRenderer {
  public:
    SceneRenderer(SDL_Renderer* renderer, Pictures& pictures, TextRenderer& text);

    // Clears the output to the list's background and draws every item. now: real seconds (for the
    // pictures' size settling); exact: never draw a stand-in raster (screenshots).
    void Draw(const DrawList& list, const Layout& layout, double now, bool exact = false);
    // Gets a list's drawing ready without drawing: its pictures are queued for the workers and its
    // labels rendered meanwhile, so the first Draw mostly finds everything made.
    // labels false: pictures only (before the scene has started, its texts are not final).
    void Prefetch(const DrawList& list, const Layout& layout, bool labels = true);
    // The last Draw used a stand-in raster: draw again soon for the sharp one.
    bool WantsRedraw() const { return pictures_.StandInsUsed(); }

  private:
    void DrawPicture(const DrawItem& item);
    void DrawBox(const DrawItem& item);
    void DrawLabel(const DrawItem& item);
    static TextStyle LabelStyle(const DrawItem& item);
    void Copy(const Pictures::Raster& raster, const SDL_FRect& where, const DrawItem& item,
              const SDL_Rect* from = nullptr);
    // A picture stretched with its borders kept (9-slice): corners unscaled, edges and middle stretched.
    void DrawSliced(const DrawItem& item, platform::Vec2 natural, const ArtSlices::Borders& borders);
    // Draws only the part of a large picture inside the window; false when it should be drawn whole.
    bool DrawVisiblePart(const DrawItem& item, platform::Vec2 natural, const SDL_FRect& where);

    SDL_Renderer* renderer_;
    Pictures& pictures_;
    TextRenderer& text_;
    int outputW_ = 1, outputH_ = 1;
    float scale_ = 1;  // output pixels per canvas pixel of the frame being drawn
};

}  // namespace app
