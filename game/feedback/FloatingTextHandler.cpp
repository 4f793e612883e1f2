#include "game/feedback/FloatingTextHandler.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Codecs.h"
#include "engine/world/World.h"

namespace hf {

namespace {
constexpr float kLifetime = 0.5f;
// At most this many lifts: a marker that finds its whole column taken stays where it is
// rather than climbing off the screen.
constexpr int kMostLifts = 5;
}  // namespace

HF_DESCRIBE(FloatingTextHandler, b) {}

void FloatingTextHandler::Start() {
    world().Destroy(gameObject(), kLifetime);
    GameObject& self = gameObject();
    for (int lift = 0; lift < kMostLifts; ++lift) {
        const Vec3 at = self.WorldPosition();
        const bool covered = std::any_of(shown_.begin(), shown_.end(),
                                         [&](const FloatingTextHandler* o) { return Overlaps(at, *o); });
        if (!covered) break;
        self.SetWorldPosition({at.x, at.y + self.size.y, at.z});
    }
    shown_.push_back(this);
}

void FloatingTextHandler::OnDestroy() {
    std::erase(shown_, this);
}

// Two markers overlap when their pictures do: centres closer than their sizes. Markers that
// only touch (one lifted by exactly its height) do not, whatever the rounding of the lift.
bool FloatingTextHandler::Overlaps(Vec3 pa, const FloatingTextHandler& other) const {
    constexpr float kTouching = 1e-3f;
    const GameObject& a = gameObject();
    const GameObject& b = other.gameObject();
    const Vec3 pb = b.WorldPosition();
    return std::abs(pa.x - pb.x) < (a.size.x + b.size.x) / 2 - kTouching &&
           std::abs(pa.y - pb.y) < (a.size.y + b.size.y) / 2 - kTouching;
}

void RegisterFloatingTextTypes(TypeRegistry& registry) {
    registry.Add(FloatingTextHandler::StaticType());
}

}  // namespace hf
