#pragma once
// SDL's mouse and finger events into the world's input, and into the interface controls:
// hover and pressed looks, clicks released on the button they began on, slider drags.
//
// With a logical size set on the renderer, SDL hands mouse positions over in logical pixels
// and finger positions normalised over the logical screen (bars excluded), so both are
// logical here. Touch events made from the mouse and mouse events made from touches are
// turned off (see SdlRunner), so one tap is one touch or one click, never both.
#include <SDL.h>

#include "engine/core/Handle.h"
#include "engine/ui/Controls.h"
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

    // The topmost control under a logical point, or null when something else covers it.
    static Component* ControlAt(const World& world, Vec2 point);

private:
    void Press(World& world, Vec2 p);
    void Move(World& world, Vec2 p, bool hover);
    void Up(World& world, Vec2 p);
    void Hover(Button* button);
    static void Drag(Slider& slider, Vec2 p);

    hf::Handle<Button> pressed_;
    hf::Handle<Button> hovered_;
    hf::Handle<Slider> dragging_;
    bool fingerDown_ = false;
    SDL_FingerID finger_ = 0;
    bool touchBeganThisFrame_ = false;
    bool touchEndPending_ = false;
    Vec2 touchEndAt_;
};

}  // namespace hf::sdl
