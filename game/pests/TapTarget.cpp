#include "game/pests/TapTarget.h"

#include <string>

#include "engine/core/Int32.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Codecs.h"
#include "engine/ui/Pointer.h"
#include "engine/world/World.h"
#include "game/pests/MonsterSpawnerControl.h"
#include "game/state/SharedState.h"

namespace hf {

namespace {
constexpr std::string_view kHitLine = "---> Hit: ";
constexpr std::string_view kExitTag = "Contact";
}  // namespace

bool TapTargetBase::Tap() {
    if (Leaving()) return false;
    PayAndLeave();
    world().log.Info(kHitLine);
    MoneyEvent().Raise();
    return true;
}

int TapEveryPest(World& world) {
    if (MonsterSpawnerControl::spawnAllowed) return 0;  // no pest out
    int tapped = 0;
    for (size_t k = 0; k < TapTargetFamily::kSize; ++k)
        for (Component* c : world.FindAll(TapTargetFamily::TypeAt(k)))
            if (c->Started() && static_cast<TapTargetBase*>(c)->Tap()) ++tapped;
    return tapped;
}

void TapTargetBase::Update(float) {
    CheckForTouch();
    CheckForClick();
}

// Only the first finger counts, and only in the frame it came down.
void TapTargetBase::CheckForTouch() {
    const Input& input = world().input;
    if (input.touchCount < 1 || input.touch.phase != TouchPhase::Began) return;
    if (Bears(ColliderAt(input.touch.position))) Tap();
}

void TapTargetBase::CheckForClick() {
    const Input& input = world().input;
    if (!input.GetMouseButtonDown(0)) return;
    const Collider2D* hit = ColliderAt(input.mousePosition);
    if (!hit) return;
    // Logged before the tag test, so a click on any collider leaves its name, even one that pays
    // nothing.
    world().log.Info(hit->gameObject().name);
    // When a touch has paid earlier in the same frame, the pending removal stops this click from
    // paying again.
    if (!Bears(hit) || Leaving()) return;
    world().log.Info(kHitLine);
    PayAndLeave();
    MoneyEvent().Raise();
}

void TapTargetBase::OnTriggerEnter(const Contact& contact) {
    if (Kind().contact != OnContact::Leaves || contact.tag != kExitTag || Leaving()) return;
    world().log.Info(kExitTag);
    Leave();
}

// A point over the interface (a button, a panel, a card that is open) belongs to it alone: a
// tap on an open panel never also pays the pest beneath it.
const Collider2D* TapTargetBase::ColliderAt(Vec2 screen) const {
    if (ObjectAt(world(), screen)) return nullptr;
    const Vec3 point = world().camera.ScreenToWorld(screen);
    return world().physics.OverlapPoint({point.x, point.y});
}

// Any collider with the kind's tag will do, not only this pest's own.
bool TapTargetBase::Bears(const Collider2D* hit) const {
    return hit && hit->gameObject().tag == Kind().tag;
}

void TapTargetBase::PayAndLeave() {
    if (floatingPoints) world().Instantiate(floatingPoints, gameObject().WorldPosition());
    AddWrapped(SharedState::Money, Kind().reward);
    AddWrapped(SharedState::EaringMoney, Kind().reward);
    Leave();
}

void TapTargetBase::Leave() {
    world().Destroy(gameObject());
    // Paid and unpaid exits both pass through here, so neither leaves the spawn flag unset.
    MonsterSpawnerControl::spawnAllowed = true;
}

void TapTargetBase::Validate(const LoadContext& ctx) {
    if (!floatingPoints) ctx.Fail(std::string(Kind().floatingPoints) + " must name a template");
}

template <class Self>
void TapTargetClass<Self>::Describe(TypeBuilder<Self>& b) {
    b.StaticEvent(std::string(Self::kRow.moneyEvent), &moneyEvent);
    DescribeTapTarget(b);
}

HF_FAMILY_DEFINE_TYPES(HF_TAP_TARGETS)

}  // namespace hf
