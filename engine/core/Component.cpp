/*
 * Hands a component's timers and routines to the host of its object, with the component itself as
 * the key by which they are later cancelled, queried or stopped. A one-time Invoke passes a period
 * of -1. Everything here goes through object_, which is null until GameObject::Add sets it, so a
 * component's constructor must not call these.
 */
#include "engine/core/Component.h"

#include "engine/core/ObjectHost.h"
#include "engine/core/Routine.h"
#include "engine/core/Timers.h"

namespace hf {

void Component::Invoke(std::string_view operation, float delay) {
    object_->host_->InvokeByName(*this, operation, delay, -1);
}

void Component::Update(float) {}

void Component::Invoke(const OpInfo& op, float delay) {
    object_->host_->InvokeOp(*this, op, delay, -1);
}

void Component::InvokeRepeating(std::string_view operation, float delay, float period) {
    object_->host_->InvokeByName(*this, operation, delay, period);
}

void Component::CancelInvoke() {
    object_->host_->HostTimers().CancelAll(this);
}

bool Component::IsInvoking() const {
    return object_->host_->HostTimers().Any(this);
}

void Component::StartRoutine(Routine routine) {
    object_->host_->HostRoutines().Start(this, std::move(routine));
}

void Component::StopAllRoutines() {
    object_->host_->HostRoutines().StopAll(this);
}

}  // namespace hf
