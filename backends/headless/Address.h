#pragma once
// Console addresses. An address names a component, then fields, list elements and
// properties of the objects they refer to, separated by dots:
//   GameController.Money            a class-wide field (no instance needed)
//   Bee13#0._speed                  a field of the first live Bee13
//   GameController.Newbee[3].active a property of the object a list element refers to
//   BeeGenerator.x                  a property of the object that carries the instance
//   BeeGenerator.endPoint.x         one axis of a position field
#include <cstddef>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Value.h"

namespace hf {

class Component;
class GameObject;
class TypeInfo;
class World;

// A mistake in a script: an unknown command, an address that does not resolve, bad arguments.
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// `Class` or `Class#i`.
struct ClassRef {
    const TypeInfo* type = nullptr;
    std::string name;
    std::optional<size_t> index;
};
ClassRef ParseClassRef(std::string_view text);

// The object, or one of its parents, is to be removed at the end of the frame.
bool IsBeingRemoved(const GameObject& object);
// Live components of exactly this type in creation order; those whose object is about to be
// removed are left out.
std::vector<Component*> LiveInstances(const World& world, const TypeInfo& type);
// The i-th live instance of `Class#i`, or the one live instance of `Class`.
Component& Instance(const World& world, const ClassRef& ref);

// Where an address leads: a value to read and, mostly, to write.
struct Place {
    std::string kind;  // "int", "float", "bool", "string", ... for messages
    std::function<Value()> read;
    // Empty for read-only places; returns false when the value does not fit.
    std::function<bool(const Value&)> write;
    // Takes text: an unquoted token is written and compared as the text it is.
    bool textual = false;
};

Place Resolve(World& world, std::string_view address);

}  // namespace hf
