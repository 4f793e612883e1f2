#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Pool.h"

namespace hf {

class Component;
class ObjectHost;
class TypeInfo;
class World;
struct Template;

class AnimationFlags;

// A flag named once by a component that sets it every frame: the first Set on an object finds
// (or adds) the flag there, and later ones go straight to its place.
class AnimationFlag {
public:
    constexpr explicit AnimationFlag(std::string_view name) : name_(name) {}
    std::string_view Name() const { return name_; }

private:
    friend class AnimationFlags;
    std::string_view name_;
    // Where it was found: the flags' stamp (never the unset one) and the index there.
    uint64_t stamp_ = UINT64_MAX;
    size_t index_ = 0;
};

// Named boolean flags on an object's animation controller; the drawing reads them.
class AnimationFlags {
public:
    AnimationFlags() = default;
    // A copy has other flags in other places: what was bound to the source is not bound to it.
    AnimationFlags(const AnimationFlags& o) : flags_(o.flags_) {}
    AnimationFlags& operator=(const AnimationFlags& o) {
        flags_ = o.flags_;
        stamp_ = 0;
        return *this;
    }

    bool Get(std::string_view name) const;
    void Set(std::string_view name, bool on);
    // One store once bound. The flag is written every time, as by name, so a value set from
    // elsewhere (the console) is put back by the component's next step just the same.
    void Set(AnimationFlag& flag, bool on) {
        if (flag.stamp_ != stamp_) Bind(flag);
        flags_[flag.index_].second = on;
    }
    const std::vector<std::pair<std::string, bool>>& All() const { return flags_; }
    void Clear() {
        flags_.clear();
        stamp_ = 0;  // every place bound so far is gone
    }

private:
    void Bind(AnimationFlag& flag);
    std::vector<std::pair<std::string, bool>> flags_;
    // Names these flags' places while they hold; 0 until a flag is bound. Flags only ever
    // grow between clears, so a bound index stays the flag's own.
    uint64_t stamp_ = 0;
};

// A scene object: name, tag, shown flag, transform, looks and components.
class GameObject : public Tracked {
public:
    GameObject(ObjectHost& host, std::string name);
    ~GameObject() override;
    // Objects are kept together in memory (see engine/core/Pool.h).
    static void* operator new(std::size_t size) { return PoolAllocate(size); }
    static void operator delete(void* p, std::size_t size) noexcept { PoolFree(p, size); }

    // Removed copies of a template are reused from its pool: a field added to this class is
    // put back to its starting value in Reuse (GameObject.cpp) too.
    std::string name;
    std::string tag;

private:
    // Next to the transform, which every step that moves an object reads with it.
    GameObject* parent_ = nullptr;

public:
    // Transform. `position` is relative to the parent; scale is the object's own.
    Vec3 position;
    Vec2 scale{1, 1};

    // Looks, read by the drawing backend.
    std::string picture;  // art file below assets/art, empty for none
    Vec2 size{1, 1};      // drawn size in world units (interface objects use `rect`)
    int order = 0;        // draw order: higher is drawn later, on top
    bool flipX = false;   // mirrored horizontally
    Color tint;
    AnimationFlags anim;

    // Interface objects live on the screen, not in the world: a rectangle in logical pixels
    // relative to the parent's rectangle.
    bool ui = false;
    Rect rect;
    // A shown modal panel takes every point of the screen that nothing above it takes: what
    // lies behind it is neither pressed nor tapped until it closes.
    bool modal = false;

    World& world() const { return *world_; }

    // Shown and hidden. A hidden parent hides its children; their own flag is kept.
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    // Inline: the game sets the flag it already has far more often than it changes it.
    void SetActive(bool on) {
        if (activeSelf_ != on) ChangeActive(on);
    }

    GameObject* Parent() const { return parent_; }
    const std::vector<GameObject*>& Children() const { return children_; }
    void SetParent(GameObject* parent);
    GameObject* FindChild(std::string_view path) const;  // "Panel/Button"
    std::string Path() const;                            // from the scene root

    // Inline for an object without a parent, which the spawned objects are.
    Vec3 WorldPosition() const { return parent_ ? WorldPositionBelow() : position; }
    // One coordinate of WorldPosition(), worked out alone (the same value to the bit).
    float WorldX() const { return parent_ ? parent_->WorldX() + position.x * parent_->scale.x : position.x; }
    float WorldY() const { return parent_ ? parent_->WorldY() + position.y * parent_->scale.y : position.y; }
    void SetWorldPosition(Vec3 p);
    // Moves along the object's own axes (objects are never rotated, so these are the world's).
    void Translate(float dx, float dy, float dz = 0) {
        position.x += dx;
        position.y += dy;
        position.z += dz;
    }
    // Moves the world position towards `target` by at most `maxDistance`.
    void MoveTowards(Vec3 target, float maxDistance);
    // The absolute screen rectangle of an interface object.
    Rect ScreenRect() const;

    Component* Get(const TypeInfo& type) const;
    template <class T>
    T* Get() const {
        return static_cast<T*>(Get(T::StaticType()));
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    Component& Add(std::unique_ptr<Component> c);
    template <class T>
    T& Add() {
        return static_cast<T&>(Add(std::make_unique<T>()));
    }

    bool DestroyPending() const { return destroyPending_; }

private:
    friend class World;
    friend class Component;
    void ChangeActive(bool on);
    Vec3 WorldPositionBelow() const;  // WorldPosition() of an object with a parent
    void RefreshActive(bool parentActive);
    // The object is removed but its storage is kept: every handle to it reads as empty, as
    // after its destruction, and its components go as they would with it.
    void Retire();
    // Puts a retired object back as it was when constructed with this name.
    void Reuse(std::string_view newName);

    ObjectHost* host_;
    World* world_;  // the host itself, kept to spare a call on every world()
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;
    size_t slot_ = 0;  // index in the world's object list
    static constexpr size_t kNotRoot = static_cast<size_t>(-1);
    size_t rootSlot_ = kNotRoot;  // index in the world's list of objects without a parent
    // The template this object is the root of a copy of, if it is one: the world keeps
    // such a copy for the next one when it is removed.
    const Template* copyOf_ = nullptr;
};

}  // namespace hf
