#include "game/floor/HoneyComb.h"

#include "engine/core/Int32.h"
#include "engine/scene/Codecs.h"
#include "engine/world/World.h"
#include "game/state/SharedState.h"

namespace hf {

namespace {
constexpr float kContactDrainPeriod = 5;
constexpr float kContact2DrainPeriod = 2;
}  // namespace

HF_DESCRIBE(HoneyComb, b) {
    HF_FIELD(b, animator);
    HF_FIELD(b, pestMarker);
    HF_OP(b, DelHoney);
}

void HoneyComb::Start() {
    animator = &gameObject();
}

void HoneyComb::OnTriggerEnter(const Contact& contact) {
    float period = 0;
    if (contact.tag == "Contact")
        period = kContactDrainPeriod;
    else if (contact.tag == "Contact2")
        period = kContact2DrainPeriod;
    else
        return;
    world().log.Info(contact.tag);
    // Every pest that comes in drains on a timer of its own, the first drain at once.
    InvokeRepeating("DelHoney", 0, period);
    SetContact(true);
}

void HoneyComb::OnTriggerExit(const Contact& contact) {
    if (contact.tag != "Contact" && contact.tag != "Contact2") return;
    CancelInvoke();
    SetContact(false);
}

// No lower bound here: the frame tick raises a negative tank back to empty.
void HoneyComb::DelHoney() {
    AddWrapped(SharedState::Honey, -int64_t{SharedState::Level});
}

void HoneyComb::SetContact(bool on) {
    GameObject& target = animator ? *animator : gameObject();
    target.anim.Set("Contact", on);
    if (GameObject* marker = pestMarker.Get()) marker->SetActive(on);
}

}  // namespace hf
