/*
 * Runs a tree of game objects: it wakes their components, steps them frame by frame, and routes
 * presses to UI controls or world colliders. A component enters through Register, which places it
 * in an execution-ordered list and wakes it if its object is already live; otherwise Load or
 * Instantiate wakes it later. RunFrame then drives starts, fixed steps, updates, timers and
 * routines, and leaves removal to the end, so hooks can ask for changes while lists are being
 * walked. Because hooks can call back in, loops here work on copies or indexes and recheck flags
 * such as removed_ before a call. Pointer input is separate from the frame: PointerDown finds the
 * target and PointerUp finishes a held button or toggle.
 */
#include "platform/Scene.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "platform/Collider2D.h"
#include "platform/Engine.h"
#include "platform/Graphic.h"
#include "platform/InputField.h"
#include "platform/ScrollRect.h"
#include "platform/Slider.h"
#include "platform/Toggle.h"

namespace platform {

namespace {

// Puts a parent before its children and siblings in their stored order. The result holds raw
// pointers, good only while those objects exist.
void Preorder(GameObject& object, std::vector<GameObject*>& out) {
    out.push_back(&object);
    for (auto& child : object.children()) Preorder(*child, out);
}

}  // namespace

// Lower order goes first, and equal orders fall back to the sequence number handed out by
// Register: order -10 precedes 0, and within order 0 sequence 3 precedes 7. Sequence numbers are
// not reused, so two registered components do not tie.
bool Scene::RunsBefore(const Component* a, const Component* b) {
    if (a->executionOrder_ != b->executionOrder_) return a->executionOrder_ < b->executionOrder_;
    return a->sequence_ < b->sequence_;
}

Scene::Scene(Engine& engine) : engine_(engine) {}

Scene::~Scene() {
    // Coroutine frames go before the objects, so the destructors of their locals run while the
    // components still exist.
    for (auto& running : routines_) {
        if (running.handle) running.handle.destroy();
    }
    routines_.clear();
    timers_.clear();
    // Closing the scene removes everything: OnDestroy in reverse execution order, so the components
    // that woke first (the state owner) go last. No OnDisable: the game is over.
    std::vector<Component*> woken;
    for (Component* c : components_) {
        if (c && c->awakened_ && !c->removed_) woken.push_back(c);
    }
    for (auto it = woken.rbegin(); it != woken.rend(); ++it) (*it)->OnDestroy();
    // Cleared by hand while the other members still exist. Left to member destruction, roots_
    // would go after alive_ and the lists declared below it.
    roots_.clear();
}

// The reference stays good after the move into the parent's list, because only the owning pointer
// moves. The parent link is set before RefreshHierarchy so that the refresh can see it.
GameObject& Scene::NewObject(const std::string& name, GameObject* parent, bool live) {
    auto object = NewDetached(name);
    GameObject& ref = *object;
    ref.live_ = live;
    ref.parent_ = parent;
    ref.RefreshHierarchy();
    (parent ? parent->children_ : roots_).push_back(std::move(object));
    StructureChanged();
    return ref;
}

// Ids count up from 1, which leaves 0 free to mean "none" in RemoveDue and PointerUp. The entry in
// alive_ is a plain pointer that RemoveNow must erase before the object is deleted.
std::unique_ptr<GameObject> Scene::NewDetached(const std::string& name) {
    std::unique_ptr<GameObject> object(new GameObject(*this, name));
    object->id_ = nextId_++;
    alive_[object->id_] = object.get();
    return object;
}

GameObject& Scene::CreateObject(const std::string& name) {
    return NewObject(name, nullptr, loaded_);
}

// The tree is listed before the first call, so fn may add objects without upsetting the walk; the
// new ones are not visited. It must not delete objects, since their pointers are still in the
// list.
void Scene::ForEachObject(const std::function<void(GameObject&)>& fn) const {
    std::vector<GameObject*> all;
    for (auto& root : roots_) Preorder(*root, all);
    for (GameObject* o : all) fn(*o);
}

GameObject* Scene::Find(const std::string& name) const {
    for (auto& root : roots_) {
        if (auto* found = root->FindDeep(name)) return found;
    }
    return nullptr;
}

// The walk does not stop at the first match; the !found test makes later matches lose.
GameObject* Scene::FindActive(const std::string& name) const {
    GameObject* found = nullptr;
    ForEachObject([&](GameObject& o) {
        if (!found && o.name == name && o.activeInHierarchy() && !o.isDestroyPending()) found = &o;
    });
    return found;
}

// Looks up the declared order, inserts the component at its sorted place and marks the kept lists
// stale. On a live, active object the wake happens inside this call, so Awake and OnEnable may
// have run by the time it returns.
void Scene::Register(Component& c, std::type_index type) {
    c.executionOrder_ = 0;
    for (const auto& [declared, order] : executionOrder_) {
        if (declared == type) {
            c.executionOrder_ = order;
            break;
        }
    }
    c.sequence_ = nextSequence_++;
    // A removed component leaves a null slot until Compact, so the comparison has to test the
    // list's element before reading it.
    components_.insert(std::upper_bound(components_.begin(), components_.end(), &c,
                                        [](const Component* a, const Component* b) {
                                            if (!b) return true;
                                            return RunsBefore(a, b);
                                        }),
                       &c);
    ActiveSetChanged();
    StructureChanged();
    GameObject& object = c.gameObject();
    if (object.live_ && object.activeInHierarchy() && !object.destroyPending_) WakeComponent(c);
}

// Awake runs once in a component's life, OnEnable once per spell of being active, and Start is
// left to RunPendingStarts. Calling this again on a component that is already awake and enabled
// does nothing more.
void Scene::WakeComponent(Component& c) {
    if (c.removed_) return;
    if (!c.awakened_) {
        c.awakened_ = true;
        c.Awake();
    }
    // Awake may have removed the component or switched its object off, so both are checked again
    // before OnEnable.
    if (c.removed_ || !c.gameObject().activeInHierarchy()) return;
    if (c.enabled_) EnableComponent(c);
    // Queued even when disabled; startPending_ stays set while it waits, which keeps it from being
    // queued twice.
    if (!c.started_ && !c.startPending_) {
        c.startPending_ = true;
        pendingStarts_.push_back(&c);
    }
}

// enableHookCalled_ pairs the hooks: OnDisable runs only after an OnEnable. Both methods change
// the flag before calling the hook, so a hook that leads back here does not run twice.
void Scene::EnableComponent(Component& c) {
    if (c.enableHookCalled_) return;
    c.enableHookCalled_ = true;
    c.OnEnable();
}

void Scene::DisableComponent(Component& c) {
    if (!c.enableHookCalled_) return;
    c.enableHookCalled_ = false;
    c.OnDisable();
}

// Components from the whole set are gathered before sorting, so execution order holds across
// objects and roots, not just within one object.
void Scene::WakeAll(const std::vector<GameObject*>& roots) {
    std::vector<Component*> waking;
    for (GameObject* root : roots) {
        std::vector<GameObject*> objects;
        Preorder(*root, objects);
        for (GameObject* o : objects) {
            if (!o->activeInHierarchy()) continue;
            for (auto& c : o->components_) waking.push_back(c.get());
        }
    }
    std::stable_sort(waking.begin(), waking.end(), RunsBefore);
    // A hook may remove or deactivate what comes later: check each one just before its turn.
    for (Component* c : waking) {
        if (c->gameObject().activeInHierarchy() && !c->gameObject().destroyPending_) WakeComponent(*c);
    }
}

void Scene::MarkLive(GameObject& object) {
    object.live_ = true;
    for (auto& child : object.children_) MarkLive(*child);
}

void Scene::Load() {
    if (loaded_) return;
    // Set before any hook runs: objects that an Awake creates are then live at once, and a nested
    // Load returns. The roots are likewise marked live before WakeAll, so a component added by an
    // early hook to a later object wakes through Register.
    loaded_ = true;
    std::vector<GameObject*> active;
    for (auto& root : roots_) {
        MarkLive(*root);
        active.push_back(root.get());
    }
    WakeAll(active);
}

void Scene::Activated(GameObject& object) {
    WakeAll({&object});
}

// OnDisable goes out in tree order, parents first, not in execution order. Routines are dropped
// after the hooks, which also catches those that belong to objects further down the tree.
void Scene::Deactivated(GameObject& object) {
    std::vector<GameObject*> objects;
    Preorder(object, objects);
    for (GameObject* o : objects) {
        for (auto& c : o->components_) DisableComponent(*c);
    }
    AbandonRoutines(object);
}

// Climbs from the object towards its root; an object counts as owning itself, and a null object is
// owned by nothing.
bool Scene::Owns(const GameObject& root, const GameObject* object) const {
    for (; object; object = object->parent_) {
        if (object == &root) return true;
    }
    return false;
}

void Scene::AbandonRoutines(GameObject& object) {
    AbandonRoutinesWhere([&](const Running& running) { return Owns(object, running.owner); });
}

void Scene::StopRoutines(Component& owner) {
    AbandonRoutinesWhere([&](const Running& running) { return running.component == &owner; });
}

// Destroys matching routines that are suspended. Destroying a coroutine while it executes is
// undefined behaviour, so one found in executing_ is only flagged, and StartRoutine or RunRoutines
// destroys it once resume returns. Entries stay in the vector with an empty handle so that indexes
// held by those callers remain right.
void Scene::AbandonRoutinesWhere(const std::function<bool(const Running&)>& abandon) {
    for (auto& running : routines_) {
        if (!running.handle || !abandon(running)) continue;
        running.abandoned = true;
        // A routine that is running right now ends when it next waits.
        if (std::find(executing_.begin(), executing_.end(), running.handle) == executing_.end()) {
            running.handle.destroy();
            running.handle = {};
        }
    }
}

// Timers run on game time, and a negative delay counts as 0. One added by another timer's callback
// with no delay is already due, and runs in the same RunTimers pass.
void Scene::AddTimer(Component& owner, std::function<void()> fn, double delay, double interval) {
    if (owner.removed_) return;
    timers_.push_back({&owner, engine_.time().time + std::max(0.0, delay), interval, std::move(fn)});
}

// Only flags the timers. Erasing here would shift the indexes of a RunTimers loop that may be
// calling us.
void Scene::CancelTimers(Component& owner) {
    for (auto& timer : timers_) {
        if (timer.owner == &owner) timer.cancelled = true;
    }
}

// Takes over the coroutine from the Routine, so each path from here must either destroy the handle
// or leave it in routines_.
void Scene::StartRoutine(Component& owner, Routine routine) {
    Routine::Handle handle = routine.Release();
    if (!handle) return;
    // Like a stopped machine, an inactive object runs no routines.
    if (owner.removed_ || !owner.gameObject().activeInHierarchy()) {
        handle.destroy();
        return;
    }
    routines_.push_back({&owner.gameObject(), &owner, handle});
    // An index is kept, not a reference: the routine may start others while it runs, and the
    // vector may then move its elements.
    size_t index = routines_.size() - 1;
    executing_.push_back(handle);
    handle.resume();
    executing_.pop_back();
    Running& running = routines_[index];
    // A finished coroutine stays suspended at its end, since final_suspend suspends, so done() can
    // be asked and the frame must be destroyed here.
    if (running.abandoned || handle.done()) {
        handle.destroy();
        running.handle = {};
    } else {
        Schedule(running);
    }
}

// Turns the wait the routine just recorded in its promise into a due time on the matching clock:
// at game time 12, a wait of 5 seconds is due at 17.
void Scene::Schedule(Running& running) {
    auto& promise = running.handle.promise();
    const Time& t = engine_.time();
    // Even a wait of 0 seconds lasts until the next frame: scheduled in frame 100, it resumes in
    // 101 at the earliest.
    running.resumeFrame = t.frameCount + 1;
    switch (promise.wait) {
        case Routine::WaitKind::GameTime:
            running.realTime = false;
            running.due = t.time + promise.seconds;
            break;
        case Routine::WaitKind::RealTime:
            running.realTime = true;
            running.due = t.unscaledTime + promise.seconds;
            break;
        // Due since forever, so resumeFrame alone decides.
        default:
            running.realTime = false;
            running.due = -std::numeric_limits<double>::infinity();
            break;
    }
}

// Resumes the routines that are due. The count is fixed up front because routines started during
// the pass have already run to their first wait. Emptied entries are erased only after the loop,
// which keeps the indexes steady even for nested StartRoutine calls.
void Scene::RunRoutines() {
    const Time& t = engine_.time();
    size_t count = routines_.size();
    for (size_t i = 0; i < count; ++i) {
        Running& running = routines_[i];
        if (!running.handle || running.abandoned || t.frameCount < running.resumeFrame) continue;
        double now = running.realTime ? t.unscaledTime : t.time;
        if (now < running.due) continue;
        Routine::Handle handle = running.handle;
        executing_.push_back(handle);
        handle.resume();
        executing_.pop_back();
        Running& after = routines_[i];  // the vector may have grown
        if (after.abandoned || handle.done()) {
            handle.destroy();
            after.handle = {};
        } else {
            Schedule(after);
        }
    }
    std::erase_if(routines_, [](const Running& r) { return !r.handle; });
}

void Scene::RunTimers() {
    double now = engine_.time().time;
    for (size_t i = 0; i < timers_.size(); ++i) {
        if (timers_[i].cancelled || now < timers_[i].due) continue;
        // Called through a copy, because the callback may add timers and so move the one it came
        // from.
        std::function<void()> fn = timers_[i].fn;
        if (timers_[i].interval > 0) {
            // A timer due at 10 with interval 2 moves to 12 when it fires at 10.1. If it fires at
            // 17 instead, 12 is already past, so it moves to 19 and the missed calls are dropped.
            timers_[i].due += timers_[i].interval;
            // After a long stall, keep the cadence without a burst of calls.
            if (timers_[i].due <= now) timers_[i].due = now + timers_[i].interval;
        } else {
            // Marked before the call and erased after the loop, so a one-time timer does not fire
            // again.
            timers_[i].cancelled = true;
        }
        fn();
    }
    std::erase_if(timers_, [](const Timer& timer) { return timer.cancelled; });
}

// The queue is swapped out first, so components that a Start hook wakes get their own Start next
// frame. Those not yet active and enabled go back in the queue with startPending_ still set.
void Scene::RunPendingStarts() {
    std::vector<Component*> pending;
    pending.swap(pendingStarts_);
    std::stable_sort(pending.begin(), pending.end(), RunsBefore);
    for (Component* c : pending) {
        if (c->removed_) continue;
        if (!c->isActiveAndEnabled()) {
            pendingStarts_.push_back(c);  // starts when it is first active and enabled
            continue;
        }
        c->startPending_ = false;
        c->started_ = true;
        // Start happens before the fixed steps and updates of the same frame, so the lists must be
        // rebuilt for the component to take part in them.
        ActiveSetChanged();
        c->Start();
    }
}

// One walk over components_ rebuilds the three lists, which take their order from it. A component
// that has not had its Start is left out, so it gets no pause or quit hook either.
std::vector<Component*> Scene::ActiveComponents(Hook hook) {
    if (activeChanged_) {
        activeChanged_ = false;
        active_.clear();
        updating_.clear();
        fixedUpdating_.clear();
        for (Component* c : components_) {
            if (!c || !c->started_ || !c->enabled_ || !c->gameObject().activeInHierarchy()) continue;
            active_.push_back(c);
            if (c->hasUpdate_) updating_.push_back(c);
            if (c->hasFixedUpdate_) fixedUpdating_.push_back(c);
        }
    }
    switch (hook) {
        case Hook::Update:
            return updating_;
        case Hook::FixedUpdate:
            return fixedUpdating_;
        default:
            return active_;
    }
}

// Spends the frame's game time in fixed slices and carries the rest over: with a step of 0.02 and
// a frame of 0.05, two steps run and 0.01 is kept.
void Scene::RunFixedSteps() {
    const Time& t = engine_.time();
    fixedAccumulator_ += t.deltaTime;
    int steps = 0;
    while (fixedAccumulator_ >= t.fixedDeltaTime && steps < 20) {
        fixedAccumulator_ -= t.fixedDeltaTime;
        ++steps;
        SendToActive(Hook::FixedUpdate, [](Component& c) { c.FixedUpdate(); });
    }
    // Reaching the limit drops the time still owed. A one-second stall at 0.02 owes 50 steps; 20
    // run and the rest are forgotten, so slow steps cannot pile up from frame to frame.
    if (steps == 20) fixedAccumulator_ = 0;
}

// The order matters: Starts come before updates, and removal follows the timers and routines, so
// an object destroyed in an Update still exists for them. Compact goes last, to clear the slots
// RemoveDue emptied.
void Scene::RunFrame() {
    if (!loaded_) Load();
    RunPendingStarts();
    RunFixedSteps();
    SendToActive(Hook::Update, [](Component& c) { c.Update(); });
    RunTimers();
    RunRoutines();
    RemoveDue();
    Compact();
}

void Scene::SendApplicationPause(bool paused) {
    SendToActive(Hook::Any, [paused](Component& c) { c.OnApplicationPause(paused); });
}

void Scene::SendApplicationQuit() {
    SendToActive(Hook::Any, [](Component& c) { c.OnApplicationQuit(); });
}

// Stores the id, not the pointer: if the object is gone by then, by a second request or with its
// parent, RemoveDue finds nothing and moves on.
void Scene::Destroy(GameObject& object, double delaySeconds) {
    pendingDestroy_.push_back({object.id(), engine_.time().time + std::max(0.0, delaySeconds)});
}

// Builds the object detached, then places it, then wakes it. The given position replaces whatever
// the recipe set, and attachToCanvas replaces the parent if there is a main canvas.
GameObject& Scene::Instantiate(const Template& recipe, Vec3 position, GameObject* parent,
                               bool attachToCanvas) {
    // The offset from the canvas is scaled to pixels: for a canvas at x = 1 and a point at x = 3,
    // x becomes 2 * kCanvasPixelsPerUnit. z is passed through as it is.
    if (attachToCanvas && mainCanvas) {
        Vec3 canvasAt = mainCanvas->WorldPosition();
        position = {(position.x - canvasAt.x) * kCanvasPixelsPerUnit,
                    (position.y - canvasAt.y) * kCanvasPixelsPerUnit, position.z};
        parent = mainCanvas;
    }
    auto object = NewDetached("Spawned");
    GameObject& ref = *object;
    if (recipe) recipe(ref);
    ref.transform.position = position;
    ref.parent_ = parent;
    ref.RefreshHierarchy();
    (parent ? parent->children_ : roots_).push_back(std::move(object));
    StructureChanged();
    // Under a parent that is not live yet, the copy waits and is marked along with that parent's
    // tree.
    if (loaded_ && (!parent || parent->live_)) {
        MarkLive(ref);
        if (ref.activeInHierarchy()) Activated(ref);
    }
    return ref;
}

// Game-time waits are converted to real seconds: at time 10 with scale 0.5, something due at 12 is
// 4 real seconds away. Overdue entries count as 0.
double Scene::SecondsUntilDue() const {
    const Time& t = engine_.time();
    double soonest = std::numeric_limits<double>::infinity();
    // Game seconds last 1 / timeScale real seconds; none pass while game time is stopped.
    const auto game = [&](double due) {
        if (t.timeScale > 0) soonest = std::min(soonest, std::max(0.0, (due - t.time) / t.timeScale));
    };
    for (const Timer& timer : timers_) {
        if (!timer.cancelled) game(timer.due);
    }
    for (const Running& running : routines_) {
        if (!running.handle || running.abandoned) continue;
        Routine::WaitKind wait = running.handle.promise().wait;
        if (wait != Routine::WaitKind::GameTime && wait != Routine::WaitKind::RealTime) return 0;
        if (running.realTime) {
            soonest = std::min(soonest, std::max(0.0, running.due - t.unscaledTime));
        } else {
            game(running.due);
        }
    }
    for (const PendingDestroy& entry : pendingDestroy_) {
        if (entry.id != 0) game(entry.due);
    }
    return soonest;
}

// The loop rereads the size, so an object that an OnDestroy hook destroys without delay goes in
// the same pass.
void Scene::RemoveDue() {
    double now = engine_.time().time;
    for (size_t i = 0; i < pendingDestroy_.size(); ++i) {
        PendingDestroy entry = pendingDestroy_[i];
        if (entry.due > now) continue;
        // Marked as handled before RemoveNow, whose hooks may add entries and move the vector; for
        // the same reason the entry was copied.
        pendingDestroy_[i].id = 0;
        auto it = alive_.find(entry.id);
        if (it != alive_.end()) RemoveNow(*it->second);
    }
    std::erase_if(pendingDestroy_, [](const PendingDestroy& d) { return d.id == 0; });
}

// Takes an object and its children out for good: OnDisable, then OnDestroy, then the scene's own
// pointers to them, and the deletion last. Nothing may touch the object after it is erased from
// its siblings.
void Scene::RemoveNow(GameObject& object) {
    if (object.destroyPending_) return;
    if (object.live_ && object.activeInHierarchy()) Deactivated(object);
    std::vector<GameObject*> objects;
    Preorder(object, objects);
    // The whole subtree is marked before the first OnDestroy, so FindById and FindActive no longer
    // return these objects to the hooks, and a nested removal of one of them returns at once.
    for (GameObject* o : objects) o->destroyPending_ = true;
    for (GameObject* o : objects) {
        for (auto& c : o->components_) {
            if (c->awakened_) c->OnDestroy();
        }
    }
    // Needed even after Deactivated, which is skipped for inactive objects, and because an
    // OnDestroy hook may have started a routine since.
    AbandonRoutines(object);
    for (GameObject* o : objects) {
        for (auto& c : o->components_) {
            c->removed_ = true;
            CancelTimers(*c);
            std::erase(pendingStarts_, c.get());
            auto at = std::find(components_.begin(), components_.end(), c.get());
            // The slot is emptied rather than erased, so the other positions stay put until
            // Compact.
            if (at != components_.end()) *at = nullptr;
        }
        alive_.erase(o->id_);
        // PressWorld and Instantiate test these pointers for null, so they must not outlive their
        // objects.
        if (mainCanvas == o) mainCanvas = nullptr;
        if (mainCamera && &mainCamera->gameObject() == o) mainCamera = nullptr;
    }
    hasRemovedComponents_ = true;
    ActiveSetChanged();
    std::erase_if(timers_, [](const Timer& timer) { return timer.cancelled; });
    auto& siblings = object.parent_ ? object.parent_->children_ : roots_;
    auto at = std::find_if(siblings.begin(), siblings.end(), [&](auto& p) { return p.get() == &object; });
    if (at != siblings.end()) siblings.erase(at);  // deletes the object and its children
    StructureChanged();
}

void Scene::Compact() {
    if (!hasRemovedComponents_) return;
    std::erase(components_, nullptr);
    hasRemovedComponents_ = false;
}

// The receivers are copied first because OnPress may add components to the object. The press point
// is readable only during the calls, and is empty when the caller passed none.
void Scene::Press(GameObject& object, std::optional<Vec2> worldPoint) {
    std::vector<Component*> receivers;
    for (auto& c : object.components()) receivers.push_back(c.get());
    currentPress_ = worldPoint;
    for (Component* c : receivers) {
        if (!c->removed_ && c->isActiveAndEnabled()) c->OnPress();
    }
    currentPress_.reset();
}

Scene::Rect Scene::CanvasRect(const GameObject& object) {
    Vec3 at = object.WorldPosition();
    Vec3 scale = object.WorldScale();
    return {at.x, at.y, object.transform.size.x * scale.x, object.transform.size.y * scale.y};
}

namespace {

bool IsControl(const GameObject& o) {
    return o.GetComponent<Button>() || o.GetComponent<Toggle>() || o.GetComponent<Slider>() ||
           o.GetComponent<InputField>();
}

// What stops a press: an enabled graphic that takes raycasts, a control even without a graphic, or
// a scrolling area.
bool IsPressTarget(const GameObject& o) {
    if (auto* g = o.GetComponent<Graphic>(); g && g->raycastTarget && g->enabled()) return true;
    return IsControl(o) || o.GetComponent<ScrollRect>();
}

}  // namespace

// Growth keeps the centre and works per side: with a minimum of 80, a 40 by 120 button becomes 80
// by 120. The absolute value keeps the size of a mirrored object, whose scale is negative.
Scene::Rect Scene::PressRect(const GameObject& object) const {
    Rect r = CanvasRect(object);
    if (minimumTarget > 0 && IsControl(object)) {
        r.w = std::max(std::fabs(r.w), minimumTarget);
        r.h = std::max(std::fabs(r.h), minimumTarget);
    }
    return r;
}

// Searches from the top down: later siblings before earlier ones, and children before the object
// itself. An inactive object or a group that lets presses through hides its whole subtree. The
// scrolling area's test uses its plain rectangle even when grown is set, so a control scrolled out
// of view is not reached past the edge.
GameObject* Scene::HitCanvas(GameObject& object, Vec2 point, bool grown) const {
    if (!object.activeSelf()) return nullptr;
    if (auto* group = object.GetComponent<CanvasGroup>(); group && !group->blocksRaycasts) return nullptr;
    // A scrolling area shows (and takes presses for) only what lies inside its rectangle.
    if (object.GetComponent<ScrollRect>() && !CanvasRect(object).Contains(point)) return nullptr;
    const auto& children = object.children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (GameObject* hit = HitCanvas(**it, point, grown)) return hit;
    }
    if (IsPressTarget(object) && (grown ? PressRect(object) : CanvasRect(object)).Contains(point))
        return &object;
    return nullptr;
}

