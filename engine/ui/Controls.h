#pragma once
// Interface controls: state only; a backend draws them and feeds them clicks and drags.
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Schema.h"

namespace hf {

// What a handler a control called (a binding, a listener) threw, named: the frame that ran the
// control catches it, logs it, saves and goes on, so one broken handler never ends the game.
class HandlerFailure : public std::runtime_error {
public:
    HandlerFailure(const std::string& handler, const std::string& what)
        : std::runtime_error("handler '" + handler + "' failed: " + what) {}
};

// Calls "Class.Operation" bindings written in a scene: a class-wide operation, or one of the
// live instance of Class. Checked when the scene loads, resolved when called. An exception
// from an operation arrives as a HandlerFailure naming the binding.
class Bindings {
public:
    static void Check(const std::vector<std::string>& bindings, const LoadContext& ctx);
    static void Call(World& world, const std::vector<std::string>& bindings);
    // "Class.Operation" split; false if it has no dot.
    static bool Split(const std::string& binding, std::string& type, std::string& op);
};

class Button : public Component {
    HF_COMPONENT(Button)
public:
    std::vector<std::string> onClick;  // bound in the scene: "GameController.OpenResearch"
    bool interactable = true;
    // Run-time listeners, after the scene-bound ones.
    void AddListener(Tracked* owner, const void* key, std::function<void()> fn) {
        listeners_.Add(owner, key, std::move(fn));
    }
    void RemoveListener(Tracked* owner, const void* key) { listeners_.Remove(owner, key); }
    void RemoveAllListeners() { listeners_.Clear(); }
    void Click();

    // Drawing state, set by the backend.
    bool hovered = false;
    bool pressed = false;

    void Validate(const LoadContext& ctx) override;

private:
    Event listeners_;
};

class Slider : public Component {
    HF_COMPONENT(Slider)
public:
    float value = 0;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    bool interactable = true;
    std::vector<std::string> onValueChanged;  // bound in the scene, called after a change

    // Clamps to the range and calls the bindings when the value changed.
    void SetValue(float v);
    void SetMaxValue(float v);
    void SetMinValue(float v);
    float Normalized() const { return maxValue > minValue ? (value - minValue) / (maxValue - minValue) : 0; }

    void Validate(const LoadContext& ctx) override;
};

class Image : public Component {
    HF_COMPONENT(Image)
public:
    std::string picture;   // art file; empty draws a plain rectangle in `color`
    float fillAmount = 1;  // 0..1, filled from the left
    Color color;
};

class Text : public Component {
    HF_COMPONENT(Text)
public:
    std::string text;
    Color color{255, 255, 255, 255};
    float fontSize = 32;           // logical pixels at scale 1
    std::string align = "center";  // left, center or right
};

}  // namespace hf
