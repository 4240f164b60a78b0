/*
 * Turns a DrawList into SDL draw calls, either painting every item or repainting only the damaged
 * areas of a kept frame. Draw stores the layout's scale and output size in members that the
 * helpers read, asks plan_ how many leading items the underlay holds, then asks damage_ which
 * areas to repaint. Both routes end in DrawItems, which clips each item and hands it to the method
 * for its kind. Prefetch sends pictures and boxes through those same methods with pictures_ in
 * prefetching mode, so both ask for rasters in the same way. The two targets are released here;
 * rasters and label textures are only borrowed.
 */
#include "app/SceneRenderer.h"

#include <algorithm>
#include <cmath>

#include "frontend/LabelPlacement.h"
#include "frontend/PicturePlacement.h"

namespace app {

namespace {

// A picture of which no more than this share is inside the window is rasterised only in part.
constexpr float kPartShare = 0.8f;

// Only red, green and blue are used: DrawLabel takes the alpha from the item, so the caret fades
// with its label.
const SDL_Color kCaret{43, 34, 64, 255};

Uint8 Channel(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Rounds to whole pixels but never below 1: 2.5 gives 3, and 0.2 gives 1 rather than 0.
int Pixels(float v) {
    return std::max(1, static_cast<int>(std::lround(v)));
}

}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, Pictures& pictures, TextRenderer& text)
    : renderer_(renderer),
      pictures_(pictures),
      text_(&text),
      keepsUnderlay_(renderer && SDL_RenderTargetSupported(renderer)) {
    // A graphics card stretches as fast as it fills; the software renderer fills several times faster.
    SDL_RendererInfo info{};
    // A null renderer or a failed query leaves this false, and middles are then stretched like the
    // other parts.
    fillsMiddles_ =
        renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

// With text_ null, Draw must not be called on such an object, as it uses text_ unchecked; Prefetch
// tests it first.
SceneRenderer::SceneRenderer(Pictures& pictures)
    : renderer_(nullptr), pictures_(pictures), text_(nullptr), keepsUnderlay_(false) {}

// Must run while the renderer still exists, because SDL frees a renderer's textures along with it.
SceneRenderer::~SceneRenderer() {
    Release(underlay_);
    Release(frame_);
}

void SceneRenderer::Draw(const DrawList& list, const Layout& layout, double now, bool exact) {
    // Set before anything else: Ready, Bounds, DrawItems, PlaceLabel and DrawVisiblePart all read
    // these members instead of taking them as arguments.
    scale_ = layout.scale();
    outputW_ = layout.outputWidth();
    outputH_ = layout.outputHeight();
    text_->SetScale(scale_);
    pictures_.BeginFrame(now, exact);
    const std::vector<DrawItem>& items = list.items();
    const std::vector<uint64_t> signatures = keepsUnderlay_ ? list.ItemSignatures() : std::vector<uint64_t>{};
    FramePlan::Step step;
    // Without render targets the step keeps its default values and nothing is planned.
    if (keepsUnderlay_) step = plan_.Next(signatures, list.FrameSignature(), now);
    // The kept frame was built on top of the underlay, so both go together, along with what
    // damage_ remembers of them.
    if (step.dropUnderlay) {
        Release(underlay_);
        Release(frame_);
        damage_.Forget();
    }
    if (step.makeUnderlay) {
        if (Ready(underlay_) && SDL_SetRenderTarget(renderer_, underlay_.texture) == 0) {
            Clear(list.background());
            // The underlay takes items from 0 up to, but not including, step.underlay. With 40 of
            // 60 items in it, items 0 to 39 are painted here once, and only 40 to 59 are drawn
            // over it afterwards.
            DrawItems(items, 0, step.underlay);
            SDL_SetRenderTarget(renderer_, nullptr);
            // The first items of the frame: a stand-in among them was one of the underlay's.
            if (pictures_.StandInsUsed()) plan_.UnderlayNotSharp();
        } else {
            // Without a usable target the step is reset too. Otherwise the code below would copy
            // from an underlay that was just released.
            Forget();
            step = {};
        }
    }
    kept_ = step.underlay;
    const SDL_Rect output{0, 0, outputW_, outputH_};
    // While busy, the frame itself is kept too, and only what changed in it is drawn again.
    if (step.underlay > 0 && Ready(frame_) && SDL_SetRenderTarget(renderer_, frame_.texture) == 0) {
        // Each label's place is worked out once, for its bounds, and drawn from there: while the
        // frame's labels all fit in the text cache, no texture handed out here is dropped before it is
        // drawn.
        std::vector<FrameDamage::Area> bounds;
        bounds.reserve(items.size());
        // places_, bounds and uncut all run parallel to items by index. Entries that are not
        // visible labels keep an empty place, which Bounds does not look at.
        places_.assign(items.size(), LabelPlace{});
        size_t labels = 0;
        // Bounds are gathered for the underlay's items as well, since DrawItems looks them up by
        // position in the full list.
        for (size_t i = 0; i < items.size(); ++i) {
            if (items[i].kind == DrawKind::Label && items[i].color.a > 0) {
                places_[i] = PlaceLabel(items[i]);
                ++labels;
            }
            bounds.push_back(Bounds(items[i], places_[i]));
        }
        // With more labels than the cache holds, an early texture may be gone by the time it is
        // drawn. DrawItems then gets no places and calls PlaceLabel again right before each label.
        const bool placesKept = labels <= text_->Capacity();
        std::vector<bool> uncut(items.size(), false);
        // Items in the underlay stay false: they come back as a pixel for pixel copy and are not
        // scaled again.
        for (size_t i = step.underlay; i < items.size(); ++i) uncut[i] = DrawnScaled(items[i]);
        FrameDamage::Damage damage =
            damage_.Next(signatures, bounds, list.FrameSignature(), outputW_, outputH_, &uncut);
        // A whole repaint becomes one area of the output's size, so the loop below serves both
        // cases.
        if (damage.whole) damage.areas = {{0, 0, outputW_, outputH_}};
        drawnShare_ = 0;
        for (const FrameDamage::Area& area : damage.areas) {
            // On a 1000 by 800 output, areas of 200 by 400 and 100 by 80 add 0.1 and 0.01, giving
            // 0.11. The products are taken as doubles, so large areas cannot overflow an int.
            drawnShare_ += static_cast<double>(area.w) * area.h / (static_cast<double>(outputW_) * outputH_);
            const SDL_Rect r{area.x, area.y, area.w, area.h};
            // Same rectangle in source and destination, and no blending, so this wipes the area's
            // old pixels. Without it, translucent items would blend over their own earlier copy.
            SDL_RenderCopy(renderer_, underlay_.texture, &r, &r);
            DrawItems(items, step.underlay, items.size(), &area, &bounds, placesKept ? &places_ : nullptr);
        }
        // Back to the window before the copy: a texture cannot be copied onto itself while it is
        // the target.
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_RenderCopy(renderer_, frame_.texture, nullptr, &output);
    } else {
        drawnShare_ = 1;
        // This route does not paint frame_, so damage_ starts afresh rather than comparing a later
        // list with it.
        damage_.Forget();
        if (step.underlay > 0) {
            SDL_RenderCopy(renderer_, underlay_.texture, nullptr, &output);
        } else {
            Clear(list.background());
        }
        DrawItems(items, step.underlay, items.size());
    }
    pictures_.EndFrame();
}

// Textures, plan and damage describe the same kept pixels and must be dropped together.
// keepsUnderlay_ is left as it is, so keeping can start again on a later frame.
void SceneRenderer::Forget() {
    Release(underlay_);
    Release(frame_);
    plan_.Forget();
    damage_.Forget();
}

void SceneRenderer::Release(Target& target) {
    if (target.texture) SDL_DestroyTexture(target.texture);
    // Clearing the struct makes a second release harmless, and its zero size makes Ready create a
    // new texture.
    target = {};
}

// Reuses the texture while the output size is unchanged and replaces it otherwise. A new texture
// has no defined pixels, so the caller must paint all of it before copying from it.
bool SceneRenderer::Ready(Target& target) {
    if (target.texture && target.w == outputW_ && target.h == outputH_) return true;
    Release(target);
    target.texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, outputW_, outputH_);
    if (!target.texture) {
        // No target of that size on this renderer: every frame is drawn whole from now on.
        keepsUnderlay_ = false;
        return false;
    }
    target.w = outputW_;
    target.h = outputH_;
    // Copied as it is, not blended.
    SDL_SetTextureBlendMode(target.texture, SDL_BLENDMODE_NONE);
    return true;
}

// Fills whichever target is current, the underlay or the window. The alpha is always 255, so the
// result is opaque.
void SceneRenderer::Clear(platform::Color background) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, Channel(background.r), Channel(background.g), Channel(background.b),
                           255);
    SDL_RenderClear(renderer_);
}

