/*
 * Flattens the active scene into a list of boxes, pictures and labels in output pixels, in
 * painting order. Collect reads the camera first, because placing and culling depend on it, and
 * then runs a Collector over the tree. World sprites are gathered, sorted and added, world sparks
 * follow, and the canvases come last by sorting order. CollectCanvas does the work for UI, one
 * object at a time with its subtree. The signature methods hash the finished items, so two lists
 * can be compared without drawing either.
 */
#include "frontend/DrawList.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <numbers>

#include "frontend/RichText.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "platform/Image.h"
#include "platform/InputField.h"
#include "platform/ParticleSystem.h"
#include "platform/Scene.h"
#include "platform/ScrollRect.h"
#include "platform/Slider.h"
#include "platform/SpriteRenderer.h"
#include "platform/Toggle.h"

namespace app {

using platform::Color;
using platform::GameObject;
using platform::Vec2;

namespace {

// A control that cannot be used is drawn at this share of its opacity and a little greyer.
constexpr float kDisabledAlpha = 0.5f;
constexpr float kDisabledShade = 0.85f;
// A button held down is drawn darker.
constexpr float kPressedShade = 0.75f;
// Most sparks one effect draws.
constexpr int kMaxSparks = 200;

// The keys' focus ring: a bright band with a dark edge around it.
const Color kFocusRing = Color::Bytes(255, 200, 40);
const Color kFocusRingEdge = Color::Bytes(35, 28, 60);
const Color kFieldText = Color::Bytes(43, 34, 64);
const Color kFieldPlaceholder = Color::Bytes(140, 134, 160);

// The rotation up the tree, in degrees counter-clockwise.
float WorldRotation(const GameObject& object) {
    // A child turned 30 degrees in a parent turned 15 gives 45. Callers that draw negate the sum,
    // because output y runs down and turns the sense of rotation round.
    float degrees = 0;
    for (const GameObject* o = &object; o; o = o->parent()) degrees += o->transform.rotation;
    return degrees;
}

// Alpha is left as it is, since opacity is worked out separately and set through WithAlpha.
Color Shade(Color c, float factor) {
    return {c.r * factor, c.g * factor, c.b * factor, c.a};
}

// The clamp keeps a product of several opacities within 0..1 even when one factor is out of range.
Color WithAlpha(Color c, float alpha) {
    c.a = std::clamp(alpha, 0.0f, 1.0f);
    return c;
}

// Sparks change size every frame. Their art is rasterised at sizes on a ladder of steps of about 12 %
// (each the next size up, drawn scaled down to the size of the moment), so a burst reuses a few rasters
// instead of making one for every new pixel size; small ones, where a step is under a pixel, are exact.
int SparkRasterSize(float size) {
    constexpr float kStep = 1.12f;
    constexpr float kExactBelow = 9;
    // The lower limit of 1 keeps a spark that has shrunk to nothing from asking for a raster of no
    // pixels.
    if (size <= kExactBelow) return std::max(1, static_cast<int>(std::ceil(size)));
    // The rungs run 9, 10.08, 11.29, 12.64 and so on. A spark of 12 pixels climbs to 12.64 and
    // gets a 13-pixel raster, as does one of 12.5.
    float rung = kExactBelow;
    while (rung < size) rung *= kStep;
    return static_cast<int>(std::ceil(rung));
}

// A number in [0, 1) from an object and a spark index, the same on every run.
float Hash01(uint64_t id, int index, int salt) {
    // Unsigned products wrap around by definition, so overflow is part of the mixing. The salt
    // gives one spark several different numbers; AddSparks uses 1 and 2.
    uint64_t h = id * 0x9E3779B97F4A7C15ull + static_cast<uint64_t>(index) * 0xBF58476D1CE4E5B9ull +
                 static_cast<uint64_t>(salt) * 0x94D049BB133111EBull;
    h ^= h >> 31;
    h *= 0xD6E8FEB86659FD93ull;
    h ^= h >> 32;
    // The remainder is at most 1000002, which keeps the quotient below 1.
    return static_cast<float>(h % 1000003) / 1000003.0f;
}

// An FNV-1a hash over fields in the order they are added, so the same values in another order give
// another result. Numbers are hashed by their bytes in memory: 0.0 and -0.0 count as different,
// and the result depends on the machine's byte order.
class Hasher {
  public:
    void Add(const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) {
            h_ ^= bytes[i];
            h_ *= 0x100000001B3ull;
        }
    }
    void Add(float v) { Add(&v, sizeof v); }
    void Add(int v) { Add(&v, sizeof v); }
    void Add(bool v) { Add(&v, sizeof v); }
    void Add(const std::string& s) {
        // The length goes in before the characters, so that "ab" followed by "c" does not hash
        // like "a" followed by "bc".
        Add(static_cast<int>(s.size()));
        Add(s.data(), s.size());
    }
    void Add(const Color& c) {
        Add(c.r);
        Add(c.g);
        Add(c.b);
        Add(c.a);
    }
    uint64_t value() const { return h_; }

