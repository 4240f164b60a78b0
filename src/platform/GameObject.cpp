/*
 * Keeps the object tree and tells the scene of changes that may need hooks or a new order. The
 * effective active state is stored on each object, so SetActive pushes it down the subtree before
 * the scene runs any hooks. World position and scale are not stored but worked out from the
 * parents at each call.
 */
#include "platform/GameObject.h"

#include <algorithm>

#include "platform/Scene.h"

namespace platform {

GameObject::GameObject(Scene& scene, std::string objectName) : name(std::move(objectName)), scene_(&scene) {}

GameObject::~GameObject() = default;

void GameObject::RefreshHierarchy() {
    // Parent before children, as each child reads the flag just set here.
    activeInHierarchy_ = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    for (auto& child : children_) child->RefreshHierarchy();
}

void GameObject::SetActive(bool active) {
    if (active == activeSelf_) return;
    bool parentActive = !parent_ || parent_->activeInHierarchy();
    activeSelf_ = active;
    RefreshHierarchy();
    scene_->ActiveSetChanged();
    // Under an inactive parent the effective state does not change, so no hooks are due; the flag
    // set above counts once the parent becomes active.
    if (!live_ || !parentActive || destroyPending_) return;
    if (active) {
        scene_->Activated(*this);
    } else {
        scene_->Deactivated(*this);
    }
}

GameObject& GameObject::AddChild(const std::string& childName) {
    return scene_->NewObject(childName, this, live_);
}

void GameObject::SetAsLastSibling() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](auto& p) { return p.get() == this; });
    // Of A, B, C, D, moving B gives A, C, D, B: the others keep their order.
    if (it != siblings.end()) std::rotate(it, it + 1, siblings.end());
    scene_->StructureChanged();
}

GameObject* GameObject::Find(const std::string& path) const {
    const GameObject* at = this;
    size_t start = 0;
    while (at && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const GameObject* next = nullptr;
        for (auto& child : at->children_) {
            // Only the first child with the name is followed, even if the rest of the path fails
            // below it. "Panel/Close" looks for Panel here, then for Close among Panel's children.
            if (child->name == part) {
                next = child.get();
                break;
            }
        }
        at = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<GameObject*>(at == this ? nullptr : at);
}

GameObject* GameObject::FindDeep(const std::string& objectName) {
    if (name == objectName) return this;
    for (auto& child : children_) {
        if (auto* found = child->FindDeep(objectName)) return found;
    }
    return nullptr;
}

Vec3 GameObject::WorldPosition() const {
    if (!parent_) return transform.position;
    Vec3 base = parent_->WorldPosition();
    Vec3 scale = parent_->WorldScale();
    // A parent at x 100 with scale 2 puts a child at x 10 on 120; z is added unscaled.
    return {base.x + transform.position.x * scale.x, base.y + transform.position.y * scale.y,
            base.z + transform.position.z};
}

Vec3 GameObject::WorldScale() const {
    Vec3 s = transform.localScale;
    for (const GameObject* o = parent_; o; o = o->parent_) {
        s.x *= o->transform.localScale.x;
        s.y *= o->transform.localScale.y;
        s.z *= o->transform.localScale.z;
    }
    return s;
}

void GameObject::Attach(std::unique_ptr<Component> component, std::type_index type) {
    Component& c = *component;
    // Set before Register, since a component on a live active object wakes there and its hooks may
    // ask for gameObject().
    c.gameObject_ = this;
    components_.push_back(std::move(component));
    scene_->Register(c, type);
}

}  // namespace platform