namespace {

// Rounds position and size to the whole pixels SDL clips by. A width under half a pixel becomes 0,
// and DrawItems then skips the item.
SDL_Rect ClipOf(const DrawItem& item) {
    return {static_cast<int>(std::lround(item.clipX)), static_cast<int>(std::lround(item.clipY)),
            static_cast<int>(std::lround(item.clipW)), static_cast<int>(std::lround(item.clipH))};
}

}  // namespace

FrameDamage::Area SceneRenderer::Bounds(const DrawItem& item, const LabelPlace& place) {
    // An empty area makes DrawItems skip the item.
    if (item.color.a <= 0) return {};
    float left = item.x, top = item.y, right = item.x + item.w, bottom = item.y + item.h;
    if (item.kind == DrawKind::Label) {
        // A label's own rectangle does not say where its text lands, so the bounds start as a
        // point at the text's place and grow by the texture and the caret. Text from 100 to 180
        // with a caret 2 wide at 182 reaches to 184.
        left = right = place.where.x;
        top = bottom = place.where.y;
        if (place.rendered.texture) {
            right = place.where.x + place.where.w;
            bottom = place.where.y + place.where.h;
        }
        if (item.caret) {
            left = std::min(left, place.caret.x);
            top = std::min(top, place.caret.y);
            right = std::max(right, place.caret.x + place.caret.w);
            bottom = std::max(bottom, place.caret.y + place.caret.h);
        }
    }
    return FrameDamage::Reach(item, left, top, right, bottom, outputW_, outputH_);
}

