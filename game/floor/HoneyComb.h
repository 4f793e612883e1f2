#pragma once
// A honeycomb: while a pest tagged "Contact" or "Contact2" touches it, honey drains away on a
// repeating timer, one timer per pest that came in; the first tagged one to leave stops them all.
#include "engine/core/Component.h"
#include "engine/scene/Schema.h"

namespace hf {

class HoneyComb : public Component {
    HF_COMPONENT(HoneyComb)
public:
    Handle<GameObject> animator;  // the honeycomb's own object; its flag "Contact" shows the draining
    // Shown while a pest drains the comb: with the honey going, the belt waits and nothing
    // else would tell the player why.
    Handle<GameObject> pestMarker;

    void Start() override;
    void OnTriggerEnter(const Contact& contact) override;
    void OnTriggerExit(const Contact& contact) override;
    void DelHoney();

private:
    void SetContact(bool on);
};

}  // namespace hf
