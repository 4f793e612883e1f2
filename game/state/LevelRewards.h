#pragma once
// The reward components of the milestones 10 to 90: each announces its reward the first time
// its object is shown (the reward panel it sits on) by raising its class's money event and
// leaving a floating-points marker. Nine classes, one behaviour, declared from the list below.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/scene/Schema.h"
#include "game/common/Family.h"

namespace hf {

struct LevelRewardRow {
    std::string_view name;            // class name, "Level10" ... "Level90"
    std::string_view floatingPoints;  // the class's floating-points template field
};

// clang-format off
#define HF_LEVEL_REWARDS(X)                      \
    X(Level10, "floatingPointsLevel10")          \
    X(Level20, "floatingPointsLevel20")          \
    X(Level30, "floatingPointsLevel30")          \
    X(Level40, "floatingPointsLevel40")          \
    X(Level50, "floatingPointsLevel50")          \
    X(Level60, "floatingPointsLevel60")          \
    X(Level70, "floatingPointsLevel70")          \
    X(Level80, "floatingPointsLevel80")          \
    X(Level90, "floatingPointsLevel90")
// clang-format on

class LevelRewardBase : public Component {
public:
    TemplateRef floatingPoints;  // named per class in the schema: floatingPointsLevel10 ...

    void Start() override;
    void Validate(const LoadContext& ctx) override;

    virtual const LevelRewardRow& Row() const = 0;
    virtual Event& MoneyEvent() const = 0;
};

template <class Self>
class LevelRewardClass : public LevelRewardBase {
public:
    // Raised when a component of this class starts; the money itself is added by the milestone.
    static inline Event GetMoneybyTouchLevel;

    const LevelRewardRow& Row() const override { return Self::kRow; }
    Event& MoneyEvent() const override { return GetMoneybyTouchLevel; }

protected:
    static void Describe(TypeBuilder<Self>& b);
};

#define HF_LEVEL_REWARD_CLASS(Name, ...) HF_FAMILY_CLASS(LevelRewardClass, LevelRewardRow, Name, __VA_ARGS__)
HF_LEVEL_REWARDS(HF_LEVEL_REWARD_CLASS)
#undef HF_LEVEL_REWARD_CLASS

// Level10 ... Level90; member i announces the milestone of level 10 × (i + 1).
using LevelRewardFamily = HF_FAMILY_OF(HF_LEVEL_REWARDS);

}  // namespace hf
