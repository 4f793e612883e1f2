#pragma once
// What objects and components need of the world that holds them. The world implements it, so
// the core stands below the world and the scene schema and includes neither.
#include <string_view>

namespace hf {

class Component;
class GameObject;
struct OpInfo;
class Routines;
class Timers;
class World;

class ObjectHost {
public:
    // An object was shown or hidden in the hierarchy: its components hear of it.
    virtual void OnActiveChanged(GameObject& object, bool nowActive) = 0;
    // An object moved to another parent (or to none); its parent is already the new one.
    virtual void OnParentChanged(GameObject& object) = 0;
    // A component joined an object of this world.
    virtual void OnComponentAdded(Component& c) = 0;
    // Arms a timer that runs the component's operation of that name after `delay` seconds,
    // then every `period` seconds (a negative period: once). A name the component's type does
    // not have is logged and arms nothing.
    virtual void InvokeByName(Component& c, std::string_view operation, float delay, float period) = 0;
    // The same with the operation found already (one of the component's type's).
    virtual void InvokeOp(Component& c, const OpInfo& op, float delay, float period) = 0;
    virtual Timers& HostTimers() = 0;
    virtual Routines& HostRoutines() = 0;
    // The world that this host is, for the game's components.
    virtual World& HostWorld() = 0;

protected:
    ~ObjectHost() = default;
};

}  // namespace hf