bool SceneRenderer::DrawnScaled(const DrawItem& item) const {
    if (item.color.a <= 0) return false;
    switch (item.kind) {
        case DrawKind::Box:
            // A rounded box's raster is copied to its very rectangle.
            return item.cornerRadius >= 0.5f &&
                   (item.w != static_cast<float>(item.restW) || item.h != static_cast<float>(item.restH));
        case DrawKind::Label:
            // No text is rendered for this test: zeros take the place of the offset and width that
            // PlaceLabel gets from the rendered text.
            return !LabelPlacement::FrameOf(item, scale_, 0, 0).AtOwnSize();
        case DrawKind::Picture:
            // Sliced and filled art is stretched; a turned copy goes whole through a scratch picture;
            // fitted art at its rest size is copied at its raster's own size.
            if (ArtSlices::For(item.picture) || item.fit != PictureFit::Fit) return true;
            if (item.rotation != 0 || item.flipX) return false;
            // Less than half a pixel off still counts as rest size: 120.4 against 120 is unscaled,
            // 120.5 is scaled.
            return std::abs(item.w - static_cast<float>(item.restW)) >= 0.5f ||
                   std::abs(item.h - static_cast<float>(item.restH)) >= 0.5f;
    }
    // A kind not handled above counts as scaled, the cautious answer, since such items are drawn
    // uncut.
    return true;
}

