#include "game/pests/SnailLooks.h"

#include "engine/scene/Codecs.h"
#include "engine/world/World.h"
#include "game/state/SharedState.h"

namespace hf {

const TypeInfo& SnailFlip::StaticType() {
    static const TypeInfo t =
        TypeBuilder<SnailFlip>("SnailFlip").Field("mySpriteRander", &SnailFlip::mySpriteRander).Build();
    return t;
}

void SnailFlip::OnTriggerEnter(const Contact& contact) {
    GameObject& sprite = mySpriteRander ? *mySpriteRander : gameObject();
    if (contact.tag == "Flip") {
        sprite.flipX = true;
        world().log.Info("FlipXtrue");
    } else if (contact.tag == "FlipFalse") {
        sprite.flipX = false;
        world().log.Info("FlipXfalse");
    }
}

const TypeInfo& SnailEat::StaticType() {
    static const TypeInfo t = TypeBuilder<SnailEat>("SnailEat").Field("anim", &SnailEat::anim).Build();
    return t;
}

void SnailEat::Start() {
    anim = &gameObject();
}

void SnailEat::Update(float) {
    GameObject& target = anim ? *anim : gameObject();
    target.anim.Set("Research", SharedState::Research == 1);
}

}  // namespace hf