// The tie rule relies on FindComponents returning colliders in tree order.
GameObject* Scene::HitWorld(Vec2 worldPoint) const {
    GameObject* best = nullptr;
    float bestZ = std::numeric_limits<float>::infinity();
    for (Collider2D* collider : FindComponents<Collider2D>()) {
        GameObject& o = collider->gameObject();
        if (!collider->isActiveAndEnabled() || !collider->Contains(worldPoint)) continue;
        float z = o.WorldPosition().z;
        if (z <= bestZ) {  // nearer the camera wins; later in the tree wins a tie
            bestZ = z;
            best = &o;
        }
    }
    return best;
}

// Tries plain rectangles first, and grown ones only if no control was hit. With a minimum of 80, a
// press 30 from the centre of a 40-wide button misses its half-width of 20 but falls within the
// grown 40.
GameObject* Scene::UiHitAt(Vec2 canvasPoint) const {
    std::vector<Canvas*> canvases;
    for (Canvas* canvas : FindComponents<Canvas>()) {
        if (canvas->isActiveAndEnabled()) canvases.push_back(canvas);
    }
    // Higher sorting orders come first; canvases with equal orders keep their tree order.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder > b->sortingOrder; });
    GameObject* exact = nullptr;
    for (Canvas* canvas : canvases) {
        if ((exact = HitCanvas(canvas->gameObject(), canvasPoint, false))) break;
    }
    if (minimumTarget <= 0 || ControlOf(exact)) return exact;
    // A fingertip that lands beside a small control, on nothing above it that takes presses, still
    // reaches the control.
    for (Canvas* canvas : canvases) {
        if (GameObject* hit = HitCanvas(canvas->gameObject(), canvasPoint, true)) {
            return ControlOf(hit) ? hit : exact;
        }
    }
    return exact;
}

