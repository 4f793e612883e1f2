/*
 * Implements the object tree: parent links, the shown state that flows down them, positions
 * relative to the parent, and the components an object owns. Each object stores its own switch and
 * the combined result for its whole chain of parents; ChangeActive and SetParent both recompute
 * that result through RefreshActive, which tells the host of every change. Retire empties an
 * object and Reuse resets it for a new life under the same host.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/ObjectHost.h"

namespace hf {

bool AnimationFlags::Get(std::string_view name) const {
    for (const auto& [n, on] : flags_)
        if (n == name) return on;
    return false;
}

void AnimationFlags::Set(std::string_view name, bool on) {
    for (auto& [n, v] : flags_) {
        if (n == name) {
            v = on;
            return;
        }
    }
    flags_.emplace_back(std::string(name), on);
}

// Finds the flag's entry, or appends one that is false, and leaves its index and this set's stamp
// in the binding. Set and Bind only append, so an index stays right as more flags arrive.
void AnimationFlags::Bind(AnimationFlag& flag) {
    // Stamps are unique across every world and thread, so a binding never matches another
    // object's flags, nor these after a clear.
    static std::atomic<uint64_t> lastStamp{0};
    // Stamp 0 means none given yet; fetch_add returns the old value, so the added 1 makes the
    // first stamp 1.
    if (stamp_ == 0) stamp_ = lastStamp.fetch_add(1, std::memory_order_relaxed) + 1;
    size_t i = 0;
    while (i < flags_.size() && flags_[i].first != flag.name_) ++i;
    if (i == flags_.size()) flags_.emplace_back(std::string(flag.name_), false);
    flag.stamp_ = stamp_;
    flag.index_ = i;
}

GameObject::GameObject(ObjectHost& host, std::string n)
    : name(std::move(n)), host_(&host), world_(&host.HostWorld()) {}

GameObject::~GameObject() = default;

// In the order of the destructor: the components first, then the object's own life.
void GameObject::Retire() {
    components_.clear();
    Renew();
}

// Every member is given the value the constructor and the declarations give it; the strings
// and lists keep their storage.
void GameObject::Reuse(std::string_view newName) {
    // A member added to the class needs a line here too, or a reused object starts with its
    // predecessor's value.
    name.assign(newName);
    tag.clear();
    position = Vec3{};
    scale = Vec2{1, 1};
    picture.clear();
    size = Vec2{1, 1};
    order = 0;
    flipX = false;
    tint = Color{};
    anim.Clear();
    ui = false;
    rect = Rect{};
    modal = false;
    parent_ = nullptr;
    children_.clear();
    components_.clear();
    activeSelf_ = true;
    activeInHierarchy_ = true;
    destroyPending_ = false;
    slot_ = 0;
    rootSlot_ = kNotRoot;
    copyOf_ = nullptr;
}

void GameObject::ChangeActive(bool on) {
    activeSelf_ = on;
    RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::RefreshActive(bool parentActive) {
    const bool now = parentActive && activeSelf_;
    // With no change here the objects below cannot change either, so the walk stops. A child
    // switched off by itself stays hidden when its parent is shown, and its subtree is not
    // visited.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    host_->OnActiveChanged(*this, now);
    // By index: a hook may add children.
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActive(activeInHierarchy_);
}

void GameObject::SetParent(GameObject* parent) {
    if (parent == parent_) return;
    for (const GameObject* p = parent; p; p = p->parent_)
        if (p == this) return;  // an object cannot go below itself
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    host_->OnParentChanged(*this);
    // Moving below a hidden parent hides the object (and its children), and back shows it.
    RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

// Empty parts and "." are skipped, so "a//b" and "a/./b" both find what "a/b" does, and an empty
// path gives the object itself. Hidden children are found; among equal names the first child not
// awaiting destruction wins.
GameObject* GameObject::FindChild(std::string_view path) const {
    const GameObject* at = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        const GameObject* next = nullptr;
        for (const GameObject* c : at->children_) {
            if (c->name == part && !c->destroyPending_) {
                next = c;
                break;
            }
        }
        if (!next) return nullptr;
        at = next;
    }
    return const_cast<GameObject*>(at);
}

std::string GameObject::Path() const {
    return parent_ ? parent_->Path() + "/" + name : name;
}

// Needs a parent. Only the direct parent's scale applies to the offset: with the parent at x 10
// and scale 2, a position of 3 gives 16. Depth is added unscaled.
Vec3 GameObject::WorldPositionBelow() const {
    const Vec3 p = parent_->WorldPosition();
    return {p.x + position.x * parent_->scale.x, p.y + position.y * parent_->scale.y, p.z + position.z};
}

void GameObject::SetWorldPosition(Vec3 p) {
    if (!parent_) {
        position = p;
        return;
    }
    const Vec3 base = parent_->WorldPosition();
    // A zero scale would make the division infinite or NaN, so it counts as 1. Otherwise this
    // inverts WorldPositionBelow: (16 - 10) / 2 gives 3 again.
    const float sx = parent_->scale.x != 0 ? parent_->scale.x : 1;
    const float sy = parent_->scale.y != 0 ? parent_->scale.y : 1;
    position = {(p.x - base.x) / sx, (p.y - base.y) / sy, p.z - base.z};
}

void GameObject::MoveTowards(Vec3 target, float maxDistance) {
    const Vec3 at = WorldPosition();
    const float dx = target.x - at.x, dy = target.y - at.y, dz = target.z - at.z;
    const float dist = std::sqrt(dx * dx + dy * dy + dz * dz);
    // Landing on the target itself avoids overshoot, and the zero test keeps the division below
    // from dividing by 0. From the origin towards (3, 4, 0) with maxDistance 2, dist is 5 and k is
    // 0.4, giving (1.2, 1.6, 0).
    if (dist <= maxDistance || dist == 0) {
        SetWorldPosition(target);
        return;
    }
    const float k = maxDistance / dist;
    SetWorldPosition({at.x + dx * k, at.y + dy * k, at.z + dz * k});
}

Rect GameObject::ScreenRect() const {
    // Offsets add up only through an unbroken chain of ui parents; below any other parent the rect
    // already counts as screen coordinates.
    if (!parent_ || !parent_->ui) return rect;
    const Rect p = parent_->ScreenRect();
    return {p.x + rect.x, p.y + rect.y, rect.w, rect.h};
}

Component* GameObject::Get(const TypeInfo& type) const {
    // Matches the exact type only; a component of a derived type is not found by its base.
    for (const auto& c : components_)
        if (c->type_ == &type) return c.get();
    return nullptr;
}

Component& GameObject::Add(std::unique_ptr<Component> c) {
    c->object_ = this;
    c->type_ = &c->Type();
    components_.push_back(std::move(c));
    Component& added = *components_.back();
    // The host is told last, when the back pointer and type are set and the object owns the
    // component.
    host_->OnComponentAdded(added);
    return added;
}

}  // namespace hf
