#pragma once
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Pool.h"

namespace hf {

class TypeInfo;
class Routine;
struct OpInfo;
struct LoadContext;

// What a trigger contact tells the component: the other object and its tag. `other` is
// empty when the other object is being destroyed; the tag is always there.
struct Contact {
    Handle<GameObject> other;
    std::string_view tag;
};

// Base of every component. The engine calls the life-cycle hooks in the frame order written
// in engine/world/World.h.
class Component : public Tracked {
public:
    ~Component() override = default;
    // Components are kept together in memory (see engine/core/Pool.h).
    static void* operator new(std::size_t size) { return PoolAllocate(size); }
    static void operator delete(void* p, std::size_t size) noexcept { PoolFree(p, size); }
    virtual const TypeInfo& Type() const = 0;

    GameObject& gameObject() const { return *object_; }
    World& world() const { return object_->world(); }

    bool enabled = true;
    // Switched on and its object shown. The object's state is mirrored here, so the frame's
    // update pass need not visit every object.
    bool IsActive() const { return enabled && objectActive_; }
    bool Started() const { return started_; }

    // Life cycle.
    virtual void Awake() {}     // created (or first shown, if created hidden)
    virtual void OnEnable() {}  // shown
    virtual void Start() {}     // once, before its first frame
    // Every frame, with the frame time. Out of line, so that the frame's calls of it are not
    // guessed to be this empty one (only types that override it are stepped).
    virtual void Update(float);
    virtual void OnDisable() {}  // hidden
    virtual void OnDestroy() {}  // about to be removed
    virtual void OnTriggerEnter(const Contact&) {}
    virtual void OnTriggerExit(const Contact&) {}
    // The application is quitting, or going to the background (`paused`), or losing focus.
    virtual void OnApplicationQuit() {}
    virtual void OnApplicationPause(bool) {}
    // After a file has filled the fields: complain through ctx.Fail about what cannot work.
    virtual void Validate(const LoadContext&) {}

    // Timers by name: the name resolves through this component's schema when armed.
    void Invoke(std::string_view operation, float delay);
    void InvokeRepeating(std::string_view operation, float delay, float period);
    // As Invoke, with the operation looked up once by its caller (one of this type's).
    void Invoke(const OpInfo& op, float delay);
    void CancelInvoke();
    bool IsInvoking() const;

    // Routines that run across frames; they end with the component or when its object hides.
    void StartRoutine(Routine routine);
    void StopAllRoutines();

private:
    friend class GameObject;
    friend class World;
    GameObject* object_ = nullptr;
    const TypeInfo* type_ = nullptr;  // Type(), kept when the component joins its object
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;
    bool queuedForStart_ = false;
    bool objectActive_ = false;  // the object's ActiveInHierarchy(), kept by the world
    size_t slot_ = 0;            // index in the world's component list
    size_t stepSlot_ = kNoSlot;  // index in the world's list of per-frame steps, if it has one
    size_t typeSlot_ = 0;        // index in the world's list of its type's components
    static constexpr size_t kNoSlot = static_cast<size_t>(-1);
};

}  // namespace hf