// Starts at the hit itself, so a label inside a button leads to the button. Whether the control is
// interactable is left to the caller.
GameObject* Scene::ControlOf(GameObject* hit) {
    for (GameObject* o = hit; o; o = o->parent()) {
        if (o->GetComponent<Button>() || o->GetComponent<Toggle>() || o->GetComponent<Slider>() ||
            o->GetComponent<InputField>())
            return o;
    }
    return nullptr;
}

// A scrolling area that is switched off is passed over, and the search goes on to one further up.
ScrollRect* Scene::ScrollAreaOf(GameObject* hit) {
    for (GameObject* o = hit; o; o = o->parent()) {
        if (auto* area = o->GetComponent<ScrollRect>(); area && area->isActiveAndEnabled()) return area;
    }
    return nullptr;
}

GameObject* Scene::FindById(uint64_t id) const {
    auto it = alive_.find(id);
    return it == alive_.end() || it->second->isDestroyPending() ? nullptr : it->second;
}

// A UI hit ends the search even if it leads to no control, so the world behind gets no press. A
// button or toggle that is disabled or not interactable is reported as hit but not as held.
Scene::PointerHit Scene::PointerDown(Vec2 canvasPoint) {
    lastPointerDown_ = engine_.time().unscaledTime;
    if (GameObject* hit = UiHitAt(canvasPoint)) {
        PointerHit result{hit, nullptr};
        GameObject* o = ControlOf(hit);
        if (!o) return result;
        if (auto* button = o->GetComponent<Button>()) {
            if (button->interactable && button->isActiveAndEnabled()) result.control = o;
        } else if (auto* toggle = o->GetComponent<Toggle>()) {
            if (toggle->interactable && toggle->isActiveAndEnabled()) result.control = o;
        } else if (auto* slider = o->GetComponent<Slider>()) {
            Rect r = CanvasRect(*o);
            // Measured from the left edge: with centre 100 and width 200, a press at 50 gives 50 /
            // 200 = 0.25. A width of zero or less gives 0 instead of dividing.
            slider->SetNormalized(r.w > 0 ? (canvasPoint.x - (r.x - r.w / 2)) / r.w : 0);
            result.control = o;
        } else if (auto* field = o->GetComponent<InputField>()) {
            BeginEdit(*field);
            result.control = o;
        }
        return result;
    }
    // Reached only when no UI was hit: a press on the world ends text editing before the world
    // object reacts.
    for (InputField* field : FindComponents<InputField>()) {
        if (field->focused) field->EndEdit();
    }
    return {PressWorld(canvasPoint), nullptr};
}

