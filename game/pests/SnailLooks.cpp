/*
 * Trigger contacts set which way the picture faces, while the eater copies the shared research
 * state into an animation flag each frame.
 */
#include "game/pests/SnailLooks.h"

#include "engine/core/Log.h"
#include "engine/scene/Codecs.h"
#include "engine/world/World.h"
#include "game/state/SharedState.h"

namespace hf {

HF_DESCRIBE(SnailFlip, b) {
    HF_FIELD(b, mySpriteRander);
}

void SnailFlip::OnTriggerEnter(const Contact& contact) {
    GameObject& sprite = mySpriteRander ? *mySpriteRander : gameObject();
    // Each tag sets a fixed side instead of toggling, so meeting the same marker twice changes
    // nothing.
    if (contact.tag == "Flip") {
        sprite.flipX = true;
        world().log.Info("FlipXtrue");
    } else if (contact.tag == "FlipFalse") {
        sprite.flipX = false;
        world().log.Info("FlipXfalse");
    }
}

HF_DESCRIBE(SnailEat, b) {
    HF_FIELD(b, anim);
}

void SnailEat::Start() {
    anim = &gameObject();
}

void SnailEat::Update(float) {
    GameObject& target = anim ? *anim : gameObject();
    target.anim.Set(researchFlag_, SharedState::Research == 1);
}

}  // namespace hf