  private:
    uint64_t h_ = 0xCBF29CE484222325ull;
};

// The engine components of one object that shape its drawing: the first of each kind, as a look-up by
// type would find it, taken in one pass over the object's components.
struct Parts {
    const platform::Canvas* canvas = nullptr;
    const platform::CanvasGroup* group = nullptr;
    const platform::Animator* animator = nullptr;
    const platform::ScrollRect* scrollRect = nullptr;
    const platform::Button* button = nullptr;
    const platform::Toggle* toggle = nullptr;
    const platform::Slider* slider = nullptr;
    const platform::InputField* field = nullptr;
    const platform::Image* image = nullptr;
    const platform::Text* text = nullptr;
    const platform::SpriteRenderer* sprite = nullptr;
    const platform::ParticleSystem* particles = nullptr;
};

// The cast is unchecked, so the caller must have matched the component's kind to T first, as the
// switch in PartsOf does.
template <typename T>
void KeepFirst(const T*& slot, const platform::Component* component) {
    if (!slot) slot = static_cast<const T*>(component);
}

// Has to agree with the canvas test in CollectCanvas, which looks at Parts::canvas: neither asks
// whether the canvas is enabled.
bool HasCanvas(const GameObject& object) {
    for (const auto& c : object.components())
        if (c->kind() == platform::ComponentKind::Canvas) return true;
    return false;
}

Parts PartsOf(const GameObject& object) {
    using Kind = platform::ComponentKind;
    // Whether a component is enabled is left to the reader of Parts. A disabled first component
    // therefore hides an enabled second one of the same kind.
    Parts p;
    for (const auto& c : object.components()) {
        switch (c->kind()) {
            case Kind::Other:
                break;
            case Kind::Canvas:
                KeepFirst(p.canvas, c.get());
                break;
            case Kind::CanvasGroup:
                KeepFirst(p.group, c.get());
                break;
            case Kind::Animator:
                KeepFirst(p.animator, c.get());
                break;
            case Kind::ScrollRect:
                KeepFirst(p.scrollRect, c.get());
                break;
            case Kind::Button:
                KeepFirst(p.button, c.get());
                break;
            case Kind::Toggle:
                KeepFirst(p.toggle, c.get());
                break;
            case Kind::Slider:
                KeepFirst(p.slider, c.get());
                break;
            case Kind::InputField:
                KeepFirst(p.field, c.get());
                break;
            case Kind::Image:
                KeepFirst(p.image, c.get());
                break;
            case Kind::Text:
                KeepFirst(p.text, c.get());
                break;
            case Kind::SpriteRenderer:
                KeepFirst(p.sprite, c.get());
                break;
            case Kind::ParticleSystem:
                KeepFirst(p.particles, c.get());
                break;
        }
    }
    return p;
}

}  // namespace

// The walk of the scene tree that collects a list. World objects are walked down to the first object
// that carries a Canvas (enabled or not): what is under it is UI. Each enabled canvas collects its
// subtree into a part of its own, in the order the canvases are met (tree order), and the parts are
// put together by sortingOrder at the end; a canvas met inside another's subtree is collected in its
// own turn, not as part of the outer one.
class DrawList::Collector {
  public:
    // Only references are kept, so the list, layout and state must outlive the collector; Collect
    // uses it as a temporary within one statement.
    Collector(DrawList& list, const Layout& layout, const DrawState& state)
        : list_(list), layout_(layout), state_(state) {}

    void Run(const platform::Scene& scene) {
        textScale_ = scene.textScale;
        for (const auto& root : scene.roots()) VisitWorld(*root);
        // Sprites can be sorted only once the whole tree has been walked. Sparks are added after
        // them and so lie over the world sprites whatever the sorting order.
        AddWorldSprites();
        for (const Spark& s : worldSparks_) AddSparks(*s.object, *s.particles, false, list_.items_);
        // A stable sort keeps canvases of equal order in the order they were met, which makes the
        // result the same from frame to frame.
        std::stable_sort(canvases_.begin(), canvases_.end(), [](const CanvasPart& a, const CanvasPart& b) {
            return a.sortingOrder < b.sortingOrder;
        });
        size_t total = list_.items_.size();
        for (const CanvasPart& part : canvases_) total += part.items.size();
        list_.items_.reserve(total);
        for (CanvasPart& part : canvases_) {
            std::move(part.items.begin(), part.items.end(), std::back_inserter(list_.items_));
        }
    }

  private:
    // What an object on a canvas inherits from those above it. It is passed by value, so a change
    // reaches the object's own subtree and not its siblings.
    struct Walk {
        // The product of the group opacities and of the dimming by disabled controls so far.
        float alpha = 1;
        bool interactable = true;
        Vec2 opening{1, 1};  // the scale of opening animations up the tree
        bool clip = false;   // inside a scrolling area: its visible rectangle in output pixels
        float clipX = 0, clipY = 0, clipW = 0, clipH = 0;
    };
    struct Sprite {
        const platform::SpriteRenderer* sprite;
        float z;
    };
    struct Spark {
        const GameObject* object;
        const platform::ParticleSystem* particles;  // the object's first, which says how its sparks go
    };
    // The slot is made before its items are collected, so that an outer canvas stands ahead of the
    // canvases inside it when their orders are equal.
    struct CanvasPart {
        int sortingOrder;
        std::vector<DrawItem> items;
    };

