#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace hf {

// The logical screen every backend shows, in pixels: portrait, scaled to fit the window.
inline constexpr int kLogicalWidth = 720;
inline constexpr int kLogicalHeight = 1280;

// A key that went down this frame (held keys do not repeat), by its lowercase name: "r", "s",
// "f1". What a key means is the game's; the window only names it.
struct KeyPress {
    std::string name;
    bool ctrl = false;  // a Ctrl key was held
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// Named apart from the game's own tap target class "Touch".
struct TouchInput {
    TouchPhase phase = TouchPhase::Began;
    Vec2 position;  // logical screen pixels, y down
};

// This frame's input, written by the backend in frame step 1. Only the first touch counts.
// A backend reports one tap either as a touch or as a mouse press, never as both.
class Input {
public:
    int touchCount = 0;
    TouchInput touch;
    bool mouseDown[3] = {false, false, false};  // went down this frame
    bool mouseHeld[3] = {false, false, false};
    Vec2 mousePosition;
    // The back key went down this frame: Esc on a desktop, the back button on a phone. The
    // window only passes it on; what it means is the game's.
    bool backDown = false;
    std::vector<KeyPress> keysDown;  // this frame's, in the order they went down

    bool GetKeyDown(std::string_view name, bool ctrl) const;

    bool GetMouseButtonDown(int button) const { return button >= 0 && button < 3 && mouseDown[button]; }
    // Clears what lasts one frame; a touch that ended is gone, one that began is now held.
    void NextFrame();
};

// The main camera: orthographic, looking at `centre`, showing `halfHeight` world units above
// and below it on a portrait screen of logical pixels.
struct Camera {
    Vec2 centre;
    float halfHeight = 6.4f;

    float PixelsPerUnit() const { return kHeight / (2 * halfHeight); }
    Vec3 ScreenToWorld(Vec2 px) const {
        const float ppu = PixelsPerUnit();
        return {centre.x + (px.x - kWidth / 2) / ppu, centre.y + (kHeight / 2 - px.y) / ppu, 0};
    }
    Vec2 WorldToScreen(Vec3 w) const {
        const float ppu = PixelsPerUnit();
        return {kWidth / 2 + (w.x - centre.x) * ppu, kHeight / 2 - (w.y - centre.y) * ppu};
    }

private:
    static constexpr float kWidth = static_cast<float>(kLogicalWidth);
    static constexpr float kHeight = static_cast<float>(kLogicalHeight);
};

}  // namespace hf
