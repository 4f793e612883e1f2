#pragma once
// Open panels drawn from one texture each. A panel (an opaque interface rectangle with its
// contents) is drawn into a texture of its own, and while nothing in it changes that texture
// is copied, without blending, instead of drawing its cards, labels and veils again. What it
// would draw is summed up in a signature each frame; a new signature draws it again. A panel
// that changes every frame (a running bar) is drawn directly: drawing it into its texture
// too would only cost more. Only panels shown in the frame keep their textures.
#include <cstdint>
#include <cstring>
#include <map>
#include <string_view>

#include "backends/sdl/SdlHandles.h"

namespace hf {
class GameObject;
}

namespace hf::sdl {

// A running 64-bit FNV-1a sum of what a panel would draw.
class Signature {
public:
    void Add(uint64_t v) {
        for (int i = 0; i < 8; ++i) Byte(static_cast<uint8_t>(v >> (8 * i)));
    }
    void Add(float v) {
        uint32_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        Add(uint64_t{bits});
    }
    void Add(const void* p) { Add(static_cast<uint64_t>(reinterpret_cast<uintptr_t>(p))); }
    void Add(std::string_view s) {
        Add(uint64_t{s.size()});
        for (char c : s) Byte(static_cast<uint8_t>(c));
    }
    uint64_t Value() const { return value_; }

private:
    void Byte(uint8_t b) {
        value_ ^= b;
        value_ *= 0x100000001B3ull;
    }
    uint64_t value_ = 0xCBF29CE484222325ull;
};

class PanelCache {
public:
    struct Slot {
        TexturePtr texture;
        int x = 0, y = 0, w = 0, h = 0;  // output pixels
        uint64_t signature = 0;
        bool valid = false;       // the texture shows `signature`
        int64_t lastChange = -2;  // the frame the signature last changed in
        int64_t lastDrawn = -1;
    };
    enum class Use { Copy, Redraw, Direct };

    // What to do with a panel this frame, given what it would draw: copy its texture, draw it
    // into its texture first, or draw it directly (it changes every frame).
    Use Decide(const GameObject* panel, uint64_t signature);
    Slot& SlotOf(const GameObject* panel) { return slots_[panel]; }
    // A texture of w x h output pixels for the panel's slot (kept when the size is the same).
    SDL_Texture* Target(SDL_Renderer* renderer, Slot& slot, int w, int h);
    void NoteRedrawn() { ++redraws_; }

    // Frees the textures of panels not drawn this frame (hidden ones).
    void EndFrame();
    // Drops every texture: the renderer lost what its targets held (SDL_RENDER_TARGETS_RESET)
    // or the textures themselves (SDL_RENDER_DEVICE_RESET), so each panel is drawn anew.
    void Forget() { slots_.clear(); }

    size_t Redraws() const { return redraws_; }
    size_t Size() const { return slots_.size(); }

private:
    std::map<const GameObject*, Slot> slots_;
    int64_t frame_ = 0;
    size_t redraws_ = 0;
};

}  // namespace hf::sdl
