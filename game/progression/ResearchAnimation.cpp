#include "game/progression/ResearchAnimation.h"

#include <string>

#include "engine/scene/Codecs.h"
#include "game/state/SharedState.h"

namespace hf {

void ResearchAnimationBase::Start() {
    controller = &gameObject();
}

// The flag is set when the research starts or stops (or the controller changes), not by its
// name every frame.
void ResearchAnimationBase::Update(float) {
    GameObject* o = controller.Get();
    if (!o) return;
    const bool on = SharedState::Research == 1;
    if (on == setTo_ && setOn_.Is(o)) return;
    o->anim.Set("Research", on);
    setOn_ = o;
    setTo_ = on;
}

template <class Self>
void ResearchAnimationClass<Self>::Describe(TypeBuilder<Self>& b) {
    b.Field(std::string(Self::kRow.controllerField), &ResearchAnimationBase::controller);
}

HF_FAMILY_DEFINE_TYPES(HF_RESEARCH_ANIMATED)

}  // namespace hf
