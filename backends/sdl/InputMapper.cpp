/*
 * Translates SDL events into two places at once: the world's input, which the game reads, and the
 * pointer, which works the interface controls. BeginFrame must run before the frame's events,
 * because it delivers a touch end held back from the frame before and resets the flag that tells a
 * new touch from an older one. One finger is followed at a time, from its press until it lifts.
 */
#include "backends/sdl/InputMapper.h"

#include <cctype>
#include <string>

#include "backends/sdl/Screen.h"

namespace hf::sdl {
namespace {

// The result indexes `mouseDown` and `mouseHeld`; -1 marks a button the game has no slot for.
int ButtonIndex(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

// Finger positions run from 0 to 1, so x = 0.5 is the middle of the logical width.
Vec2 FingerPoint(const SDL_TouchFingerEvent& f) {
    return {f.x * static_cast<float>(kLogicalWidth), f.y * static_cast<float>(kLogicalHeight)};
}

// The key by SDL's name, lowercased: "R" is "r", "F11" is "f11".
void PressKey(const SDL_Keysym& key, Input& in) {
    std::string name = SDL_GetKeyName(key.sym);
    if (name.empty()) return;
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    in.keysDown.push_back({std::move(name), (key.mod & KMOD_CTRL) != 0});
}

}  // namespace

// A tap pressed and lifted during frame 10 leaves the phase at Began for that frame; the end is
// handed over here, at the start of frame 11.
void InputMapper::BeginFrame(World& world) {
    pointer_.Follow(world);  // a new scene since the last frame: its controls start afresh
    touchBeganThisFrame_ = false;
    if (touchEndPending_) {
        touchEndPending_ = false;
        world.input.touchCount = 1;
        world.input.touch = {TouchPhase::Ended, touchEndAt_};
    }
}

void InputMapper::OnEvent(const SDL_Event& e, World& world) {
    Input& in = world.input;
    switch (e.type) {
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            in.mousePosition = {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)};
            pointer_.Move(world, in.mousePosition, true);
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return;
            const int i = ButtonIndex(e.button.button);
            in.mousePosition = {static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
            // The position above is kept even for a button without a slot; the index check must
            // come before the arrays are touched.
            if (i < 0) return;
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            if (down) in.mouseDown[i] = true;
            // `mouseHeld` follows the button both ways, while `mouseDown` is only ever set here,
            // so a quick press and release within one frame still shows as a press.
            in.mouseHeld[i] = down;
            if (i == 0) down ? pointer_.Press(world, in.mousePosition) : pointer_.Up(world, in.mousePosition);
            return;
        }
        case SDL_FINGERDOWN:
            if (fingerDown_ || e.tfinger.touchId == SDL_MOUSE_TOUCHID)
                return;  // only the first finger counts
            fingerDown_ = true;
            finger_ = e.tfinger.fingerId;
            touchBeganThisFrame_ = true;
            // An end still waiting from an earlier tap is dropped, or the next BeginFrame would
            // report this new touch as ended while the finger is still down.
            touchEndPending_ = false;
            in.touchCount = 1;
            in.touch = {TouchPhase::Began, FingerPoint(e.tfinger)};
            pointer_.Press(world, in.touch.position);
            return;
        case SDL_FINGERMOTION:
            if (!fingerDown_ || e.tfinger.fingerId != finger_) return;
            in.touch.position = FingerPoint(e.tfinger);
            // In the frame the touch began, the phase stays Began and just the position moves, or
            // the game would miss the beginning.
            if (!touchBeganThisFrame_) in.touch.phase = TouchPhase::Moved;
            pointer_.Move(world, in.touch.position, false);
            return;
        case SDL_FINGERUP:
            if (!fingerDown_ || e.tfinger.fingerId != finger_) return;
            fingerDown_ = false;
            if (touchBeganThisFrame_) {
                touchEndPending_ = true;
                touchEndAt_ = FingerPoint(e.tfinger);
            } else {
                in.touch = {TouchPhase::Ended, FingerPoint(e.tfinger)};
            }
            // The pointer hears of the lift at once, even when the end shown to the game waits for
            // the next frame.
            pointer_.Up(world, FingerPoint(e.tfinger));
            return;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_LEAVE) pointer_.Leave();
            return;
        case SDL_KEYDOWN:
            // Esc is the desktop's back key; a key held down repeats, a back press does not.
            if ((e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) && !e.key.repeat)
                in.backDown = true;
            // A fresh Escape press therefore counts twice: as `backDown` and as the key "escape".
            if (!e.key.repeat) PressKey(e.key.keysym, in);
            return;
        default:
            return;
    }
}

void InputMapper::Release() {
    pointer_.Release();
}

}  // namespace hf::sdl
