#pragma once
// The interface registry of the ads: the reward panel, shown when a video ends, whose collect
// button pays the reward once.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/scene/Schema.h"

namespace hf {

class UIManager final : public Component {
    HF_COMPONENT(UIManager)
public:
    static inline Handle<UIManager> instance;  // reads as empty once its scene is gone
    Handle<GameObject> RewardPanel;

    void Awake() override;
    // The reward may be collected only while the panel is shown; hiding it uses the reward up.
    static bool RewardOffered();
    static void UseReward();
};

}  // namespace hf