    void VisitWorld(const GameObject& object) {
        if (!object.activeInHierarchy()) return;
        if (HasCanvas(object)) {
            VisitCanvasRoot(object);
            return;
        }
        // Looked up before the main pass because the first effect gives the settings even when it
        // is itself disabled or stopped and a later one plays.
        const platform::ParticleSystem* firstParticles = nullptr;
        for (const auto& c : object.components()) {
            if (c->kind() == platform::ComponentKind::ParticleSystem) {
                firstParticles = static_cast<const platform::ParticleSystem*>(c.get());
                break;
            }
        }
        // Every sprite and every playing effect of the object (an object seldom has more than one).
        for (const auto& c : object.components()) {
            if (c->kind() == platform::ComponentKind::SpriteRenderer && c->enabled()) {
                sprites_.push_back(
                    {static_cast<const platform::SpriteRenderer*>(c.get()), object.WorldPosition().z});
            } else if (c->kind() == platform::ComponentKind::ParticleSystem && c->enabled() &&
                       static_cast<const platform::ParticleSystem*>(c.get())->isPlaying()) {
                worldSparks_.push_back({&object, firstParticles});
            }
        }
        for (const auto& child : object.children()) VisitWorld(*child);
    }

    // An object with a Canvas: each of its enabled canvases draws its subtree in that canvas's turn;
    // with none enabled, the canvases further down still draw.
    void VisitCanvasRoot(const GameObject& object) {
        if (!object.activeInHierarchy()) return;
        // Positions are kept instead of references, because canvases found further down are
        // appended to the same vector and may move its elements.
        const size_t first = canvases_.size();
        for (const auto& c : object.components()) {
            if (c->kind() == platform::ComponentKind::Canvas && c->enabled())
                canvases_.push_back({static_cast<const platform::Canvas*>(c.get())->sortingOrder, {}});
        }
        const size_t end = canvases_.size();  // the canvases inside come after
        if (end == first) {
            FindCanvases(object.children());
            return;
        }
        // The items gather in a local vector for the same reason: a reference to a slot's own
        // items could dangle once a nested canvas is appended.
        std::vector<DrawItem> items;
        // Each canvas starts with a fresh Walk, so the fade, clip and opening scale of a canvas
        // around it do not carry over.
        CollectCanvas(object, PartsOf(object), Walk{}, items);
        // Further enabled canvases on the same object get copies of the same items. The copies
        // come first, because the move below empties the source.
        for (size_t i = first + 1; i < end; ++i) canvases_[i].items = items;
        canvases_[first].items = std::move(items);
    }

    // Canvases in a subtree that is not drawn itself.
    void FindCanvases(const std::vector<std::unique_ptr<GameObject>>& objects) {
        for (const auto& o : objects) {
            if (!o->activeInHierarchy()) continue;
            if (HasCanvas(*o)) {
                VisitCanvasRoot(*o);
            } else {
                FindCanvases(o->children());
            }
        }
    }

    void AddWorldSprites() {
        std::stable_sort(sprites_.begin(), sprites_.end(), [](const Sprite& a, const Sprite& b) {
            if (a.sprite->sortingOrder != b.sprite->sortingOrder)
                return a.sprite->sortingOrder < b.sprite->sortingOrder;
            return a.z > b.z;  // farther from the camera first
        });
        const float pixelsPerUnit = layout_.WorldScale(list_.orthographicSize_);
        const float screenW = static_cast<float>(list_.outputW_),
                    screenH = static_cast<float>(list_.outputH_);
        for (const Sprite& e : sprites_) {
            const platform::SpriteRenderer& s = *e.sprite;
            const GameObject& o = s.gameObject();
            platform::Vec3 at = o.WorldPosition();
            platform::Vec3 scale = o.WorldScale();
            DrawItem item;
            // Without a picture name the sprite is a plain box in its colour.
            item.kind = s.picture.empty() ? DrawKind::Box : DrawKind::Picture;
            item.w = std::abs(s.size.x * scale.x) * pixelsPerUnit;
            item.h = std::abs(s.size.y * scale.y) * pixelsPerUnit;
            Vec2 centre = layout_.WorldToOutput({at.x, at.y}, list_.camera_, list_.orthographicSize_);
            item.x = centre.x - item.w / 2;
            item.y = centre.y - item.h / 2;
            // The longer side is enough margin at any angle: a 100 x 100 sprite turned by 45
            // degrees reaches 71 pixels from its centre, and 100 is allowed.
            float reach = std::max(item.w, item.h);
            if (item.w < 0.5f || item.h < 0.5f || centre.x + reach < 0 || centre.x - reach > screenW ||
                centre.y + reach < 0 || centre.y - reach > screenH) {
                continue;
            }
            item.picture = s.picture;
            item.color = s.color;
            item.rotation = -WorldRotation(o);
            // The width above is taken without its sign, so mirroring by a negative scale has to
            // be kept here. Two mirrors cancel: flipX together with a negative width draws
            // unflipped.
            item.flipX = s.flipX != (s.size.x * scale.x < 0);
            item.fit = s.preserveAspect ? PictureFit::Fit : PictureFit::Fill;
            // World sprites have no opening animation to divide out, so the rest size is the drawn
            // size in whole pixels.
            item.restW = static_cast<int>(std::lround(item.w));
            item.restH = static_cast<int>(std::lround(item.h));
            list_.items_.push_back(std::move(item));
        }
    }

