/*
 * Gives its object a fixed lifetime by scheduling the object's removal once, when the component
 * starts.
 */
#include "game/feedback/FloatingTextHandler.h"

#include "engine/scene/Codecs.h"
#include "engine/world/World.h"

namespace hf {

namespace {
constexpr float kLifetime = 0.5f;
}

const TypeInfo& FloatingTextHandler::StaticType() {
    static const TypeInfo t = TypeBuilder<FloatingTextHandler>("FloatingTextHandler").Build();
    return t;
}

void FloatingTextHandler::Start() {
    // Takes the whole object, so everything else on it goes too.
    world().Destroy(gameObject(), kLifetime);
}

void RegisterFloatingTextTypes(TypeRegistry& registry) {
    registry.Add(FloatingTextHandler::StaticType());
}

}  // namespace hf
