#pragma once
// How a pest looks on its way: the flipper mirrors its picture at the markers tagged "Flip" and
// shows it unmirrored again at those tagged "FlipFalse"; the eater's flag "Research" follows
// whether a research is running.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/scene/Schema.h"

namespace hf {

class SnailFlip : public Component {
    HF_COMPONENT(SnailFlip)
public:
    Handle<GameObject> mySpriteRander;  // the pest's picture; its own object when not set

    void OnTriggerEnter(const Contact& contact) override;
};

class SnailEat : public Component {
    HF_COMPONENT(SnailEat)
public:
    Handle<GameObject> anim;  // its own object, looked up when it starts

    void Start() override;
    void Update(float dt) override;

private:
    AnimationFlag researchFlag_{"Research"};  // set every frame, so bound once
};

}  // namespace hf
