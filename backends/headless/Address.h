#pragma once
// Console addresses. An address names a component, then fields, list elements and
// properties of the objects they refer to, separated by dots:
//   GameController.Money            a class-wide field (no instance needed)
//   Bee13#0._speed                  a field of the first live Bee13
//   GameController.Newbee[3].active a property of the object a list element refers to
//   BeeGenerator.x                  a property of the object that carries the instance
//   BeeGenerator.endPoint.x         one axis of a position field
//   GameController.@anim.Open       '@' before a property always means the object's property,
//                                   even where a field of the same name would hide it
//   App.interfaceScale              what the game asked of the application (read only)
// The properties of an object (ObjectProperties.h): active activeSelf x y z scaleX scaleY flipX
// tag anim.NAME tint, and of what it carries: text color (Text or Image) picture (Image, else the
// object's own) value minValue maxValue (Slider) fillAmount (Image) volume isPlaying (AudioSource).
// A name is first a field of the component, then a property of its object.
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

// `Class.Member` or `Class#i.Member` (operations, events). A text without the dot is an error
// "COMMAND needs FORM, not 'TEXT'".
struct MemberRef {
    ClassRef cls;
    std::string member;
};
MemberRef ParseMemberRef(std::string_view text, std::string_view command, std::string_view form);

// The object, or one of its parents, is to be removed at the end of the frame.
bool IsBeingRemoved(const GameObject& object);
// Live components of exactly this type in creation order; those whose object is about to be
// removed are left out.
std::vector<Component*> LiveInstances(const World& world, const TypeInfo& type);
// How many there are, without listing them.
size_t CountLive(const World& world, const TypeInfo& type);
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
    // The object a reference (or a component named alone) leads to; null for other places.
    GameObject* object = nullptr;
};

Place Resolve(World& world, std::string_view address);

}  // namespace hf
