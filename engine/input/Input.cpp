#include "engine/input/Input.h"

namespace hf {

void Input::NextFrame() {
    for (bool& d : mouseDown) d = false;
    backDown = false;
    if (touchCount > 0) {
        if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled)
            touchCount = 0;
        else
            touch.phase = TouchPhase::Stationary;
    }
}

}  // namespace hf