    void AddSparks(const GameObject& object, const platform::ParticleSystem& p, bool onCanvas,
                   std::vector<DrawItem>& out) {
        // Guards the divisions by the duration below.
        if (p.duration <= 0) return;
        double elapsed = p.elapsed();
        // With a duration of 2 and 5 seconds gone, a looping effect is at fmod(5, 2) / 2 = 0.5. A
        // single one is at 2.5, which the clamp holds at 1, where its sparks are fully faded.
        float t = static_cast<float>(p.loop ? std::fmod(elapsed, static_cast<double>(p.duration)) / p.duration
                                            : elapsed / p.duration);
        t = std::clamp(t, 0.0f, 1.0f);
        platform::Vec3 at = object.WorldPosition();
        platform::Vec3 scale = object.WorldScale();
        // Averaging the axes keeps the burst even in all directions on a stretched object: scale
        // (2, 1) counts as 1.5.
        float objectScale = (std::abs(scale.x) + std::abs(scale.y)) / 2;
        Vec2 centre = onCanvas ? layout_.CanvasToOutput({at.x, at.y})
                               : layout_.WorldToOutput({at.x, at.y}, list_.camera_, list_.orthographicSize_);
        // Output pixels per world unit of the effect (on a canvas, world units become canvas pixels).
        float unit = (onCanvas ? layout_.scale() * platform::kCanvasPixelsPerUnit
                               : layout_.WorldScale(list_.orthographicSize_)) *
                     objectScale;
        // A negative count becomes 0, and the loop that divides by the count then does not run.
        int count = std::clamp(p.count, 0, kMaxSparks);
        // The sparks start fast and slow down: halfway through the time they have covered 0.75 of
        // their way.
        float eased = 1 - (1 - t) * (1 - t);
        for (int i = 0; i < count; ++i) {
            float h1 = Hash01(object.id(), i, 1), h2 = Hash01(object.id(), i, 2);
            // Each spark has its own slice of the circle and is shifted within it by less than 0.6
            // of a slice. With 10 sparks the slices are 36 degrees and the shifts stay under 21.6,
            // so the burst looks uneven but has no large holes.
            float angle = 2 * std::numbers::pi_v<float> * (static_cast<float>(i) + h1 * 0.6f) /
                          static_cast<float>(count);
            // At the end of the effect the sparks lie between 0.6 and 1.5 units from the centre,
            // before the sinking is added.
            float distance = (0.6f + 0.9f * h2) * eased;
            float dx = std::cos(angle) * distance;
            float dy = std::sin(angle) * distance - 0.8f * t * t;  // the sparks sink a little as they fade
            // A spark begins at 0.22 to 0.36 units and shrinks to 40 % of that.
            float size = (0.22f + 0.14f * h1) * (1 - 0.6f * t) * unit;
            DrawItem item;
            item.kind = DrawKind::Picture;
            item.picture = p.picture;
            item.dotIfMissing = true;
            item.w = item.h = size;
            item.x = centre.x + dx * unit - size / 2;
            item.y = centre.y - dy * unit - size / 2;
            item.color = WithAlpha(p.startColor, p.startColor.a * (1 - t));
            item.rotation = angle * 180 / std::numbers::pi_v<float> + t * 180;
            // The drawn size stays exact; only the raster size goes to the ladder, so many sizes
            // share one raster.
            item.restW = item.restH = SparkRasterSize(size);
            out.push_back(std::move(item));
        }
    }

    // Adds an item of the canvas walk, clipped to the walk's scrolling area, unless it is out of view.
    static void AddClipped(DrawItem item, const Walk& walk, std::vector<DrawItem>& out) {
        if (walk.clip) {
            // An upright item is tested by its exact edges. A turned one can swing its corners
            // past them, so its longer side is added as a margin.
            float reach = item.rotation != 0 ? std::max(item.w, item.h) : 0;
            if (item.x + item.w + reach < walk.clipX || item.x - reach > walk.clipX + walk.clipW ||
                item.y + item.h + reach < walk.clipY || item.y - reach > walk.clipY + walk.clipH) {
                return;  // scrolled out of view
            }
            // The rectangle is copied into the item because the walk is gone by the time the list
            // is drawn.
            item.clip = true;
            item.clipX = walk.clipX;
            item.clipY = walk.clipY;
            item.clipW = walk.clipW;
            item.clipH = walk.clipH;
        }
        out.push_back(std::move(item));
    }

