#pragma once
// The staff, computer, supply and tank objects work while a research runs: each carries one of
// these components, which keeps the "Research" flag of the object's animation controller set
// while one runs. They share one behaviour; the row names the field that holds the controller.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/scene/Schema.h"
#include "game/common/Family.h"

namespace hf {

struct ResearchAnimationRow {
    std::string_view name;
    std::string_view controllerField;
};

// clang-format off
#define HF_RESEARCH_ANIMATED(X) \
    X(Staff,    "anim")         \
    X(Staff2,   "anim")         \
    X(Staff3,   "anim")         \
    X(Staff4,   "anim")         \
    X(Staff5,   "anim")         \
    X(Staff6,   "anim")         \
    X(Computer, "animator")     \
    X(Supply,   "animator")     \
    X(Tank,     "animator")
// clang-format on

class ResearchAnimationBase : public Component {
public:
    // The object whose animation flags are set: its own, found when its scene starts.
    Handle<GameObject> controller;

    void Start() override;
    void Update(float dt) override;

private:
    Handle<GameObject> setOn_;  // the controller whose flag was last set, and to what
    bool setTo_ = false;
};

template <class Self>
class ResearchAnimationClass : public ResearchAnimationBase {
protected:
    static void Describe(TypeBuilder<Self>& b);
};

#define HF_RESEARCH_ANIMATED_CLASS(Name, ...) \
    HF_FAMILY_CLASS(ResearchAnimationClass, ResearchAnimationRow, Name, __VA_ARGS__)
HF_RESEARCH_ANIMATED(HF_RESEARCH_ANIMATED_CLASS)
#undef HF_RESEARCH_ANIMATED_CLASS

using ResearchAnimationFamily = HF_FAMILY_OF(HF_RESEARCH_ANIMATED);

}  // namespace hf
