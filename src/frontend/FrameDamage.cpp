/*
 * Finds the parts of the output to draw again by comparing a frame's item signatures and bounds
 * with those kept from the previous call. Next gathers the places of items that came, went or
 * changed their order, Join rounds them up to tiles and merges these into rectangles, and Widen
 * then grows those that cut through flagged items. Each call to Next replaces the kept lists, so
 * calls have to follow the frames in drawing order. Reach gives the bounds of a single item,
 * clamped to the output.
 */
#include "frontend/FrameDamage.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "frontend/DrawList.h"

namespace app {

namespace {

using Area = FrameDamage::Area;

// Strict comparisons: areas that only share an edge do not overlap, so {0,0,16,16} and
// {16,0,16,16} stay apart. An empty area inside another would still count, so Widen tests for
// empty first.
bool Overlap(const Area& a, const Area& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

Area Union(const Area& a, const Area& b) {
    const int left = std::min(a.x, b.x), top = std::min(a.y, b.y);
    const int right = std::max(a.x + a.w, b.x + b.w), bottom = std::max(a.y + a.h, b.y + b.h);
    return {left, top, right - left, bottom - top};
}

// The indices of the items of one list that are also in the other (as many of each signature as
// both have, the first ones), in order; the others' places are added to `places`.
std::vector<std::size_t> Stayed(const std::vector<uint64_t>& items, const std::vector<Area>& bounds,
                                const std::vector<uint64_t>& other, std::vector<Area>& places) {
    // Counts how many of each signature are still unmatched. With two equal items here and one in
    // the other list, the first stays and the second one's place is added.
    std::unordered_map<uint64_t, int> left;
    for (uint64_t item : other) ++left[item];
    std::vector<std::size_t> stayed;
    stayed.reserve(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        auto found = left.find(items[i]);
        if (found != left.end() && found->second > 0) {
            --found->second;
            stayed.push_back(i);
        } else if (!bounds[i].empty()) {
            places.push_back(bounds[i]);
        }
    }
    return stayed;
}

// Which of a sequence's numbers form its longest increasing run (not necessarily adjacent).
std::vector<bool> LongestIncreasing(const std::vector<std::size_t>& order) {
    std::vector<std::size_t> tails;  // index into order of the last number of each run length
    std::vector<std::ptrdiff_t> before(order.size(), -1);
    for (std::size_t i = 0; i < order.size(); ++i) {
        // The numbers at tails stay sorted, which the binary search needs. For order {2, 0, 1}, 0
        // replaces 2 as the end of a run of one, then 1 extends it, giving {false, true, true}.
        auto at = std::lower_bound(tails.begin(), tails.end(), order[i],
                                   [&](std::size_t t, std::size_t value) { return order[t] < value; });
        if (at != tails.begin()) before[i] = static_cast<std::ptrdiff_t>(*(at - 1));
        if (at == tails.end()) {
            tails.push_back(i);
        } else {
            *at = i;
        }
    }
    std::vector<bool> in(order.size(), false);
    for (std::ptrdiff_t i = tails.empty() ? -1 : static_cast<std::ptrdiff_t>(tails.back()); i >= 0;
         i = before[i])
        in[static_cast<std::size_t>(i)] = true;
    return in;
}

}  // namespace

FrameDamage::Damage FrameDamage::Next(const std::vector<uint64_t>& items, const std::vector<Area>& bounds,
                                      uint64_t frame, int width, int height, const std::vector<bool>* uncut) {
    Damage damage;
    // Join works with the kept width_ and height_, which this test makes equal to the new size.
    // bounds needs an entry for every item, since Stayed indexes both alike.
    if (kept_ && frame == frame_ && width == width_ && height == height_ && bounds_.size() == items_.size()) {
        std::vector<Area> places;
        const std::vector<std::size_t> stayedNew = Stayed(items, bounds, items_, places);
        const std::vector<std::size_t> stayedOld = Stayed(items_, bounds_, items, places);
        // Items that stayed may now lie in another order over each other (a new label taking the place
        // of an older one among others): those outside the longest run kept in order are drawn again.
        std::unordered_map<uint64_t, std::vector<std::size_t>> oldAt;
        for (std::size_t k = 0; k < stayedOld.size(); ++k) oldAt[items_[stayedOld[k]]].push_back(k);
        std::unordered_map<uint64_t, std::size_t> taken;
        std::vector<std::size_t> order;
        order.reserve(stayedNew.size());
        // Pairs the nth stayed copy of a signature with its nth old copy and takes that one's
        // rank. Both Stayed calls keep the same number of each signature, so the index cannot run
        // past the end.
        for (std::size_t i : stayedNew) order.push_back(oldAt[items[i]][taken[items[i]]++]);
        const std::vector<bool> inOrder = LongestIncreasing(order);
        for (std::size_t k = 0; k < stayedNew.size(); ++k) {
            // Two stayed items that swapped order cannot both be in the run, so adding the places
            // outside it covers every overlap whose stacking changed.
            if (!inOrder[k] && !bounds[stayedNew[k]].empty()) places.push_back(bounds[stayedNew[k]]);
        }
        damage.areas = Join(places);
        if (uncut && uncut->size() == bounds.size()) Widen(damage.areas, bounds, *uncut);
        double covered = 0;
        // The areas no longer overlap here, so no pixel is counted twice.
        for (const Area& a : damage.areas) covered += static_cast<double>(a.w) * a.h;
        damage.whole = covered > kWholeShare * static_cast<double>(width) * height;
        // With whole set the list is empty, so whole has to be looked at before areas.
        if (damage.whole) damage.areas.clear();
    }
    kept_ = true;
    items_ = items;
    bounds_ = bounds;
    frame_ = frame;
    width_ = width;
    height_ = height;
    return damage;
}

// Works on the list kept by the last Next, so index counts in that call's order.
void FrameDamage::NotSharp(std::size_t index) {
    // A signature no item has: the item no longer matches, so its place is drawn again.
    if (index < items_.size()) items_[index] = ~items_[index] * 0x9E3779B97F4A7C15ull;
}

std::vector<FrameDamage::Area> FrameDamage::Join(const std::vector<Area>& places) const {
    // Rounds up so that a partial tile at the edge counts: with tiles of 32, a width of 100 would
    // give 4 columns.
    const int cols = (width_ + kTile - 1) / kTile, rows = (height_ + kTile - 1) / kTile;
    if (cols <= 0 || rows <= 0) return {};
    std::vector<char> marked(static_cast<std::size_t>(cols) * rows, 0);
    for (const Area& p : places) {
        const int left = std::max(0, p.x), top = std::max(0, p.y);
        const int right = std::min(width_, p.x + p.w), bottom = std::min(height_, p.y + p.h);
        if (right <= left || bottom <= top) continue;
        // The last pixel is right - 1, so a place ending exactly on a tile border does not mark
        // the next tile.
        for (int r = top / kTile; r <= (bottom - 1) / kTile; ++r)
            for (int c = left / kTile; c <= (right - 1) / kTile; ++c) marked[r * cols + c] = 1;
    }
    // Each cluster of touching tiles becomes its bounding rectangle.
    std::vector<Area> areas;
    std::vector<int> pending;
    for (int start = 0; start < cols * rows; ++start) {
        if (marked[start] != 1) continue;
        int c0 = cols, r0 = rows, c1 = -1, r1 = -1;
        // 2 means already taken into a cluster. It is set when a tile is pushed, so no tile is
        // pushed twice.
        marked[start] = 2;
        pending.push_back(start);
        while (!pending.empty()) {
            const int at = pending.back();
            pending.pop_back();
            const int r = at / cols, c = at % cols;
            c0 = std::min(c0, c);
            c1 = std::max(c1, c);
            r0 = std::min(r0, r);
            r1 = std::max(r1, r);
            const int next[4][2] = {{r - 1, c}, {r + 1, c}, {r, c - 1}, {r, c + 1}};
            for (const auto& n : next) {
                if (n[0] < 0 || n[0] >= rows || n[1] < 0 || n[1] >= cols) continue;
                char& m = marked[n[0] * cols + n[1]];
                if (m == 1) {
                    m = 2;
                    pending.push_back(n[0] * cols + n[1]);
                }
            }
        }
        // The last column and row may reach past the output, so the far edges are cut to its size.
        areas.push_back({c0 * kTile, r0 * kTile, std::min(width_, (c1 + 1) * kTile) - c0 * kTile,
                         std::min(height_, (r1 + 1) * kTile) - r0 * kTile});
    }
    // Separate clusters can still have overlapping bounding rectangles, as when an L shape bends
    // around a lone tile.
    JoinOverlapping(areas);
    return areas;
}

void FrameDamage::JoinOverlapping(std::vector<Area>& areas) {
    for (bool joined = true; joined;) {
        joined = false;
        for (std::size_t i = 0; i < areas.size() && !joined; ++i) {
            for (std::size_t j = i + 1; j < areas.size(); ++j) {
                if (Overlap(areas[i], areas[j])) {
                    areas[i] = Union(areas[i], areas[j]);
                    areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(j));
                    // The union may now overlap an area already passed, so the search starts over.
                    // Each join removes one area, so this ends.
                    joined = true;
                    break;
                }
            }
        }
    }
}

// Grows the areas until each flagged item is either wholly inside an area or clear of all of them.
void FrameDamage::Widen(std::vector<Area>& areas, const std::vector<Area>& bounds,
                        const std::vector<bool>& uncut) {
    for (bool grown = true; grown;) {
        grown = false;
        for (Area& area : areas) {
            for (std::size_t i = 0; i < bounds.size(); ++i) {
                if (!uncut[i] || bounds[i].empty() || !Overlap(area, bounds[i])) continue;
                const Area both = Union(area, bounds[i]);
                // The item is already covered. Without this test grown would be set on every pass
                // and the loop would not end.
                if (both == area) continue;
                area = both;
                grown = true;
            }
        }
        // Grown areas may run into each other, and a joined one may cut another flagged item,
        // hence one more pass.
        if (grown) JoinOverlapping(areas);
    }
}

FrameDamage::Area FrameDamage::Reach(const DrawItem& item, float left, float top, float right, float bottom,
                                     int width, int height) {
    if (item.rotation != 0) {
        // Turned about its centre: within the circle through its corners.
        const float cx = item.x + item.w / 2, cy = item.y + item.h / 2, r = std::hypot(item.w, item.h) / 2;
        // Replaces the extent passed in: an item of 6 by 8 reaches 5 pixels from its centre at any
        // angle.
        left = cx - r;
        right = cx + r;
        top = cy - r;
        bottom = cy + r;
    }
    // Rounds outward and adds two pixels on each side: 10.4 to 20.2 becomes 8 to 23.
    int x0 = std::max(static_cast<int>(std::floor(left)) - 2, 0);
    int y0 = std::max(static_cast<int>(std::floor(top)) - 2, 0);
    int x1 = std::min(static_cast<int>(std::ceil(right)) + 2, width);
    int y1 = std::min(static_cast<int>(std::ceil(bottom)) + 2, height);
    // The clip comes after the margin, so the extra pixels do not reach outside the clip
    // rectangle.
    if (item.clip) {
        const int clipX = static_cast<int>(std::lround(item.clipX)), clipY = static_cast<int>(std::lround(item.clipY));
        x0 = std::max(x0, clipX);
        y0 = std::max(y0, clipY);
        x1 = std::min(x1, clipX + static_cast<int>(std::lround(item.clipW)));
        y1 = std::min(y1, clipY + static_cast<int>(std::lround(item.clipH)));
    }
    // Nothing visible gives an empty area, which Next and Widen skip.
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace app