// Other fields end their editing first, so at most this one is left focused. If it is not
// interactable, none is.
void Scene::BeginEdit(InputField& field) {
    for (InputField* other : FindComponents<InputField>()) {
        if (other != &field && other->focused) other->EndEdit();
    }
    field.focused = field.interactable;
}

GameObject* Scene::PressWorld(Vec2 canvasPoint) {
    if (!mainCamera) return nullptr;
    Vec2 worldPoint = mainCamera->CanvasToWorldPoint(canvasPoint);
    GameObject* hit = HitWorld(worldPoint);
    if (hit) Press(*hit, worldPoint);
    return hit;
}

// Works by id because the held object may have been deleted since the finger went down. Sliders
// and text fields already reacted in PointerDown, so lifting on them returns false.
bool Scene::PointerUp(uint64_t controlId, Vec2 canvasPoint) {
    if (!controlId) return false;
    GameObject* control = ControlOf(UiHitAt(canvasPoint));
    if (!control || control->id() != controlId) return false;
    if (auto* button = control->GetComponent<Button>()) return button->Click();
    if (auto* toggle = control->GetComponent<Toggle>()) return toggle->Press();
    return false;
}

// The release runs the hit test again, so a tap obeys the same rule as a held press. World hits
// have no control and are complete after PointerDown.
GameObject* Scene::PointerPress(Vec2 canvasPoint) {
    PointerHit down = PointerDown(canvasPoint);
    if (down.control) PointerUp(down.control->id(), canvasPoint);
    return down.hit;
}

}  // namespace platform
