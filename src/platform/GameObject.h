#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace platform {

class Scene;

// Position, rotation (degrees around z), local scale; size is the rectangle of a UI object in canvas
// pixels (world objects leave it at 0).
struct Transform {
    Vec3 position;
    float rotation = 0;
    Vec3 localScale{1, 1, 1};
    Vec2 size;
};

// An object of the scene tree. Children and components are owned by their object; objects are owned by
// the scene. Create them with Scene::CreateObject, AddChild or Scene::Instantiate.
class GameObject {
  public:
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    std::string name;
    Transform transform;
    // Free-form tag for the front end and the scene builder ("panel", "button", ...).
    std::string tag;

    bool activeSelf() const { return activeSelf_; }
    // Active itself and all its ancestors active (kept up to date by SetActive and attaching, so
    // asking is cheap).
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Runs OnEnable/OnDisable (and first Awake) for the objects whose hierarchy state changes.
    void SetActive(bool active);

    GameObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    GameObject& AddChild(const std::string& childName);
    // Moves this object after its siblings: UI drawn last is on top and takes presses first.
    void SetAsLastSibling();
    // The descendant at a path of names separated by '/', e.g. "Panel/Close"; nullptr if none.
    GameObject* Find(const std::string& path) const;
    // The first descendant (depth first, this object included) with the name.
    GameObject* FindDeep(const std::string& objectName);

    Scene& scene() const { return *scene_; }
    uint64_t id() const { return id_; }
    bool isDestroyPending() const { return destroyPending_; }

    // Adds a component. On a live active object it wakes and enables at once; Start comes before its
    // first Update.
    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        // A type that declares no Update (or FixedUpdate) of its own, nor has a base that does, is left
        // out of that phase: most components only react to presses and timers.
        ref.hasUpdate_ = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
        ref.hasFixedUpdate_ = !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
        if constexpr (requires { T::kKind; }) ref.kind_ = T::kKind;
        Attach(std::move(component), std::type_index(typeid(T)));
        return ref;
    }
    template <typename T>
    T* GetComponent() const {
        for (auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    template <typename T>
    T* GetComponentInChildren() const {
        if (auto* t = GetComponent<T>()) return t;
        for (auto& child : children_) {
            if (auto* t = child->GetComponentInChildren<T>()) return t;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Position in world units (world objects) or in canvas pixels from the canvas centre (UI objects):
    // the sum of the positions up the tree, each scaled by its ancestors' scale.
    Vec3 WorldPosition() const;
    // The product of the local scales up the tree.
    Vec3 WorldScale() const;

  private:
    friend class Scene;
    friend class Component;
    GameObject(Scene& scene, std::string name);
    void Attach(std::unique_ptr<Component> component, std::type_index type);
    // Recomputes activeInHierarchy for this object and its descendants from their parents.
    void RefreshHierarchy();

    Scene* scene_;
    uint64_t id_ = 0;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool live_ = false;  // part of the running scene (lifecycle hooks are called)
    bool destroyPending_ = false;
};

}  // namespace platform