    void CollectCanvas(const GameObject& object, const Parts& parts, Walk walk, std::vector<DrawItem>& out);
    void AddFocusRing(const DrawItem& frame, const Walk& walk, std::vector<DrawItem>& out) const;

    DrawList& list_;
    const Layout& layout_;
    const DrawState& state_;
    float textScale_ = 1;  // the scene's, for every label
    std::vector<Sprite> sprites_;
    std::vector<Spark> worldSparks_;
    std::vector<CanvasPart> canvases_;
};

DrawList DrawList::Collect(const platform::Scene& scene, const Layout& layout, const DrawState& state) {
    DrawList list;
    list.outputW_ = layout.outputWidth();
    list.outputH_ = layout.outputHeight();
    if (const platform::Camera* camera = scene.mainCamera) {
        list.background_ = camera->background;
        platform::Vec3 at = camera->gameObject().WorldPosition();
        list.camera_ = {at.x, at.y};
        // Every world position and size goes through this value, so zero or less is replaced by 5.
        list.orthographicSize_ = camera->orthographicSize > 0 ? camera->orthographicSize : 5;
    } else {
        // Without a camera the background is a fixed colour, and the canvases are still collected.
        list.background_ = Color::Bytes(30, 30, 46);
    }
    Collector(list, layout, state).Run(scene);
    return list;
}

