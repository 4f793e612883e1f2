#include "engine/core/Component.h"

#include <string>

#include "engine/scene/Schema.h"
#include "engine/world/World.h"

namespace hf {
namespace {

const OpInfo* Resolve(const Component& c, std::string_view operation) {
    const OpInfo* op = c.Type().FindOp(operation);
    if (!op)
        c.world().log.Error("Timer names no operation of " + c.Type().name + ": " + std::string(operation));
    return op;
}

}  // namespace

void Component::Invoke(std::string_view operation, float delay) {
    const OpInfo* op = Resolve(*this, operation);
    if (!op) return;
    world().timers.Arm(this, world().clock.Time() + delay, -1, [this, op] { op->call(this); });
}

void Component::InvokeRepeating(std::string_view operation, float delay, float period) {
    const OpInfo* op = Resolve(*this, operation);
    if (!op) return;
    world().timers.Arm(this, world().clock.Time() + delay, period, [this, op] { op->call(this); });
}

void Component::CancelInvoke() {
    world().timers.CancelAll(this);
}

bool Component::IsInvoking() const {
    return world().timers.Any(this);
}

void Component::StartRoutine(Routine routine) {
    world().routines.Start(this, std::move(routine));
}

void Component::StopAllRoutines() {
    world().routines.StopAll(this);
}

}  // namespace hf
