/*
 * Connects interface controls to the code they trigger. Bindings are "Class.Operation" texts:
 * Validate has them checked while a scene loads, and Call resolves them again through the type
 * table when a control fires. Button runs its bindings and then its listeners, while Slider stores
 * the new value before its bindings run. Exceptions derived from std::exception leave a handler as
 * a HandlerFailure.
 */
#include "engine/ui/Controls.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Codecs.h"
#include "engine/world/World.h"

namespace hf {
namespace {

// Runs `fn` as the handler `name`: what it throws leaves as a HandlerFailure that names it.
template <class Fn>
void AsHandler(const std::string& name, Fn&& fn) {
    try {
        // The HandlerFailure catch must come first, as that type is a std::exception too. When one
        // handler sets off another, the failure keeps the inner name and is not wrapped twice.
        fn();
    } catch (const HandlerFailure&) {
        throw;
    } catch (const std::exception& e) {
        throw HandlerFailure(name, e.what());
    }
}

}  // namespace

bool Bindings::Split(const std::string& binding, std::string& type, std::string& op) {
    // Cuts at the first dot: "A.B.C" gives "A" and "B.C". With nothing before or after the dot it
    // returns false and leaves both outputs alone.
    const size_t dot = binding.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == binding.size()) return false;
    type = binding.substr(0, dot);
    op = binding.substr(dot + 1);
    return true;
}

void Bindings::Check(const std::vector<std::string>& bindings, const LoadContext& ctx) {
    for (const std::string& b : bindings) {
        std::string type, op;
        if (!Split(b, type, op)) ctx.Fail("binding '" + b + "' is not Class.Operation");
        const TypeInfo* t = Types().Find(type);
        if (!t) ctx.Fail("binding '" + b + "' names no component type '" + type + "'");
        // Relies on ctx.Fail not returning, since `t` is used right after its null test.
        if (t->FindOp(op)) continue;
        if (t->FindNumberOp(op))
            ctx.Fail("binding '" + b + "': " + type + "." + op +
                     " takes numbers, which a binding cannot pass");
        ctx.Fail("binding '" + b + "': " + type + " has no operation '" + op + "'");
    }
}

// Bindings run in list order. One that cannot be resolved is skipped and the next still runs, but
// a handler that throws ends the list.
void Bindings::Call(World& world, const std::vector<std::string>& bindings) {
    for (const std::string& b : bindings) {
        std::string type, op;
        if (!Split(b, type, op)) continue;
        const TypeInfo* t = Types().Find(type);
        const OpInfo* o = t ? t->FindOp(op) : nullptr;
        if (!o) {
            world.log.Error("Binding names no operation: " + b);
            continue;
        }
        // A class-wide operation needs no instance, so it is called before the search for a live
        // one.
        if (o->classWide) {
            AsHandler(b, [o] { o->call(nullptr); });
            continue;
        }
        Component* target = world.FindFirst(*t);
        if (!target) {
            world.log.Error("Binding finds no live " + type + ": " + b);
            continue;
        }
        AsHandler(b, [o, target] { o->call(target); });
    }
}

void Button::Click() {
    if (!interactable || !IsActive()) return;
    // If a binding throws, the listeners are not raised for this click.
    Bindings::Call(world(), onClick);
    AsHandler("a listener of " + gameObject().Path(), [this] { listeners_.Raise(); });
}

void Button::Validate(const LoadContext& ctx) {
    Bindings::Check(onClick, ctx);
}

void Slider::SetValue(float v) {
    // Rounds before clamping, so a bound that is not whole can still be the result: 2.6 in 0 to
    // 2.5 becomes 3, then 2.5.
    if (wholeNumbers) v = std::round(v);
    // Sorting the bounds keeps clamp valid while minValue is above maxValue.
    v = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    if (v == value) return;
    // Stored before the call, so a handler reads the new value, and one that sets the same value
    // again stops at the test above.
    value = v;
    Bindings::Call(world(), onValueChanged);
}

void Slider::SetMaxValue(float v) {
    maxValue = v;
    // Pulls the value in without calling the bindings. While the maximum is below the minimum the
    // value is left alone.
    if (value > maxValue && maxValue >= minValue) value = maxValue;
}

void Slider::SetMinValue(float v) {
    minValue = v;
    // Does not look at the maximum: going from 0..10 to 20..30, minimum first, lifts 5 to 20, and
    // the new maximum then leaves it there.
    if (value < minValue) value = minValue;
}

void Slider::Validate(const LoadContext& ctx) {
    Bindings::Check(onValueChanged, ctx);
}

HF_DESCRIBE(Button, b) {
    HF_FIELD(b, onClick);
    HF_FIELD(b, interactable);
    HF_OP(b, Click);
}

HF_DESCRIBE(Slider, b) {
    HF_FIELD(b, value);
    HF_FIELD(b, minValue);
    HF_FIELD(b, maxValue);
    HF_FIELD(b, wholeNumbers);
    HF_FIELD(b, interactable);
    HF_FIELD(b, onValueChanged);
}

HF_DESCRIBE(Image, b) {
    HF_FIELD(b, picture);
    HF_FIELD(b, fillAmount);
    HF_FIELD(b, color);
}

HF_DESCRIBE(Text, b) {
    HF_FIELD(b, text);
    HF_FIELD(b, color);
    HF_FIELD(b, fontSize);
    HF_FIELD(b, align);
}

}  // namespace hf