// Adds one object's items and then those of its children. The group, animator and scrolling area
// are taken into the walk first, because both the object's own items and its subtree depend on
// them. Own parts go in before the children, so children are painted over their parent.
void DrawList::Collector::CollectCanvas(const GameObject& object, const Parts& parts, Walk walk,
                                        std::vector<DrawItem>& out) {
    if (!object.activeSelf()) return;
    if (const auto* group = parts.group; group && group->enabled()) {
        // Nested groups multiply: 0.5 inside 0.5 gives 0.25. Once a group is not interactable, no
        // group below it can turn that back on.
        walk.alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
        walk.interactable = walk.interactable && group->interactable;
    }
    if (const auto* animator = parts.animator; animator && animator->enabled()) {
        // The local scale of an object with an enabled animator counts as the current state of its
        // opening animation. It is divided out again wherever a size at rest is needed.
        walk.opening.x *= object.transform.localScale.x;
        walk.opening.y *= object.transform.localScale.y;
    }
    // Leaving here also protects the divisions by the opening scale further down.
    if (walk.alpha <= 0 || std::abs(walk.opening.x) < 1e-3f || std::abs(walk.opening.y) < 1e-3f) {
        // Nothing of this subtree is seen, but a canvas inside it draws in its own turn.
        FindCanvases(object.children());
        return;
    }

    const float scale = layout_.scale();
    platform::Scene::Rect r = platform::Scene::CanvasRect(object);
    Vec2 centre = layout_.CanvasToOutput({r.x, r.y});
    DrawItem frame;
    frame.w = std::abs(r.w) * scale;
    frame.h = std::abs(r.h) * scale;
    frame.x = centre.x - frame.w / 2;
    frame.y = centre.y - frame.h / 2;
    // A frame 100 pixels wide at an opening of 0.5 has a rest width of 200. This stays about the
    // same while the animation runs, although the drawn width changes every frame.
    frame.restW = static_cast<int>(std::lround(frame.w / std::abs(walk.opening.x)));
    frame.restH = static_cast<int>(std::lround(frame.h / std::abs(walk.opening.y)));
    // Below half a pixel the object's rectangle is not drawn, but its children are still visited,
    // as they may be larger than it.
    const bool hasArea = frame.w >= 0.5f && frame.h >= 0.5f;
    if (parts.scrollRect) {
        // A scrolling area: its subtree is seen through its rectangle (inside any outer one).
        float left = frame.x, top = frame.y, right = frame.x + frame.w, bottom = frame.y + frame.h;
        // Nested areas intersect: an outer view of 0..100 and an inner one of 60..160 leave
        // 60..100.
        if (walk.clip) {
            left = std::max(left, walk.clipX);
            top = std::max(top, walk.clipY);
            right = std::min(right, walk.clipX + walk.clipW);
            bottom = std::min(bottom, walk.clipY + walk.clipH);
        }
        walk.clip = true;
        walk.clipX = left;
        walk.clipY = top;
        // Areas that do not overlap would give a negative width; zero makes the view empty
        // instead.
        walk.clipW = std::max(0.0f, right - left);
        walk.clipH = std::max(0.0f, bottom - top);
    }

    // Controls: a control that cannot be used dims its whole subtree; a button held down is darker.
    const auto* button = parts.button;
    const auto* toggle = parts.toggle;
    const auto* slider = parts.slider;
    const auto* field = parts.field;
    bool isControl = button || toggle || slider || field;
    // An object with several controls is usable only if each of them is, and if the groups above
    // allow it.
    bool usable = walk.interactable;
    if (button) usable = usable && button->interactable && button->isActiveAndEnabled();
    if (toggle) usable = usable && toggle->interactable && toggle->isActiveAndEnabled();
    if (slider) usable = usable && slider->interactable && slider->isActiveAndEnabled();
    if (field) usable = usable && field->interactable && field->isActiveAndEnabled();
    // Only the opacity passes down. The walk's interactable flag is left alone, so a control
    // inside a disabled one is judged by its own flags and dimmed again if it is disabled too.
    if (isControl && !usable) walk.alpha *= kDisabledAlpha;
    const bool pressed =
        isControl && usable && state_.pressedObject != 0 && state_.pressedObject == object.id();
    const float shade = isControl && !usable ? kDisabledShade : pressed ? kPressedShade : 1.0f;

    const auto* image = parts.image;
    // Switches and sliders are left out because they draw their own art below.
    if (image && image->enabled() && hasArea && !toggle && !slider) {
        DrawItem item = frame;
        item.kind = image->picture.empty() ? DrawKind::Box : DrawKind::Picture;
        item.picture = image->picture;
        item.fit = image->preserveAspect ? PictureFit::Fit : PictureFit::Fill;
        item.color =
            WithAlpha(Shade(image->color, shade), image->color.a * image->canvasAlpha() * walk.alpha);
        platform::Vec3 s = object.WorldScale();
        // The smaller scale is used, so that an uneven stretch does not make the corners too large
        // for the short side.
        item.cornerRadius = image->cornerRadius * scale * std::min(std::abs(s.x), std::abs(s.y));
        AddClipped(std::move(item), walk, out);
    }
    if (const auto* sprite = parts.sprite; sprite && sprite->isActiveAndEnabled()) {
        // A world sprite spawned onto the canvas: its size is in world units.
        platform::Vec3 s = object.WorldScale();
        DrawItem item;
        item.kind = sprite->picture.empty() ? DrawKind::Box : DrawKind::Picture;
        item.picture = sprite->picture;
        item.w = std::abs(sprite->size.x * s.x) * platform::kCanvasPixelsPerUnit * scale;
        item.h = std::abs(sprite->size.y * s.y) * platform::kCanvasPixelsPerUnit * scale;
        item.x = centre.x - item.w / 2;
        item.y = centre.y - item.h / 2;
        item.restW = static_cast<int>(std::lround(item.w / std::abs(walk.opening.x)));
        item.restH = static_cast<int>(std::lround(item.h / std::abs(walk.opening.y)));
        item.rotation = -WorldRotation(object);
        item.flipX = sprite->flipX != (sprite->size.x * s.x < 0);
        item.color = WithAlpha(sprite->color, sprite->color.a * walk.alpha);
        // The sprite is tested by its own size, not by hasArea, because it does not use the
        // object's rectangle.
        if (item.w >= 0.5f && item.h >= 0.5f) AddClipped(std::move(item), walk, out);
    }
    if (toggle && hasArea) {
        // The switch art is twice as wide as high; a wider rectangle keeps it at the left for a label.
        DrawItem item = frame;
        item.kind = DrawKind::Picture;
        item.picture = toggle->isOn() ? "toggleOn" : "toggleOff";
        // A 200 x 40 rectangle is over the limit of 96, so the switch becomes 80 wide. At 100 x 50
        // the limit is 120 and the switch fills the frame.
        if (frame.w > 2.4f * frame.h) {
            item.w = 2 * frame.h;
            item.restW = 2 * frame.restH;
        }
        item.color = WithAlpha(Shade(Color{}, shade), walk.alpha);
        AddClipped(std::move(item), walk, out);
    }
    if (slider && hasArea) {
        float range = slider->maxValue - slider->minValue;
        // Equal limits would divide by zero, so the knob then rests at the start. Values outside
        // the limits stop at the ends.
        float t = range != 0 ? std::clamp((slider->value() - slider->minValue) / range, 0.0f, 1.0f) : 0.0f;
        float knob = std::min(frame.h, frame.w);
        float trackH = knob * 0.5f;
        // The knob's centre runs from half a knob inside one end to half a knob inside the other.
        // In a 200 x 20 frame with t = 0.5 it is 10 + 0.5 * 180 = 100 pixels from the left.
        float knobX = frame.x + knob / 2 + t * (frame.w - knob);
        float openingY = std::abs(walk.opening.y), openingX = std::abs(walk.opening.x);
        // The three parts share the frame's vertical centre and the control's shade. Their order
        // below matters: the fill covers the track and the knob covers the end of the fill.
        auto part = [&](const char* picture, float x, float w, float h, PictureFit fit) {
            DrawItem item;
            item.kind = DrawKind::Picture;
            item.picture = picture;
            item.fit = fit;
            item.x = x;
            item.w = w;
            item.h = h;
            item.y = frame.y + (frame.h - h) / 2;
            item.restW = static_cast<int>(std::lround(w / openingX));
            item.restH = static_cast<int>(std::lround(h / openingY));
            item.color = WithAlpha(Shade(Color{}, shade), walk.alpha);
            AddClipped(std::move(item), walk, out);
        };
        part("sliderTrack", frame.x, frame.w, trackH, PictureFit::Fill);
        // The fill ends half a track height past the knob's centre, hidden under the knob: in the
        // same 200 x 20 frame, 100 + 5 = 105. It is kept at least as wide as it is high and, in
        // the next line, within the frame.
        float fillW = std::max(trackH, knobX - frame.x + trackH / 2);
        part("sliderFill", frame.x, std::min(frame.w, fillW), trackH, PictureFit::Fill);
        part("sliderKnob", knobX - knob / 2, knob, knob, PictureFit::Fit);
    }
    if (field && hasArea) {
        // An Image on the object takes the place of the standard box, even while that image is
        // disabled.
        if (!image) {
            DrawItem box = frame;
            box.kind = DrawKind::Picture;
            box.picture = "inputField";
            box.fit = PictureFit::Fill;
            box.color = WithAlpha(Shade(Color{}, shade), walk.alpha);
            AddClipped(std::move(box), walk, out);
        }
        const bool empty = field->text().empty();
        DrawItem label = frame;
        label.kind = DrawKind::Label;
        // A 200 x 40 field gets 12 pixels of padding at each side, which leaves 176 for the text.
        float padding = 0.3f * frame.h;
        label.x += padding;
        label.w = std::max(1.0f, frame.w - 2 * padding);
        // The box is in canvas units at rest: dividing by the scale undoes the step to output
        // pixels, and dividing by the opening undoes the animation. The text layout then does not
        // depend on either.
        label.boxW = label.w / scale / std::abs(walk.opening.x);
        label.boxH = frame.h / scale / std::abs(walk.opening.y);
        // A box 40 units high gets 18-unit text; a very low one gets no less than 8.
        label.fontSize = std::max(8, static_cast<int>(std::lround(label.boxH * 0.45f)));
        // Typed text is shown as typed: a '<' never starts a markup tag.
        label.text = empty ? field->placeholder : RichText::Literal(field->text());
        label.caretAtStart = empty;
        label.alignment = platform::TextAnchor::MiddleLeft;
        label.wrap = false;
        label.textScale = textScale_;
        // The caret needs focus, the visible half of its blinking and a usable field, so a
        // disabled field shows none even if it still has the focus.
        label.caret = field->focused && state_.caretOn && usable;
        label.keepEndInView = field->focused && usable && !empty;
        label.color = WithAlpha(empty ? kFieldPlaceholder : kFieldText, walk.alpha);
        // The line never runs past the box: the clip is the box inside its padding, within any
        // scrolling area's view.
        Walk inside = walk;
        // The narrower view is made in a copy, because the children below still need the walk's
        // own clip.
        float left = label.x, right = label.x + label.w, top = frame.y, bottom = frame.y + frame.h;
        if (walk.clip) {
            left = std::max(left, walk.clipX);
            right = std::min(right, walk.clipX + walk.clipW);
            top = std::max(top, walk.clipY);
            bottom = std::min(bottom, walk.clipY + walk.clipH);
        }
        inside.clip = true;
        inside.clipX = left;
        inside.clipY = top;
        inside.clipW = std::max(0.0f, right - left);
        inside.clipH = std::max(0.0f, bottom - top);
        AddClipped(std::move(label), inside, out);
    }
    if (const auto* text = parts.text; text && text->enabled() && hasArea) {
        platform::Vec3 s = object.WorldScale();
        DrawItem label = frame;
        label.kind = DrawKind::Label;
        label.text = text->richText ? text->text : RichText::Literal(text->text);
        // The rectangle is already in canvas units, so unlike the field's box it is not divided by
        // the layout's scale.
        label.boxW = std::abs(r.w) / std::abs(walk.opening.x);
        label.boxH = std::abs(r.h) / std::abs(walk.opening.y);
        // Text grows with the object's vertical scale but not with the animation. A world scale of
        // 0.6 at an opening of 0.5 is 1.2 at rest, so font size 20 becomes 24.
        float restScaleY = std::abs(s.y) / std::abs(walk.opening.y);
        label.fontSize =
            std::max(1, static_cast<int>(std::lround(static_cast<float>(text->fontSize) * restScaleY)));
        label.minSize =
            std::max(1, static_cast<int>(std::lround(static_cast<float>(text->minSize) * restScaleY)));
        label.bold = text->bold;
        label.alignment = text->alignment;
        label.bestFit = text->bestFit;
        label.textScale = textScale_;
        label.outline = text->outlineWidth > 0 ? text->outlineWidth * restScaleY : 0;
        label.outlineColor = text->outlineColor;
        label.color = WithAlpha(text->color, text->color.a * text->canvasAlpha() * walk.alpha);
        // An invisible or empty label is dropped here, which saves its layout later.
        if (label.color.a > 0 && !label.text.empty()) AddClipped(std::move(label), walk, out);
    }
    if (const auto* p = parts.particles; p && p->isActiveAndEnabled() && p->isPlaying()) {
        // Sparks go straight into the list: they take neither the walk's clip nor its opacity.
        AddSparks(object, *p, true, out);
    }
    for (const auto& child : object.children()) {
        // The object's own flag is enough here, because the walk only comes down through active
        // objects.
        if (!child->activeSelf()) continue;
        // One pass over the child's components serves both the canvas test and the child's own
        // drawing.
        const Parts childParts = PartsOf(*child);
        if (childParts.canvas) {
            VisitCanvasRoot(*child);  // drawn in its own canvas's turn
        } else {
            CollectCanvas(*child, childParts, walk, out);
        }
    }
    // Added after the children, so that the ring is painted over the whole subtree. An id of 0
    // means that nothing has the focus.
    if (hasArea && state_.focusedObject != 0 && state_.focusedObject == object.id()) AddFocusRing(frame, walk, out);
}

