#include "game/feedback/FloatingTextHandler.h"

#include "engine/scene/Codecs.h"
#include "engine/world/World.h"

namespace hf {

namespace {
constexpr float kLifetime = 0.5f;
}

HF_DESCRIBE(FloatingTextHandler, b) {}

void FloatingTextHandler::Start() {
    world().Destroy(gameObject(), kLifetime);
}

void RegisterFloatingTextTypes(TypeRegistry& registry) {
    registry.Add(FloatingTextHandler::StaticType());
}

}  // namespace hf
