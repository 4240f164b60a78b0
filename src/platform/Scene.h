#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Routine.h"

namespace platform {

class Engine;
class Camera;
class InputField;
class ScrollRect;

// A recipe that builds an object: it names it and adds components and children. Spawned copies are
// built fresh from the recipe each time.
using Template = std::function<void(GameObject&)>;

// The one scene of the game: the object tree, the lifecycle, the timers and waiting routines, spawning
// and removal, pointer presses. See Component.h for the hook order.
class Scene {
  public:
    explicit Scene(Engine& engine);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Engine& engine() const { return engine_; }

    // Declares the execution order of a component type: lower runs first; undeclared types are 0.
    // Declare before adding components.
    template <typename T>
    void SetExecutionOrder(int order) {
        const std::type_index type(typeid(T));
        for (auto& [declared, value] : executionOrder_) {
            if (declared == type) {
                value = order;
                return;
            }
        }
        executionOrder_.emplace_back(type, order);
    }

    // A new root object. Before Load it is built quietly; after Load it is live at once.
    GameObject& CreateObject(const std::string& name);
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    // The first object with this name, depth first over the roots; nullptr if none.
    GameObject* Find(const std::string& name) const;
    // The first object with this name that is active in the hierarchy, depth first; nullptr if none.
    GameObject* FindActive(const std::string& name) const;
    // Every component of a type in tree order (active or not). The answer is kept per type until an
    // object or component is added, removed or moved among its siblings, so asking every frame or on
    // every mouse event costs a copy of the list, not a walk of the scene.
    template <typename T>
    std::vector<T*> FindComponents() const {
        Found& kept = found_[std::type_index(typeid(T))];
        if (!kept.valid || kept.revision != structureRevision_) {
            kept.items.clear();
            ForEachObject([&](GameObject& o) {
                for (auto& c : o.components())
                    if (auto* t = dynamic_cast<T*>(c.get())) kept.items.push_back(t);
            });
            kept.revision = structureRevision_;
            kept.valid = true;
        }
        std::vector<T*> found;
        found.reserve(kept.items.size());
        for (void* item : kept.items) found.push_back(static_cast<T*>(item));
        return found;
    }
    // The tree or the components on it changed: answers kept by FindComponents are made anew.
    void StructureChanged() { ++structureRevision_; }
    void ForEachObject(const std::function<void(GameObject&)>& fn) const;

    // Starts the scene: wakes and enables every component of every active object in execution order.
    void Load();
    bool loaded() const { return loaded_; }

    // Spawns a copy of a template at a position, under parent (nullptr: a root). With attachToCanvas
    // the copy goes under the main canvas and keeps its world position (converted to canvas pixels).
    GameObject& Instantiate(const Template& recipe, Vec3 position, GameObject* parent = nullptr,
                            bool attachToCanvas = false);
    // Removes an object (with its children) at the end of the frame in which delaySeconds of game time
    // have passed.
    void Destroy(GameObject& object, double delaySeconds = 0);

    // The main canvas (UI root) and main camera, set by the scene builder.
    GameObject* mainCanvas = nullptr;
    Camera* mainCamera = nullptr;

    // One frame: pending Starts, fixed steps, Updates, timers, routines, removals.
    void RunFrame();
    // Real seconds from now until the next timer, waiting routine or delayed removal falls due (0 for a
    // routine waiting for the next frame; infinity when nothing waits, or only on stopped game time), so
    // a front end whose picture stands still can sleep until then.
    double SecondsUntilDue() const;
    void SendApplicationPause(bool paused);
    void SendApplicationQuit();