// Draws each band as four plain boxes around the frame. The bands keep their colours whatever the
// control's opacity, but a scrolling area still cuts them off.
void DrawList::Collector::AddFocusRing(const DrawItem& frame, const Walk& walk, std::vector<DrawItem>& out) const {
    // Bands of canvas pixels, outermost first, each just outside the one before.
    const struct {
        float width;
        Color color;
    } bands[] = {{4, kFocusRingEdge}, {8, kFocusRing}};
    const float scale = layout_.scale();
    float gap = 4 * scale;  // between the control and the inner band
    // The gap starts at the outer edge of the ring: at scale 1 it is 4 + 4 + 8 = 16. The dark band
    // then covers 16 to 12 pixels from the control and the bright one 12 to 4.
    for (const auto& band : bands) gap += band.width * scale;
    for (const auto& band : bands) {
        const float w = band.width * scale;
        const float left = frame.x - gap, top = frame.y - gap;
        const float width = frame.w + 2 * gap, height = frame.h + 2 * gap;
        // The top and bottom boxes run the full width. The side boxes are shortened by the band's
        // width at both ends, so no corner is painted twice.
        const float sides[4][4] = {{left, top, width, w},
                                   {left, top + height - w, width, w},
                                   {left, top + w, w, height - 2 * w},
                                   {left + width - w, top + w, w, height - 2 * w}};
        for (const auto& side : sides) {
            DrawItem item;
            item.kind = DrawKind::Box;
            item.x = side[0];
            item.y = side[1];
            item.w = side[2];
            item.h = side[3];
            item.restW = static_cast<int>(std::lround(item.w));
            item.restH = static_cast<int>(std::lround(item.h));
            item.color = band.color;
            AddClipped(std::move(item), walk, out);
        }
        // Moves in by the width just drawn, which puts the next band exactly against this one.
        gap -= w;
    }
}

