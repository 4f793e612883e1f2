#pragma once
// The reward panel's collect button: the floating amount, the money event, then the reward.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/scene/Schema.h"

namespace hf {

class ReceiveMoney final : public Component {
    HF_COMPONENT(ReceiveMoney)
public:
    static inline Event GetMoneyADS;
    TemplateRef floatingPointsADS;

    void ReceiveReward();
    void Validate(const LoadContext& ctx) override;
};

}  // namespace hf
