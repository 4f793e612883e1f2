/*
 * Hands the registry to one registration function per subsystem, so the component types themselves
 * stay out of this file.
 */
#include "game/GameTypes.h"

#include "engine/scene/Schema.h"

namespace hf {

// Declared here, not in a header: a new subsystem needs a line in this list and a call below, and
// a signature that differs from its definition fails at link time.
void RegisterFactoryTypes(TypeRegistry&);
void RegisterStateTypes(TypeRegistry&);
void RegisterAdsTypes(TypeRegistry&);
void RegisterPanelsTypes(TypeRegistry&);
void RegisterProgressionTypes(TypeRegistry&);
void RegisterFloorTypes(TypeRegistry&);
void RegisterPestsTypes(TypeRegistry&);
void RegisterFeedbackTypes(TypeRegistry&);
void RegisterFrontendTypes(TypeRegistry&);
void RegisterSceneryTypes(TypeRegistry&);

void RegisterGameTypes(TypeRegistry& registry) {
    RegisterFactoryTypes(registry);
    RegisterStateTypes(registry);
    RegisterPanelsTypes(registry);
    RegisterProgressionTypes(registry);
    RegisterFloorTypes(registry);
    RegisterPestsTypes(registry);
    RegisterFeedbackTypes(registry);
    RegisterFrontendTypes(registry);
    RegisterAdsTypes(registry);
    RegisterSceneryTypes(registry);
}

}  // namespace hf
