/*
 * Registers the component types of feedback through one function per source; the declarations are
 * repeated here, so they must match the definitions' signatures.
 */
#include "engine/scene/Schema.h"

namespace hf {

void RegisterSoundTypes(TypeRegistry& registry);
void RegisterFloatingTextTypes(TypeRegistry& registry);
void RegisterScoreFeedbackTypes(TypeRegistry& registry);
void RegisterIncomeMeter(TypeRegistry& registry);

// The component types of the feedback subsystem.
void RegisterFeedbackTypes(TypeRegistry& registry) {
    RegisterSoundTypes(registry);
    RegisterFloatingTextTypes(registry);
    RegisterScoreFeedbackTypes(registry);
    RegisterIncomeMeter(registry);
}

}  // namespace hf
