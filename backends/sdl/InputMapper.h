#pragma once
// SDL's mouse and finger events into the world's input, and into the engine's pointer, which
// presses, drags and clicks the interface controls (engine/ui/Pointer.h).
//
// With a logical size set on the renderer, SDL hands mouse positions over in logical pixels
// and finger positions normalised over the logical screen (bars excluded), so both are
// logical here. Touch events made from the mouse and mouse events made from touches are
// turned off (see SdlRunner), so one tap is one touch or one click, never both.
#include <SDL.h>

#include "engine/ui/Pointer.h"
#include "engine/world/World.h"

namespace hf::sdl {

class InputMapper {
public:
    // Before the frame's events: a touch that began and ended within one frame ends now, so
    // the game saw it begin.
    void BeginFrame(World& world);
    void OnEvent(const SDL_Event& event, World& world);
    // Forget the controls (the scene changed or the window lost the pointer).
    void Release();

private:
    Pointer pointer_;
    bool fingerDown_ = false;
    SDL_FingerID finger_ = 0;
    bool touchBeganThisFrame_ = false;
    bool touchEndPending_ = false;
    Vec2 touchEndAt_;
};

}  // namespace hf::sdl
