#include "game/ads/UIManager.h"

#include "engine/scene/Codecs.h"

namespace hf {

HF_DESCRIBE(UIManager, b) {
    HF_STATIC(b, instance);
    HF_FIELD(b, RewardPanel);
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
