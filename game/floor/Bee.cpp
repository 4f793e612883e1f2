/*
 * Credits a delivered bee's load to both Honey and HoneyTotol, then leaves the marker where it
 * arrived; a Bee3 adds 4 to each.
 */
#include "game/floor/Bee.h"

#include <string>

#include "engine/core/Int32.h"
#include "engine/scene/Codecs.h"
#include "engine/world/World.h"
#include "game/state/SharedState.h"

namespace hf {

void BeeBase::Arrive(Vec3 where) {
    AddWrapped(SharedState::Honey, Kind().load);
    AddWrapped(SharedState::HoneyTotol, Kind().load);
    if (floatingPoints) world().Instantiate(floatingPoints, where);
}

void BeeBase::Validate(const LoadContext& ctx) {
    if (!floatingPoints) ctx.Fail(std::string(Kind().floatingPoints) + " must name a template");
}

template <class Self>
void BeeClass<Self>::Describe(TypeBuilder<Self>& b) {
    DescribeDrift(b);
    // Every kind binds the same member under its row's name, so data for Bee2 must spell it
    // floatingPointsbee2.
    b.Field(std::string(Self::kRow.floatingPoints), &BeeBase::floatingPoints);
}

HF_FAMILY_DEFINE_TYPES(HF_BEE_KINDS)

}  // namespace hf