// Hashes field by field instead of the item's memory, which holds strings by pointer and may hold
// padding. Positions go in unrounded, so a shift of a fraction of a pixel changes the result.
uint64_t DrawList::ItemSignature(const DrawItem& i) {
    Hasher h;
    h.Add(static_cast<int>(i.kind));
    h.Add(i.x);
    h.Add(i.y);
    h.Add(i.w);
    h.Add(i.h);
    h.Add(i.color);
    h.Add(i.picture);
    h.Add(static_cast<int>(i.fit));
    h.Add(i.rotation);
    h.Add(i.flipX);
    h.Add(i.restW);
    h.Add(i.restH);
    h.Add(i.cornerRadius);
    h.Add(i.text);
    h.Add(i.boxW);
    h.Add(i.boxH);
    h.Add(i.fontSize);
    h.Add(i.bold);
    h.Add(i.italic);
    h.Add(static_cast<int>(i.alignment));
    h.Add(i.bestFit);
    h.Add(i.minSize);
    h.Add(i.wrap);
    h.Add(i.textScale);
    h.Add(i.outline);
    // The colour counts only when there is an outline, so changing an unused colour does not make
    // the item look different.
    if (i.outline > 0) h.Add(i.outlineColor);
    h.Add(i.caret);
    h.Add(i.caretAtStart);
    h.Add(i.keepEndInView);
    h.Add(i.clip);
    // The flag itself has gone in already, so clipped and unclipped items differ; the rectangle
    // matters only for clipped ones.
    if (i.clip) {
        h.Add(i.clipX);
        h.Add(i.clipY);
        h.Add(i.clipW);
        h.Add(i.clipH);
    }
    return h.value();
}

std::vector<uint64_t> DrawList::ItemSignatures() const {
    std::vector<uint64_t> out;
    out.reserve(items_.size());
    // The hashes keep the items' order, so position i in two results refers to the i-th item of
    // each list.
    for (const DrawItem& i : items_) out.push_back(ItemSignature(i));
    return out;
}

// Covers what belongs to no single item. A change here affects the whole picture even when every
// item hash is the same.
uint64_t DrawList::FrameSignature() const {
    Hasher h;
    h.Add(outputW_);
    h.Add(outputH_);
    h.Add(background_);
    return h.value();
}

// Combines the frame's hash with the item hashes in painting order, so swapping two different
// items changes the result although the set of items is the same.
uint64_t DrawList::Signature() const {
    Hasher h;
    uint64_t frame = FrameSignature();
    h.Add(&frame, sizeof frame);
    for (const DrawItem& i : items_) {
        uint64_t item = ItemSignature(i);
        h.Add(&item, sizeof item);
    }
    return h.value();
}

}  // namespace app
