#pragma once
// What later opaque draws hide of earlier ones. The software renderer pays for every pixel it
// writes, and most of the screen is written more than once: the sky under the wallpaper, the
// whole factory under an open panel. A draw that a later opaque rectangle fully hides is left
// out; a large plain copy that one partly hides is drawn only where it still shows.
#include <SDL.h>

#include <vector>

namespace hf::sdl {

class Occluders {
public:
    // Only the largest few are kept: they hide most, and each costs a test per draw.
    static constexpr size_t kMost = 4;
    // Smaller opaque draws are not worth the tests (logical pixels squared).
    static constexpr float kLeastArea = 128.0f * 128.0f;
    // A copy is split around what hides it only when there are this few pieces to draw.
    static constexpr size_t kMostPieces = 8;

    void Clear() { rects_.clear(); }
    // An opaque rectangle (logical pixels) that the draw numbered `index` covers. `margin`
    // logical pixels are given up on each side, so that rounding to output pixels never
    // leaves a gap (the edges of what hides are drawn over anyway).
    void Add(int index, const SDL_FRect& rect, float margin);
    // Draws numbered after this are the ones that hide.
    void SetCurrent(int index) { current_ = index; }
    bool Empty() const { return rects_.empty(); }

    // Whether a draw within `bounds` is hidden by one rectangle drawn after it.
    bool Hidden(const SDL_FRect& bounds) const;
    // The parts of `bounds` that no later rectangle hides, as clip rectangles in whole logical
    // pixels, each grown by `overlap` on every side (where logical pixels are not whole output
    // pixels, the clip's rounding would otherwise leave seams between the pieces; only an
    // opaque draw may overlap itself). False when nothing later overlaps it, or when it would
    // take too many pieces: then it is drawn whole.
    bool Visible(const SDL_FRect& bounds, std::vector<SDL_Rect>& pieces, int overlap = 0) const;

private:
    struct Entry {
        int index = 0;
        SDL_Rect rect{};
    };
    std::vector<Entry> rects_;
    int current_ = 0;
};

}  // namespace hf::sdl
