#pragma once
// Draws one frame of the world: scene objects with pictures in draw order through the main
// camera, then the interface controls on top. Coordinates are logical pixels; pictures and
// letters are rasterised at `pixelScale` output pixels per logical pixel so they stay sharp
// in a large window.
#include <cmath>
#include <string>
#include <vector>

#include "backends/sdl/Occluders.h"
#include "backends/sdl/PanelCache.h"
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

struct Motion;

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

    // Draws the logical screen filled with `backdrop`, then the world and the interface.
    void Draw(const World& world, float pixelScale, Color backdrop);
    // Frees what hidden panels kept.
    void EndFrame() { panels_.EndFrame(); }

    PanelCache& Panels() { return panels_; }
    // Every draw made as it comes, none hidden and no panel from its texture: the frame the
    // shortcuts must match.
    bool plain = false;

private:
    using DrawList = std::vector<const GameObject*>;
    // Where a world object's picture goes this frame.
    struct Placed {
        SDL_FRect dst{};
        float rasterW = 0, rasterH = 0;
        bool still = true;  // no motion: drawn as it lies
    };
    Placed PlaceWorldPicture(const GameObject& object, const Camera& camera, const Motion& m) const;
    // An interface object's rectangle as drawn this frame, with its turn.
    Rect PlaceInterface(const GameObject& object, double& degrees) const;
    void FindOccluders(const DrawList& world, const DrawList& ui, const Camera& camera);
    // The end of the subtree that starts at `begin` in the interface list.
    static size_t SubtreeEnd(const DrawList& ui, size_t begin);
    // An opaque interface rectangle with contents, drawn at rest: its subtree can be drawn
    // from one texture.
    bool IsPanel(const GameObject& object) const;
    // An interface rectangle of one opaque colour, at rest (no button: a pressed one shrinks).
    bool IsOpaqueFill(const GameObject& object) const;
    // What the panel's subtree would draw; `fits` is false when some of it lies outside the
    // panel (then it is not drawn from a texture).
    uint64_t PanelSignature(const DrawList& ui, size_t begin, size_t end, bool& fits);
    // `firstIndex`: the draw number of the interface list's first entry.
    void DrawPanel(const DrawList& ui, size_t begin, size_t end, int firstIndex);
    bool RedrawPanel(PanelCache::Slot& slot, const DrawList& ui, size_t begin, size_t end);

    void DrawWorldObject(const GameObject& object, const Camera& camera, double seconds);
    void DrawInterfaceObject(const GameObject& object);
    void DrawImage(const GameObject& object, const Image* image, const Rect& rect, const Button* button,
                   double degrees);
    void DrawSlider(const Slider& slider, const Rect& rect);
    void DrawText(const Text& text, const Rect& box, float scale, bool inRect);
    // A text's texture and where it goes; false when it draws nothing.
    bool PlaceLabel(const Text& text, const Rect& box, float scale, bool inRect, TextTexture& t,
                    SDL_FRect& dst);
    // Draws a picture into a logical rectangle; false when there is no such picture. The
    // picture is rasterised for `rasterW` x `rasterH` logical pixels (0: the rectangle's).
    bool DrawPicture(const std::string& picture, SDL_FRect dst, Color tint, float fill = 1,
                     double degrees = 0, bool flip = false, float rasterW = 0, float rasterH = 0);
    void FillRect(const SDL_FRect& rect, Color color);
    // Whether logical pixels are whole output pixels (clip rectangles then fall on them).
    bool WholeScale() const { return pixelScale_ == std::round(pixelScale_); }
    // Logical rectangle to drawing coordinates (a panel's texture has its own origin).
    SDL_FRect Local(SDL_FRect r) const {
        r.x -= originX_;
        r.y -= originY_;
        return r;
    }

    SDL_Renderer* renderer_;
    PictureCache& pictures_;
    TextCache* text_;
    float pixelScale_ = 1;
    double seconds_ = 0;
    bool turnedCopiesMisplaced_ = false;
    float originX_ = 0, originY_ = 0;
    Occluders occluders_;
    std::vector<SDL_Rect> pieces_;
    PanelCache panels_;
};

}  // namespace hf::sdl
