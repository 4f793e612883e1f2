#pragma once
// The six tap targets, one per pest kind. They share one behaviour and differ in their row and
// in their own money event; each is a class of its own in the schema, declared from the list in
// PestTables.h. A tap target rides on its pest: a touch or a click on a collider that bears its
// kind's tag pays the reward, shows the amount where the pest stood and removes the pest.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Schema.h"
#include "game/common/Family.h"
#include "game/pests/PestTables.h"

namespace hf {

class Collider2D;

class TapTargetBase : public Component {
public:
    TemplateRef floatingPoints;  // named per kind in the schema: floatingPointsSnail …

    // Every frame: the touch check, then the click check.
    void Update(float dt) override;
    void CheckForTouch();
    void CheckForClick();
    // The animals that leave on contact go, unpaid, when they meet an object tagged "Contact".
    void OnTriggerEnter(const Contact& contact) override;
    void Validate(const LoadContext& ctx) override;
    // A tap that lands, as a touch on the pest does: pays, shows the amount, removes the pest.
    // Once per pest; false when it is already leaving.
    bool Tap();

    virtual const TapTargetKind& Kind() const = 0;
    virtual Event& MoneyEvent() const = 0;

protected:
    template <class T>
    static void DescribeTapTarget(TypeBuilder<T>& b) {
        b.Field(std::string(T::kRow.floatingPoints), &TapTargetBase::floatingPoints);
        HF_OP(b, CheckForTouch);
        HF_OP(b, CheckForClick);
    }

private:
    // The collider in front at a point of the screen, through the main camera.
    const Collider2D* ColliderAt(Vec2 screen) const;
    bool Bears(const Collider2D* hit) const;
    // One pest pays once: its removal is pending from the first paying hit on.
    bool Leaving() const { return gameObject().DestroyPending(); }
    void PayAndLeave();
    void Leave();
};

template <class Self>
class TapTargetClass : public TapTargetBase {
public:
    // Raised once per paying hit of this class, after the money is in.
    static inline Event moneyEvent;

    const TapTargetKind& Kind() const override { return Self::kRow; }
    Event& MoneyEvent() const override { return moneyEvent; }

protected:
    static void Describe(TypeBuilder<Self>& b);
};

// Each class also names its event as the game does: TouchRabbit::GetMoneybyTouchRabbit.
// NOLINTBEGIN(bugprone-macro-parentheses): MoneyEventName is the name a member is declared as
#define HF_TAP_TARGET_CLASS(Name, Tag, Reward, FloatingPoints, MoneyEventName, OnContact)                    \
    class Name final : public TapTargetClass<Name> {                                                         \
    public:                                                                                                  \
        static constexpr TapTargetKind kRow{#Name, Tag, Reward, FloatingPoints, #MoneyEventName, OnContact}; \
        HF_FAMILY_MEMBER_TYPE()                                                                              \
        static inline Event& MoneyEventName = moneyEvent;                                                    \
    };
// NOLINTEND(bugprone-macro-parentheses)
HF_TAP_TARGETS(HF_TAP_TARGET_CLASS)
#undef HF_TAP_TARGET_CLASS

// Touch … TouchChameleons, in the order of the list.
using TapTargetFamily = HF_FAMILY_OF(HF_TAP_TARGETS);

// Taps every pest that has arrived (started) and is not leaving, as a player who taps each
// one as it comes; the number tapped. Open panels and cards do not stand in the way: the tap
// goes to the pest itself. Cheap while no pest is out (the spawner is open).
int TapEveryPest(World& world);

}  // namespace hf
