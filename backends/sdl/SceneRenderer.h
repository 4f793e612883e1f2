#pragma once
// Draws one frame of the world: scene objects with pictures in draw order through the main
// camera, then the interface controls on top. Coordinates are logical pixels; pictures and
// letters are rasterised at `pixelScale` output pixels per logical pixel so they stay sharp
// in a large window.
#include <string>

#include "backends/sdl/PictureCache.h"
#include "backends/sdl/TextCache.h"
#include "engine/ui/Layout.h"
#include "engine/world/World.h"

namespace hf {
class Button;
class Image;
class Slider;
class Text;
}  // namespace hf

namespace hf::sdl {

// Looks of the built-in control parts, below assets/art.
inline constexpr const char* kSliderTrack = "ui/slider_track.svg";
inline constexpr const char* kSliderFill = "ui/slider_fill.svg";
inline constexpr const char* kSliderKnob = "ui/slider_knob.svg";

// SDL 2.26's software renderer scales the viewport's offset too when it turns or mirrors a
// copy, so in a letterboxed window such copies land off their place. Measured once on a
// small target, so a fixed SDL is simply not corrected.
bool TurnedCopiesMisplaced(SDL_Renderer* renderer);

// A text's alignment: -1 left, 0 centre, 1 right.
int AlignOf(const std::string& align);
// Where a text of w x h is drawn: in its box by its alignment (`inRect`, an interface label),
// or about the box's corner point (a world object's label).
Rect PlaceText(int align, const Rect& box, float w, float h, bool inRect);

class SceneRenderer {
public:
    SceneRenderer(SDL_Renderer* renderer, PictureCache& pictures, TextCache* text);

    void Draw(const World& world, float pixelScale);

private:
    void DrawWorldObject(const GameObject& object, const Camera& camera, double seconds);
    void DrawInterfaceObject(const GameObject& object);
    void DrawImage(const GameObject& object, const Image* image, const Rect& rect, const Button* button,
                   double degrees);
    void DrawSlider(const Slider& slider, const Rect& rect);
    void DrawText(const Text& text, const Rect& box, float scale, bool inRect);
    // Draws a picture into a logical rectangle; false when there is no such picture. The
    // picture is rasterised for `rasterW` x `rasterH` logical pixels (0: the rectangle's).
    bool DrawPicture(const std::string& picture, SDL_FRect dst, Color tint, float fill = 1,
                     double degrees = 0, bool flip = false, float rasterW = 0, float rasterH = 0);
    void FillRect(const SDL_FRect& rect, Color color);

    SDL_Renderer* renderer_;
    PictureCache& pictures_;
    TextCache* text_;
    float pixelScale_ = 1;
    double seconds_ = 0;
    bool turnedCopiesMisplaced_ = false;
};

}  // namespace hf::sdl
