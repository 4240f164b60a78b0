#include "web/CanvasFrame.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "frontend/LabelPlacement.h"
#include "frontend/PicturePlacement.h"

// The page's side (site/game.js): the frame's paint orders, read in place; a text the orders name by
// number; the natural size of a picture's art.
EM_JS(void, js_draw, (const float* orders, int count),
      { AS.draw(HEAPF32.subarray(orders >> 2, (orders >> 2) + count)); });
EM_JS(void, js_text, (int id, const char* text), { AS.text(id, UTF8ToString(text)); });
// 0 while the picture's art is on its way, 1 with its natural size in size[0], size[1], 2 when it has none.
EM_JS(int, js_picture_size, (const char* name, float* size), {
    const s = AS.pictureSize(UTF8ToString(name));
    HEAPF32[size >> 2] = s[1];
    HEAPF32[(size >> 2) + 1] = s[2];
    return s[0];
});

namespace app {

namespace {

// What an item's record starts with (after its length), as site/game.js reads it.
enum Kind { kPicture = 0, kBox = 1, kDot = 2, kLabel = 3 };

// Texts the page keeps by number before both sides start again; more than a long session's screens
// show, with every amount the counters went through.
constexpr std::size_t kMaxTexts = 4096;
constexpr std::size_t kMaxLaidOut = 1024;

uint8_t Channel(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// A colour as one number the page turns into a fill style: 0xRRGGBB (exact in a float).
float Packed(uint8_t r, uint8_t g, uint8_t b) {
    return static_cast<float>((r << 16) | (g << 8) | b);
}

float Packed(const platform::Color& c) {
    return Packed(Channel(c.r), Channel(c.g), Channel(c.b));
}

void AppendKey(std::string& key, float v) {
    uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    key += std::to_string(bits);
    key += ';';
}

}  // namespace

void CanvasFrame::FontsChanged() {
    measurer_.Forget();
    laid_.clear();
    encoded_.clear();
}

CanvasFrame::ArtState CanvasFrame::Art(const std::string& name, platform::Vec2& natural) {
    if (auto it = artSizes_.find(name); it != artSizes_.end()) {
        natural = it->second;
        return natural.x > 0 ? ArtState::Ready : ArtState::Missing;
    }
    float size[2] = {0, 0};
    const int state = js_picture_size(name.c_str(), size);
    if (state == 0) return ArtState::Loading;
    // Art never changes while the page lives: its size is kept.
    natural = state == 1 && size[0] > 0 && size[1] > 0 ? platform::Vec2{size[0], size[1]} : platform::Vec2{0, 0};
    artSizes_[name] = natural;
    return natural.x > 0 ? ArtState::Ready : ArtState::Missing;
}

int CanvasFrame::TextId(const std::string& text) {
    if (auto it = textIds_.find(text); it != textIds_.end()) return it->second;
    const int id = static_cast<int>(textIds_.size());
    textIds_.emplace(text, id);
    js_text(id, text.c_str());
    return id;
}

const LaidOutText& CanvasFrame::Laid(const DrawItem& item, const TextStyle& style, float scale) {
    // Most labels stay as they are from frame to frame: each is laid out once for its text, box, style
    // and scale.
    std::string key = item.text;
    key += '\0';
    for (float v : {item.boxW, item.boxH, scale, style.outline, style.textScale}) AppendKey(key, v);
    for (int v : {item.fontSize, item.minSize, static_cast<int>(item.bold), static_cast<int>(item.italic),
                  static_cast<int>(item.alignment), static_cast<int>(item.bestFit), static_cast<int>(item.wrap),
                  static_cast<int>(style.color.r), static_cast<int>(style.color.g), static_cast<int>(style.color.b)}) {
        key += std::to_string(v);
        key += ';';
    }
    if (auto it = laid_.find(key); it != laid_.end()) return it->second;
    if (laid_.size() >= kMaxLaidOut) laid_.clear();
    return laid_.emplace(std::move(key), TextLayout::Arrange(measurer_, item.text, item.boxW, item.boxH, style, scale))
        .first->second;
}

FrameDamage::Area CanvasFrame::Encode(const DrawItem& item, const Layout& layout, std::vector<float>& r,
                                      bool& waiting) {
    const int width = layout.outputWidth(), height = layout.outputHeight();
    const std::size_t start = r.size();
    r.push_back(0);  // the record's length, filled in at the end
    const auto common = [&](Kind kind) {
        r.insert(r.end(), {static_cast<float>(kind), std::clamp(item.color.a, 0.0f, 1.0f),
                           static_cast<float>(item.clip)});
        if (item.clip) {
            r.insert(r.end(), {static_cast<float>(std::lround(item.clipX)), static_cast<float>(std::lround(item.clipY)),
                               static_cast<float>(std::lround(item.clipW)), static_cast<float>(std::lround(item.clipH))});
        }
    };
    const auto drop = [&] {
        r.resize(start);
        return FrameDamage::Area{};
    };
    const auto done = [&](float left, float top, float right, float bottom) {
        r[start] = static_cast<float>(r.size() - start);
        return FrameDamage::Reach(item, left, top, right, bottom, width, height);
    };
    switch (item.kind) {
        case DrawKind::Picture: {
            platform::Vec2 natural;
            const ArtState state = Art(item.picture, natural);
            if (state == ArtState::Loading) waiting = true;
            if (state == ArtState::Missing && item.dotIfMissing) {
                common(kDot);
                r.insert(r.end(), {Packed(item.color), item.x, item.y, item.w, item.h});
                const float radius = std::max(item.w, item.h) / 2, cx = item.x + item.w / 2, cy = item.y + item.h / 2;
                return done(cx - radius, cy - radius, cx + radius, cy + radius);
            }
            if (state != ArtState::Ready) return drop();
            const PicturePlacement::Plan plan = PicturePlacement::PlanFor(item, natural, layout.scale());
            const PicturePlacement::Size raster = PicturePlacement::FittedSize(natural, plan.rasterW, plan.rasterH);
            const bool turns = plan.kind != PicturePlacement::Kind::Sliced;
            common(kPicture);
            const std::vector<PicturePlacement::Copy> copies =
                PicturePlacement::Copies(item, plan, natural, raster.w, raster.h);
            r.insert(r.end(), {static_cast<float>(TextId(item.picture)), Packed(item.color), static_cast<float>(raster.w),
                               static_cast<float>(raster.h), turns ? item.rotation : 0.0f,
                               static_cast<float>(turns && item.flipX), static_cast<float>(copies.size())});
            float left = item.x, top = item.y, right = item.x + item.w, bottom = item.y + item.h;
            for (const PicturePlacement::Copy& c : copies) {
                r.insert(r.end(), {static_cast<float>(c.fromX), static_cast<float>(c.fromY), static_cast<float>(c.fromW),
                                   static_cast<float>(c.fromH), c.to.x, c.to.y, c.to.w, c.to.h});
                left = std::min(left, c.to.x);
                top = std::min(top, c.to.y);
                right = std::max(right, c.to.x + c.to.w);
                bottom = std::max(bottom, c.to.y + c.to.h);
            }
            return done(left, top, right, bottom);
        }
        case DrawKind::Box:
            common(kBox);
            r.insert(r.end(), {Packed(item.color), item.x, item.y, item.w, item.h,
                               item.cornerRadius >= 0.5f ? item.cornerRadius : 0.0f});
            return done(item.x, item.y, item.x + item.w, item.y + item.h);
        case DrawKind::Label: {
            const float scale = layout.scale();
            const TextStyle style = LabelPlacement::StyleOf(item);
            const LaidOutText& text = Laid(item, style, scale);
            double textLeft = 0;
            bool first = true;
            for (const TextLine& line : text.lines) {
                for (const TextPiece& p : line.pieces) {
                    textLeft = first ? p.x : std::min(textLeft, p.x);
                    first = false;
                }
            }
            const LabelPlacement::Frame frame =
                LabelPlacement::FrameOf(item, scale, static_cast<float>(textLeft), text.metrics.width);
            const float x = item.x - frame.shift, y = item.y;
            common(kLabel);
            const Rgba& o = style.outlineColor;
            // The ring is a stroke twice its width, centred on the letters' edges.
            const float ring = item.outline > 0 ? 2 * item.outline * scale : 0.0f;
            r.insert(r.end(), {x, y, frame.sx, frame.sy, ring, Packed(o.r, o.g, o.b), o.a / 255.0f,
                               static_cast<float>(item.caret), frame.caretX, frame.caretY, frame.caretW, frame.caretH});
            const std::size_t countAt = r.size();
            r.push_back(0);
            float left = x, top = y, right = x, bottom = y;
            int pieces = 0;
            for (const TextLine& line : text.lines) {
                for (const TextPiece& p : line.pieces) {
                    r.insert(r.end(), {static_cast<float>(TextId(p.text)), static_cast<float>(p.font.px),
                                       static_cast<float>(p.font.face == 1), static_cast<float>(p.font.italic),
                                       Packed(p.color.r, p.color.g, p.color.b), p.color.a / 255.0f,
                                       static_cast<float>(p.x), static_cast<float>(p.baseline)});
                    ++pieces;
                    // Letters may reach a little past their advance and their line (italics, accents).
                    const float over = 0.25f * static_cast<float>(p.font.px) + ring;
                    left = std::min(left, x + (static_cast<float>(p.x) - over) * frame.sx);
                    right = std::max(right, x + (static_cast<float>(p.x + p.width) + over) * frame.sx);
                    top = std::min(top, y + (static_cast<float>(line.top) - over) * frame.sy);
                    bottom = std::max(bottom, y + (static_cast<float>(line.top + line.height) + over) * frame.sy);
                }
            }
            r[countAt] = static_cast<float>(pieces);
            if (item.caret) {
                left = std::min(left, frame.caretX);
                top = std::min(top, frame.caretY);
                right = std::max(right, frame.caretX + frame.caretW);
                bottom = std::max(bottom, frame.caretY + frame.caretH);
            }
            if (pieces == 0 && !item.caret) {
                r[start] = static_cast<float>(r.size() - start);
                return {};
            }
            return done(left, top, right, bottom);
        }
    }
    return drop();
}

void CanvasFrame::Paint(const DrawList& list, const Layout& layout, bool whole, double now) {
    const int width = layout.outputWidth(), height = layout.outputHeight();
    if (whole) damage_.Forget();
    // The page's numbers for texts are given anew now and then (never within a frame).
    if (textIds_.size() >= kMaxTexts) textIds_.clear();
    const std::vector<DrawItem>& items = list.items();
    const std::vector<uint64_t> signatures = list.ItemSignatures();
    const uint64_t frame = list.FrameSignature();
    // Most items are as they were in the last frame: their records are taken from it.
    if (frame != encodedFrame_ || textIds_.empty()) encoded_.clear();
    encodedFrame_ = frame;
    std::unordered_map<uint64_t, Encoded> encoded;
    std::vector<float> records;
    std::vector<std::size_t> starts(items.size() + 1, 0);
    std::vector<FrameDamage::Area> bounds(items.size());
    bool waiting = false;
    for (std::size_t i = 0; i < items.size(); ++i) {
        starts[i] = records.size();
        if (items[i].color.a <= 0) continue;
        if (auto it = encoded_.find(signatures[i]); it != encoded_.end()) {
            records.insert(records.end(), it->second.record.begin(), it->second.record.end());
            bounds[i] = it->second.bounds;
        } else {
            bool missing = false;
            bounds[i] = Encode(items[i], layout, records, missing);
            waiting |= missing;
            if (missing) continue;
        }
        encoded.emplace(signatures[i], Encoded{{records.begin() + static_cast<std::ptrdiff_t>(starts[i]), records.end()},
                                              bounds[i]});
    }
    starts[items.size()] = records.size();
    encoded_ = std::move(encoded);
    if (whole) plan_.Forget();
    const FramePlan::Step step = plan_.Next(signatures, frame, now);
    FrameDamage::Damage damage = damage_.Next(signatures, bounds, frame, width, height);
    if (damage.whole) damage.areas = {{0, 0, width, height}};
    // A picture still on its way: the frame painted when it comes is whole.
    if (waiting) {
        damage_.Forget();
        if (step.makeUnderlay) plan_.UnderlayNotSharp();
    }
    // (The page hears of its underlay even when nothing is to be painted now.)
    if (damage.areas.empty() && !step.dropUnderlay && !step.makeUnderlay) {
        paintedShare_ = 0;
        return;
    }

    // The orders: the background, whether a picture is missing, what becomes of the underlay (dropped;
    // used from item k on; made anew from the items listed), the areas each with the items that reach
    // into it (by their number among the records that follow), then those items' records.
    std::vector<int> number(items.size(), -1);
    std::vector<std::size_t> used;
    const auto numberOf = [&](std::size_t i) {
        if (number[i] < 0) {
            number[i] = static_cast<int>(used.size());
            used.push_back(i);
        }
        return static_cast<float>(number[i]);
    };
    orders_.clear();
    orders_.insert(orders_.end(), {Packed(list.background()), static_cast<float>(waiting),
                                   static_cast<float>(step.dropUnderlay), static_cast<float>(step.underlay > 0)});
    const std::size_t makeAt = orders_.size();
    orders_.push_back(0);
    if (step.makeUnderlay) {
        int count = 0;
        for (std::size_t i = 0; i < step.underlay; ++i) {
            if (bounds[i].empty()) continue;
            orders_.push_back(numberOf(i));
            ++count;
        }
        orders_[makeAt] = static_cast<float>(count);
    }
    orders_.push_back(static_cast<float>(damage.areas.size()));
    paintedShare_ = 0;
    for (const FrameDamage::Area& area : damage.areas) {
        paintedShare_ += static_cast<double>(area.w) * area.h / (static_cast<double>(width) * height);
        orders_.insert(orders_.end(), {static_cast<float>(area.x), static_cast<float>(area.y),
                                       static_cast<float>(area.w), static_cast<float>(area.h)});
        const std::size_t countAt = orders_.size();
        orders_.push_back(0);
        int count = 0;
        for (std::size_t i = step.underlay; i < items.size(); ++i) {
            const FrameDamage::Area& b = bounds[i];
            if (b.empty() || b.x >= area.x + area.w || area.x >= b.x + b.w || b.y >= area.y + area.h ||
                area.y >= b.y + b.h)
                continue;
            orders_.push_back(numberOf(i));
            ++count;
        }
        orders_[countAt] = static_cast<float>(count);
    }
    for (std::size_t i : used) {
        orders_.insert(orders_.end(), records.begin() + static_cast<std::ptrdiff_t>(starts[i]),
                       records.begin() + static_cast<std::ptrdiff_t>(starts[i + 1]));
    }
    js_draw(orders_.data(), static_cast<int>(orders_.size()));
}

}  // namespace app
