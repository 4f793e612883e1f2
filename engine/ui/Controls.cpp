#include "engine/ui/Controls.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/Codecs.h"
#include "engine/world/World.h"

namespace hf {

bool Bindings::Split(const std::string& binding, std::string& type, std::string& op) {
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
        if (t->FindOp(op)) continue;
        if (t->FindNumberOp(op))
            ctx.Fail("binding '" + b + "': " + type + "." + op +
                     " takes numbers, which a binding cannot pass");
        ctx.Fail("binding '" + b + "': " + type + " has no operation '" + op + "'");
    }
}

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
        if (o->classWide) {
            o->call(nullptr);
            continue;
        }
        Component* target = world.FindFirst(*t);
        if (!target) {
            world.log.Error("Binding finds no live " + type + ": " + b);
            continue;
        }
        o->call(target);
    }
}

void Button::Click() {
    if (!interactable || !IsActive()) return;
    Bindings::Call(world(), onClick);
    listeners_.Raise();
}

void Button::Validate(const LoadContext& ctx) {
    Bindings::Check(onClick, ctx);
}

void Slider::SetValue(float v) {
    if (wholeNumbers) v = std::round(v);
    v = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    if (v == value) return;
    value = v;
    Bindings::Call(world(), onValueChanged);
}

void Slider::SetMaxValue(float v) {
    maxValue = v;
    if (value > maxValue && maxValue >= minValue) value = maxValue;
}

void Slider::SetMinValue(float v) {
    minValue = v;
    if (value < minValue) value = minValue;
}

void Slider::Validate(const LoadContext& ctx) {
    Bindings::Check(onValueChanged, ctx);
}

const TypeInfo& Button::StaticType() {
    static const TypeInfo t = TypeBuilder<Button>("Button")
                                  .Field("onClick", &Button::onClick)
                                  .Field("interactable", &Button::interactable)
                                  .Op("Click", &Button::Click)
                                  .Build();
    return t;
}

const TypeInfo& Slider::StaticType() {
    static const TypeInfo t = TypeBuilder<Slider>("Slider")
                                  .Field("value", &Slider::value)
                                  .Field("minValue", &Slider::minValue)
                                  .Field("maxValue", &Slider::maxValue)
                                  .Field("wholeNumbers", &Slider::wholeNumbers)
                                  .Field("interactable", &Slider::interactable)
                                  .Field("onValueChanged", &Slider::onValueChanged)
                                  .Build();
    return t;
}

const TypeInfo& Image::StaticType() {
    static const TypeInfo t = TypeBuilder<Image>("Image")
                                  .Field("picture", &Image::picture)
                                  .Field("fillAmount", &Image::fillAmount)
                                  .Field("color", &Image::color)
                                  .Build();
    return t;
}

const TypeInfo& Text::StaticType() {
    static const TypeInfo t = TypeBuilder<Text>("Text")
                                  .Field("text", &Text::text)
                                  .Field("color", &Text::color)
                                  .Field("fontSize", &Text::fontSize)
                                  .Field("align", &Text::align)
                                  .Build();
    return t;
}

}  // namespace hf