// When area is given, bounds must be given too, with an entry for each item of the full list.
void SceneRenderer::DrawItems(const std::vector<DrawItem>& items, size_t begin, size_t end,
                              const FrameDamage::Area* area, const std::vector<FrameDamage::Area>* bounds,
                              const std::vector<LabelPlace>* places) {
    const SDL_Rect whole{0, 0, outputW_, outputH_};
    const SDL_Rect limit = area ? SDL_Rect{area->x, area->y, area->w, area->h} : whole;
    // clipping and clip mirror the renderer's clip state, so neighbours with the same clip set it
    // only once. This relies on no clip being set on entry.
    bool clipping = false;
    SDL_Rect clip{};
    for (size_t i = begin; i < end; ++i) {
        const DrawItem& item = items[i];
        if (item.color.a <= 0) continue;
        SDL_Rect wanted = limit;
        if (area) {
            // Only items that reach into the area, and only their part in it.
            const FrameDamage::Area& b = (*bounds)[i];
            const SDL_Rect reach{b.x, b.y, b.w, b.h};
            if (b.empty() || !SDL_HasIntersection(&reach, &limit)) continue;
        }
        if (item.clip) {
            const SDL_Rect own = ClipOf(item);
            // The item's own clip is narrowed to the limit: a clip from x 0 to 50 within an area
            // from 40 to 100 leaves 40 to 50. With no overlap the item is skipped.
            if (own.w <= 0 || own.h <= 0 || !SDL_IntersectRect(&own, &limit, &wanted)) continue;
        }
        if (item.clip || area) {
            if (!clipping || !SDL_RectEquals(&wanted, &clip)) {
                clip = wanted;
                SDL_RenderSetClipRect(renderer_, &clip);
                clipping = true;
            }
        } else if (clipping) {
            SDL_RenderSetClipRect(renderer_, nullptr);
            clipping = false;
        }
        const uint64_t standIns = pictures_.StandInsServed();
        switch (item.kind) {
            case DrawKind::Picture:
                DrawPicture(item);
                break;
            case DrawKind::Box:
                DrawBox(item);
                break;
            case DrawKind::Label:
                DrawLabel(item, places ? (*places)[i] : PlaceLabel(item));
                break;
        }
        if (area && pictures_.StandInsServed() != standIns) damage_.NotSharp(i);
    }
    // A clip left behind would cut the underlay copy that Draw makes for the next area.
    if (clipping) SDL_RenderSetClipRect(renderer_, nullptr);
}

void SceneRenderer::Prefetch(const DrawList& list, const Layout& layout, bool labels) {
    // Raster sizes and visible parts are derived from these, so they must match the coming Draw
    // for its rasters to be the ones queued.
    scale_ = layout.scale();
    outputW_ = layout.outputWidth();
    outputH_ = layout.outputHeight();
    pictures_.SetPrefetching(true);
    for (const DrawItem& item : list.items()) {
        if (item.color.a <= 0) continue;
        if (item.kind == DrawKind::Picture) DrawPicture(item);
        if (item.kind == DrawKind::Box) DrawBox(item);
    }
    // Must be switched off again, or DrawBox would leave out plain boxes in the next Draw.
    pictures_.SetPrefetching(false);
    if (!labels || !text_) return;
    // Labels are rendered here (textures are made on this thread) while the workers rasterise.
    text_->SetScale(scale_);
    for (const DrawItem& item : list.items()) {
        if (item.kind == DrawKind::Label && item.color.a > 0)
            text_->Render(item.text, item.boxW, item.boxH, LabelPlacement::StyleOf(item));
    }
}

