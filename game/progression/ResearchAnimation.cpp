#include "game/progression/ResearchAnimation.h"

#include <string>

#include "engine/scene/Codecs.h"
#include "game/state/SharedState.h"

namespace hf {

void ResearchAnimationBase::Start() {
    controller = &gameObject();
}

void ResearchAnimationBase::Update(float) {
    if (GameObject* o = controller.Get()) o->anim.Set("Research", SharedState::Research == 1);
}

template <class Self>
void ResearchAnimationClass<Self>::Describe(TypeBuilder<Self>& b) {
    b.Field(std::string(Self::kRow.controllerField), &ResearchAnimationBase::controller);
}

HF_FAMILY_DEFINE_TYPES(HF_RESEARCH_ANIMATED)

}  // namespace hf
