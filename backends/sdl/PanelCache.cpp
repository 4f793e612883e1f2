/*
 * Chooses for each panel between copying its texture, redrawing it and drawing directly, by
 * comparing signatures from frame to frame. The caller sizes the texture through Target, and
 * EndFrame closes the frame and frees the slots it did not use.
 */
#include "backends/sdl/PanelCache.h"

namespace hf::sdl {

PanelCache::Use PanelCache::Decide(const GameObject* panel, uint64_t signature) {
    Slot& slot = slots_[panel];
    slot.lastDrawn = frame_;
    if (signature == slot.signature && slot.texture) return slot.valid ? Use::Copy : Use::Redraw;
    // Worked out before lastChange is overwritten below. A first change gives Redraw, another in
    // the next frame Direct, and the first steady frame after that finds `valid` false and gives
    // Redraw.
    const bool busy = slot.lastChange >= frame_ - 1 && slot.texture;
    if (signature != slot.signature) {
        slot.signature = signature;
        slot.lastChange = frame_;
        slot.valid = false;
    }
    return busy ? Use::Direct : Use::Redraw;
}

SDL_Texture* PanelCache::Target(SDL_Renderer* renderer, Slot& slot, int w, int h) {
    if (!slot.texture || slot.w != w || slot.h != h) {
        slot.texture.reset(
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h));
        slot.w = w;
        slot.h = h;
        slot.valid = false;
    }
    return slot.texture.get();
}

void PanelCache::EndFrame() {
    for (auto it = slots_.begin(); it != slots_.end();)
        it = it->second.lastDrawn < frame_ ? slots_.erase(it) : std::next(it);
    ++frame_;
}

}  // namespace hf::sdl
