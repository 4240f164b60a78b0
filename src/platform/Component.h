#pragma once

#include <cstdint>
#include <functional>

#include "platform/Routine.h"

namespace platform {

class Engine;
class GameObject;
class Scene;
struct Transform;

// The engine's own components that the front end draws or that shape a drawing, told apart by a tag
// each carries, so the front end sorts an object's components in one look at each instead of a cast
// per kind. Every other component (the game's own) is Other.
enum class ComponentKind : uint8_t {
    Other,
    Canvas,
    CanvasGroup,
    Animator,
    ScrollRect,
    Button,
    Toggle,
    Slider,
    InputField,
    Image,
    Text,
    SpriteRenderer,
    ParticleSystem,
};

// The base of every game component. A component lives on one GameObject; the scene calls its hooks
// on the main thread only, in this order and with these guarantees:
//
//   Awake()        once, when its object is first active in the hierarchy: at scene load for active
//                  objects, on first activation for objects that start hidden, at once for a component
//                  added to (or an object spawned under) an active object. Every Awake of a scene load
//                  runs before any Start.
//   OnEnable()     right after Awake, and each time the object becomes active in the hierarchy again
//                  (or the component is enabled again).
//   OnDisable()    each time the object stops being active in the hierarchy (or the component is
//                  disabled), and before OnDestroy when an active object is removed. Pairs with
//                  OnEnable.
//   Start()        once, at the beginning of the first frame in which the component is active and
//                  enabled, before its first Update.
//   FixedUpdate()  every fixed step (0.02 s of game time) while active and enabled.
//   Update()       every frame while active and enabled.
//   OnPress()      a pointer press on the object's world collider (a UI control under the pointer takes
//                  the press instead).
//   OnApplicationPause(true/false), OnApplicationQuit()   application events, to active components.
//   OnDestroy()    when the object is removed, or the scene closes (only if it had woken).
//
// Within one hook phase components run in their execution order (the scene declares it per type),
// then in the order they were added. A frame runs: pending Starts, fixed steps, Updates, repeating
// calls, waiting routines, removals due this frame.
//
// Timers: Invoke/InvokeRepeating count game seconds, keep running while the object is inactive, and end
// when the component is removed or CancelInvoke is called. Waiting routines (StartCoroutine) end when
// the object is deactivated or removed.
class Component {
  public:
    virtual ~Component() = default;
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void OnPress() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnDestroy() {}

    GameObject& gameObject() const { return *gameObject_; }
    // Which of the engine's drawn kinds this is (set when it is added; a class says its own with a
    // static kKind, and one derived from it is of the same kind).
    ComponentKind kind() const { return kind_; }
    Transform& transform() const;
    Scene& scene() const;
    Engine& engine() const;

    // A disabled component gets no Update/FixedUpdate; switching calls OnDisable/OnEnable when its
    // object is active.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // Calls fn after delaySeconds of game time.
    void Invoke(std::function<void()> fn, double delaySeconds);
    // Calls fn after delaySeconds (0: in this frame's timer phase), then every intervalSeconds.
    void InvokeRepeating(std::function<void()> fn, double delaySeconds, double intervalSeconds);
    void CancelInvoke();
    // Runs the routine now up to its first wait; see Routine.
    void StartCoroutine(Routine routine);
    void StopAllCoroutines();

  private:
    friend class Scene;
    friend class GameObject;
    GameObject* gameObject_ = nullptr;
    int executionOrder_ = 0;
    uint64_t sequence_ = 0;
    ComponentKind kind_ = ComponentKind::Other;
    bool enabled_ = true;
    bool awakened_ = false;
    bool started_ = false;
    bool startPending_ = false;
    bool enableHookCalled_ = false;  // OnEnable ran and OnDisable did not yet
    bool removed_ = false;
    bool hasUpdate_ = true;       // its type has an Update of its own
    bool hasFixedUpdate_ = true;  // and a FixedUpdate
};

}  // namespace platform