    // A finger at canvas pixels (from the centre, y up). Going down, it reaches the topmost UI object
    // under it or, where no UI object is hit, the topmost world collider. World objects react at once
    // (OnPress), so fast tapping stays fast; a slider jumps to the finger and a text field takes the
    // focus at once. Buttons and toggles are only held: PointerUp presses them when the finger lifts
    // on the same control, so a press that began before a panel opened over it presses nothing.
    struct PointerHit {
        GameObject* hit = nullptr;      // the object hit (UI or world), or nullptr
        GameObject* control = nullptr;  // the UI control held down, or nullptr
    };
    PointerHit PointerDown(Vec2 canvasPoint);
    // The finger lifts at a canvas point: the control held since PointerDown (by id) is pressed if it
    // is still the control under the finger. True when a button or toggle reacted.
    bool PointerUp(uint64_t controlId, Vec2 canvasPoint);
    // A tap that is over at once: down and up at one point. Returns the object hit.
    GameObject* PointerPress(Vec2 canvasPoint);
    // The text field takes the typing (when it is interactable); any other one being edited ends.
    void BeginEdit(InputField& field);
    // A press on the world alone, at canvas pixels, whatever UI lies over the point (a key that taps
    // the object in the middle): the topmost world collider there gets OnPress. Returns the object hit.
    GameObject* PressWorld(Vec2 canvasPoint);
    // The topmost UI object under a canvas point, pressing nothing; nullptr where the world shows.
    // A scrolling area counts as hit where none of its content is, so a list's gaps take its drags.
    GameObject* UiHitAt(Vec2 canvasPoint) const;
    // The control a press on `hit` reaches: the nearest Button, Toggle, Slider or InputField up the
    // tree, or nullptr (a plain picture just stops the press).
    static GameObject* ControlOf(GameObject* hit);
    // The list a drag from `hit` moves: the nearest ScrollRect up the tree, or nullptr.
    static ScrollRect* ScrollAreaOf(GameObject* hit);
    // Real seconds (unscaled time) of the last finger that went down anywhere; -1 before the first.
    double lastPointerDownTime() const { return lastPointerDown_; }
    // A live object by its id, or nullptr.
    GameObject* FindById(uint64_t id) const;
    // The rectangle of a UI object in canvas pixels: centre and size, scaled.
    struct Rect {
        float x, y, w, h;
        bool Contains(Vec2 p) const {
            return p.x >= x - w / 2 && p.x <= x + w / 2 && p.y >= y - h / 2 && p.y <= y + h / 2;
        }
    };
    static Rect CanvasRect(const GameObject& object);
    // What the screen shows of the canvas plane (at least 1920x1080, more at the sides of a wider screen
    // or above and below a taller one) and the part of it clear of a notch or rounded corners, in canvas
    // pixels, centre and size; the front end sets them as the window or page changes (ScreenEdge).
    Rect screenVisible{0, 0, kCanvasWidth, kCanvasHeight};
    Rect screenSafe{0, 0, kCanvasWidth, kCanvasHeight};
    // On a touch screen, the least width and height in canvas pixels in which a finger reaches a
    // control (a fingertip's size, set by the front end; 0: a control's own rectangle). A press on a
    // control's own rectangle always reaches it first; only a press that lands on no control reaches
    // one whose grown rectangle holds it.
    float minimumTarget = 0;
    // How much larger than their own size the labels are drawn, where their boxes hold them (1: their
    // own size); the game sets it from the player's text size, and the front ends' text layout falls
    // back towards a label's own size where its box cannot hold it larger.
    float textScale = 1;
    // Where presses reach an object: a control's rectangle grown to minimumTarget, else its rectangle.
    Rect PressRect(const GameObject& object) const;
    // Sends OnPress to the object's active components; worldPoint is where the press landed, if known.
    void Press(GameObject& object, std::optional<Vec2> worldPoint = std::nullopt);
    // While OnPress hooks run for a pointer press: where it landed, in world units.
    const std::optional<Vec2>& currentPressPoint() const { return currentPress_; }

    size_t objectCount() const { return alive_.size(); }
    size_t pendingTimerCount() const { return timers_.size(); }
    size_t runningRoutineCount() const { return routines_.size(); }

  private:
    friend class GameObject;
    friend class Component;

