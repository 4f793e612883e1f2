/*
 * Answers key queries and, at the end of a frame, drops the input that lasts one frame.
 */
#include "engine/input/Input.h"

namespace hf {

// Ctrl must match exactly: Ctrl+S is not found as plain "s".
bool Input::GetKeyDown(std::string_view name, bool ctrl) const {
    for (const KeyPress& k : keysDown)
        if (k.name == name && k.ctrl == ctrl) return true;
    return false;
}

void Input::NextFrame() {
    for (bool& d : mouseDown) d = false;
    backDown = false;
    keysDown.clear();
    if (touchCount > 0) {
        if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled)
            touchCount = 0;
        else
            touch.phase = TouchPhase::Stationary;
    }
}

}  // namespace hf
