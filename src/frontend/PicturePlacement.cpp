#include "frontend/PicturePlacement.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace app {

namespace {

// A filled picture whose proportions differ from its art's by more than this is sliced (corners kept)
// instead of stretched.
constexpr float kStretchTolerance = 1.15f;
// Share of the art's shorter side kept unstretched at each edge of other art stretched far.
constexpr float kSliceBorder = 0.3f;

int Pixels(float v) {
    return std::max(1, static_cast<int>(std::lround(v)));
}

}  // namespace

PicturePlacement::Plan PicturePlacement::PlanFor(const DrawItem& item, platform::Vec2 natural, float scale) {
    Plan plan;
    std::optional<ArtSlices::Borders> borders = ArtSlices::For(item.picture);
    if (!borders && item.fit == PictureFit::Fit) {
        const float s = std::min(item.w / natural.x, item.h / natural.y);
        const float w = natural.x * s, h = natural.y * s;
        plan.kind = Kind::Fitted;
        plan.fitted = {item.x + (item.w - w) / 2, item.y + (item.h - h) / 2, w, h};
        plan.rasterW = item.restW;
        plan.rasterH = item.restH;
        return plan;
    }
    if (!borders) {
        const float mismatch = (item.w / item.h) / (natural.x / natural.y);
        if (mismatch < kStretchTolerance && mismatch > 1 / kStretchTolerance) {
            // Close to the art's proportions: rasterised to cover the rectangle and squeezed a little.
            const float c = std::max(static_cast<float>(item.restW) / natural.x,
                                     static_cast<float>(item.restH) / natural.y);
            plan.kind = Kind::Stretched;
            plan.rasterW = Pixels(natural.x * c);
            plan.rasterH = Pixels(natural.y * c);
            return plan;
        }
        // Other art stretched far from its proportions keeps its corners.
        const float border = kSliceBorder * std::min(natural.x, natural.y);
        borders = ArtSlices::Borders{border, border, border, border, false};
    }
    const ArtSlices::Borders& b = *borders;
    const float restW = static_cast<float>(std::max(1, item.restW)),
                restH = static_cast<float>(std::max(1, item.restH));
    // Borders keep the size they have on the canvas (one art unit per canvas pixel) unless the
    // rectangle is too small for them; a full-height picture scales to the rectangle's height.
    float s = b.fullHeight ? restH / natural.y : scale;
    if (b.left + b.right > 0) s = std::min(s, restW / (b.left + b.right));
    if (!b.fullHeight && b.top + b.bottom > 0) s = std::min(s, restH / (b.top + b.bottom));
    plan.kind = Kind::Sliced;
    plan.borders = b;
    plan.rasterW = Pixels(natural.x * s);
    plan.rasterH = Pixels(natural.y * s);
    return plan;
}

std::vector<PicturePlacement::Copy> PicturePlacement::Copies(const DrawItem& item, const Plan& plan,
                                                             platform::Vec2 natural, int rasterW, int rasterH) {
    if (plan.kind == Kind::Stretched) return {Copy{0, 0, 0, 0, {item.x, item.y, item.w, item.h}, false}};
    if (plan.kind == Kind::Fitted) {
        Rect where = plan.fitted;
        if (item.rotation == 0 && std::abs(static_cast<float>(rasterW) - where.w) < 1.5f &&
            std::abs(static_cast<float>(rasterH) - where.h) < 1.5f) {
            // At its own size: on whole pixels, copied without resampling, so it stays crisp.
            where = {std::round(where.x + (where.w - static_cast<float>(rasterW)) / 2),
                     std::round(where.y + (where.h - static_cast<float>(rasterH)) / 2),
                     static_cast<float>(rasterW), static_cast<float>(rasterH)};
        }
        return {Copy{0, 0, 0, 0, where, false}};
    }
    const float restW = static_cast<float>(std::max(1, item.restW)),
                restH = static_cast<float>(std::max(1, item.restH));
    const auto [left, right, top, bottom] = ArtSlices::EdgesOf(plan.borders, natural.x, rasterW, rasterH);
    // Drawn borders follow an opening animation's scale.
    const float sx = item.w / restW, sy = item.h / restH;
    float dl = static_cast<float>(left) * sx, dr = static_cast<float>(right) * sx;
    float dt = static_cast<float>(top) * sy, db = static_cast<float>(bottom) * sy;
    if (dl + dr > item.w) {
        float k = item.w / (dl + dr);
        dl *= k;
        dr *= k;
    }
    if (dt + db > item.h) {
        float k = item.h / (dt + db);
        dt *= k;
        db *= k;
    }
    const int srcX[4] = {0, left, rasterW - right, rasterW};
    const int srcY[4] = {0, top, rasterH - bottom, rasterH};
    // Whole-pixel edges, so neighbouring slices meet without a seam.
    const float dstX[4] = {std::round(item.x), std::round(item.x + dl), std::round(item.x + item.w - dr),
                           std::round(item.x + item.w)};
    const float dstY[4] = {std::round(item.y), std::round(item.y + dt), std::round(item.y + item.h - db),
                           std::round(item.y + item.h)};
    std::vector<Copy> copies;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            Copy c{srcX[col], srcY[row], srcX[col + 1] - srcX[col], srcY[row + 1] - srcY[row],
                   {dstX[col], dstY[row], dstX[col + 1] - dstX[col], dstY[row + 1] - dstY[row]},
                   row == 1 && col == 1};
            if (c.fromW <= 0 || c.fromH <= 0 || c.to.w <= 0 || c.to.h <= 0) continue;
            copies.push_back(c);
        }
    }
    return copies;
}

PicturePlacement::Size PicturePlacement::FittedSize(platform::Vec2 natural, int boxW, int boxH) {
    boxW = std::max(1, boxW);
    boxH = std::max(1, boxH);
    const float s = std::min(static_cast<float>(boxW) / natural.x, static_cast<float>(boxH) / natural.y);
    return {std::clamp(static_cast<int>(std::lround(natural.x * s)), 1, boxW),
            std::clamp(static_cast<int>(std::lround(natural.y * s)), 1, boxH)};
}

}  // namespace app