void SceneRenderer::Copy(const Pictures::Raster& raster, const SDL_FRect& where, const DrawItem& item,
                         const SDL_Rect* from) {
    if (!raster.texture) return;
    // Colour and alpha stay set on the texture, which several items may share, so each copy sets
    // them anew.
    SDL_SetTextureColorMod(raster.texture, Channel(item.color.r), Channel(item.color.g),
                           Channel(item.color.b));
    SDL_SetTextureAlphaMod(raster.texture, Channel(item.color.a));
    // A turned or mirrored copy goes through a scratch picture with uncovered corners: only a plain
    // upright copy of an opaque picture at full strength skips blending.
    const bool plain = raster.opaque && item.rotation == 0 && !item.flipX && Channel(item.color.a) == 255;
    // Alpha is compared as a byte: 0.999 rounds to 255 and counts as full strength, while 0.99
    // gives 252 and blends.
    SDL_SetTextureBlendMode(raster.texture, plain ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (item.rotation == 0 && !item.flipX) {
        SDL_RenderCopyF(renderer_, raster.texture, from, &where);
    } else {
        // The null centre makes SDL turn the copy about the middle of its destination.
        SDL_RenderCopyExF(renderer_, raster.texture, from, &where, item.rotation, nullptr,
                          item.flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    }
}

void SceneRenderer::DrawPicture(const DrawItem& item) {
    std::optional<platform::Vec2> natural = pictures_.NaturalSize(item.picture);
    if (!natural) {
        // A picture without a known size leaves nothing on screen unless the item asks for a dot
        // in its place.
        if (item.dotIfMissing) Copy(pictures_.Dot(item.restW), {item.x, item.y, item.w, item.h}, item);
        return;
    }
    const PicturePlacement::Plan plan = PicturePlacement::PlanFor(item, *natural, scale_);
    // True means the picture has been dealt with, even if nothing was drawn, so the full raster is
    // not requested as well.
    if (plan.kind == PicturePlacement::Kind::Fitted && DrawVisiblePart(item, *natural, plan.fitted)) return;
    Pictures::Raster raster = pictures_.Get(item.picture, plan.rasterW, plan.rasterH);
    if (!raster.texture) return;
    // Sliced art is copied upright, in parts.
    DrawItem upright = item;
    upright.rotation = 0;
    upright.flipX = false;
    const DrawItem& copied = plan.kind == PicturePlacement::Kind::Sliced ? upright : item;
    for (const PicturePlacement::Copy& c : PicturePlacement::Copies(item, plan, *natural, raster.w, raster.h)) {
        const SDL_FRect to{c.to.x, c.to.y, c.to.w, c.to.h};
        if (c.middle && FillsMiddle(raster, item)) {
            // What stretching a plain middle gives, filled several times faster.
            const uint32_t color = *raster.middle;
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            // Red sits in bits 16 to 23, green in 8 to 15 and blue in 0 to 7: 0x336699 gives 51,
            // 102, 153.
            SDL_SetRenderDrawColor(renderer_, (color >> 16) & 0xFF, (color >> 8) & 0xFF, color & 0xFF, 255);
            SDL_RenderFillRectF(renderer_, &to);
            continue;
        }
        const SDL_Rect from{c.fromX, c.fromY, c.fromW, c.fromH};
        // A source width of zero stands for the whole raster.
        Copy(raster, to, copied, c.fromW > 0 ? &from : nullptr);
    }
}

bool SceneRenderer::DrawVisiblePart(const DrawItem& item, platform::Vec2 natural,
                                    const PicturePlacement::Rect& where) {
    // Only still, upright pictures that reach well past the window (a background wider than the window).
    if (item.rotation != 0 || item.flipX || std::abs(static_cast<float>(item.restW) - item.w) > 1)
        return false;
    // Edges are widened to whole pixels and then held within the window, so the part's raster
    // matches output pixels one to one.
    const float left = std::max(0.0f, std::floor(where.x)), top = std::max(0.0f, std::floor(where.y));
    const float right = std::min(static_cast<float>(outputW_), std::ceil(where.x + where.w));
    const float bottom = std::min(static_cast<float>(outputH_), std::ceil(where.y + where.h));
    if (right <= left || bottom <= top) return true;  // nothing of it is seen
    // With 1000 by 800 visible of 1100 by 800 the share is about 0.91, so the picture is drawn
    // whole.
    if ((right - left) * (bottom - top) > kPartShare * where.w * where.h) return false;
    // Converts window pixels to the picture's own units. A picture of natural width 2000 shown
    // 4000 wide at x -1000 has 0.5 units per pixel, so a window 1000 wide shows units 500 to 1000.
    const float unitsPerPixelX = natural.x / where.w, unitsPerPixelY = natural.y / where.h;
    Pictures::Raster raster =
        pictures_.GetPart(item.picture, (left - where.x) * unitsPerPixelX, (top - where.y) * unitsPerPixelY,
                          (right - left) * unitsPerPixelX, (bottom - top) * unitsPerPixelY,
                          static_cast<int>(right - left), static_cast<int>(bottom - top));
    Copy(raster, {left, top, right - left, bottom - top}, item);
    return true;
}

bool SceneRenderer::FillsMiddle(const Pictures::Raster& raster, const DrawItem& item) const {
    // Untinted and at full strength only: a copy that is shows the middle's colour itself.
    return fillsMiddles_ && raster.middle && Channel(item.color.r) == 255 && Channel(item.color.g) == 255 &&
           Channel(item.color.b) == 255 && Channel(item.color.a) == 255;
}

void SceneRenderer::DrawBox(const DrawItem& item) {
    if (item.cornerRadius < 0.5f) {
        // A plain box has no raster to queue, and while prefetching there may be no renderer to
        // fill with.
        if (pictures_.prefetching()) return;
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, Channel(item.color.r), Channel(item.color.g), Channel(item.color.b),
                               Channel(item.color.a));
        SDL_FRect rect{item.x, item.y, item.w, item.h};
        SDL_RenderFillRectF(renderer_, &rect);
        return;
    }
    // The raster is made at rest size and stretched, so the radius is scaled back first. Radius 12
    // at width 150 with rest width 100 becomes 8, which stretching by 1.5 brings back to 12. The
    // lower limit of 1 avoids dividing by zero.
    float restRadius = item.cornerRadius * static_cast<float>(item.restW) / std::max(1.0f, item.w);
    Copy(pictures_.RoundedBox(item.restW, item.restH, Pixels(restRadius)), {item.x, item.y, item.w, item.h},
         item);
}

SceneRenderer::LabelPlace SceneRenderer::PlaceLabel(const DrawItem& item) {
    LabelPlace place;
    place.rendered = text_->Render(item.text, item.boxW, item.boxH, LabelPlacement::StyleOf(item));
    const RenderedText& rendered = place.rendered;
    const LabelPlacement::Frame frame =
        LabelPlacement::FrameOf(item, scale_, static_cast<float>(rendered.x), rendered.metrics.width);
    const float sx = frame.sx, sy = frame.sy;
    // The texture's offset inside the label is scaled along with its size. With item.x 200, shift
    // 40, offset 4, width 60 and sx 1.5, the text starts at 166 and is 90 wide.
    place.where = {item.x - frame.shift + static_cast<float>(rendered.x) * sx,
                   item.y + static_cast<float>(rendered.y) * sy, static_cast<float>(rendered.width) * sx,
                   static_cast<float>(rendered.height) * sy};
    if (frame.AtOwnSize()) {
        // Text at its own size lands on whole pixels, so it is not resampled.
        place.where.x = std::round(place.where.x);
        place.where.y = std::round(place.where.y);
        place.where.w = static_cast<float>(rendered.width);
        place.where.h = static_cast<float>(rendered.height);
    }
    place.caret = {frame.caretX, frame.caretY, frame.caretW, frame.caretH};
    return place;
}

void SceneRenderer::DrawLabel(const DrawItem& item, const LabelPlace& place) {
    if (place.rendered.texture) {
        // The neutral colour keeps the texture's own colours; only the item's alpha is applied.
        SDL_SetTextureColorMod(place.rendered.texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(place.rendered.texture, Channel(item.color.a));
        SDL_RenderCopyF(renderer_, place.rendered.texture, nullptr, &place.where);
    }
    // Drawn whether or not there is a text texture, so a label with no text can still show its
    // caret.
    if (item.caret) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, kCaret.r, kCaret.g, kCaret.b, Channel(item.color.a));
        SDL_RenderFillRectF(renderer_, &place.caret);
    }
}

}  // namespace app