    struct Timer {
        Component* owner;
        double due;
        double interval;  // <= 0: once
        std::function<void()> fn;
        bool cancelled = false;
    };
    struct Running {
        GameObject* owner;
        Component* component;
        Routine::Handle handle;
        double due = 0;
        bool realTime = false;
        int64_t resumeFrame = 0;  // earliest frame it may resume in
        bool abandoned = false;
    };
    struct PendingDestroy {
        uint64_t id;
        double due;
    };

    static bool RunsBefore(const Component* a, const Component* b);
    GameObject& NewObject(const std::string& name, GameObject* parent, bool live);
    std::unique_ptr<GameObject> NewDetached(const std::string& name);
    void WakeAll(const std::vector<GameObject*>& roots);
    void WakeComponent(Component& c);
    void MarkLive(GameObject& object);
    bool Owns(const GameObject& root, const GameObject* object) const;
    void Register(Component& component, std::type_index type);
    void Wake(GameObject& object);
    // The objects whose activeInHierarchy just turned on (or off): hooks for each.
    void Activated(GameObject& object);
    void Deactivated(GameObject& object);
    void EnableComponent(Component& c);
    void DisableComponent(Component& c);
    void AbandonRoutines(GameObject& object);
    void AbandonRoutinesWhere(const std::function<bool(const Running&)>& abandon);
    void AddTimer(Component& owner, std::function<void()> fn, double delay, double interval);
    void CancelTimers(Component& owner);
    void StartRoutine(Component& owner, Routine routine);
    void StopRoutines(Component& owner);
    void Schedule(Running& running);
    void RunTimers();
    void RunRoutines();
    void RunPendingStarts();
    void RunFixedSteps();
    void RemoveDue();
    void RemoveNow(GameObject& object);
    void Compact();
    // The started, enabled components of active objects, in execution order (for Update and
    // FixedUpdate only those that have the hook): a copy of lists kept until something is activated,
    // enabled, started, added or removed, so a hook may change the scene while the caller walks it.
    enum class Hook { Any, Update, FixedUpdate };
    std::vector<Component*> ActiveComponents(Hook hook = Hook::Any);
    // Calls a hook on each of the active components, skipping those a previous call removed or
    // deactivated.
    template <typename Call>
    void SendToActive(Hook hook, Call call) {
        for (Component* c : ActiveComponents(hook)) {
            if (!c->removed_ && c->enabled_ && c->gameObject_->activeInHierarchy()) call(*c);
        }
    }
    // Something that decides which components are active changed: the list is made anew when next asked.
    void ActiveSetChanged() { activeChanged_ = true; }
    GameObject* HitWorld(Vec2 worldPoint) const;
    // grown: controls take presses in their PressRect.
    GameObject* HitCanvas(GameObject& canvas, Vec2 point, bool grown) const;

    Engine& engine_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    std::unordered_map<uint64_t, GameObject*> alive_;
    // A few declared types, looked up for every component added: a short list beats a map of names.
    std::vector<std::pair<std::type_index, int>> executionOrder_;
    std::vector<Component*> components_;  // sorted by (execution order, sequence); nullptr = removed
    std::vector<Component*> pendingStarts_;
    std::vector<Timer> timers_;
    std::vector<Running> routines_;
    std::vector<PendingDestroy> pendingDestroy_;
    uint64_t nextId_ = 1;
    uint64_t nextSequence_ = 1;
    double fixedAccumulator_ = 0;
    bool loaded_ = false;
    bool hasRemovedComponents_ = false;
    std::vector<Component*> active_, updating_, fixedUpdating_;  // see ActiveComponents
    struct Found {
        std::vector<void*> items;  // T* of the type asked for
        uint64_t revision = 0;
        bool valid = false;
    };
    mutable std::unordered_map<std::type_index, Found> found_;  // see FindComponents
    uint64_t structureRevision_ = 0;
    bool activeChanged_ = true;
    std::vector<Routine::Handle> executing_;
    std::optional<Vec2> currentPress_;  // routines running right now (innermost last)
    double lastPointerDown_ = -1;
};

}  // namespace platform
