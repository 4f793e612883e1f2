#include "game/ads/UIManager.h"

#include "engine/scene/Codecs.h"

namespace hf {

const TypeInfo& UIManager::StaticType() {
    static const TypeInfo t = [] {
        TypeBuilder<UIManager> b("UIManager");
        b.Static("instance", &UIManager::instance);
        b.Field("RewardPanel", &UIManager::RewardPanel);
        return b.Build();
    }();
    return t;
}

// A second registry while the first lives switches itself off and leaves its object in place.
void UIManager::Awake() {
    if (instance && !instance.Is(this)) {
        enabled = false;
        return;
    }
    instance = this;
}

bool UIManager::RewardOffered() {
    const UIManager* m = instance.Get();
    return m && m->RewardPanel && m->RewardPanel->ActiveSelf();
}

void UIManager::UseReward() {
    if (UIManager* m = instance.Get(); m && m->RewardPanel) m->RewardPanel->SetActive(false);
}

}  // namespace hf
