#pragma once
// Text labels drawn with SDL2_ttf: one texture per label, rendered again only when its text,
// colour, size or wrapping changes. The colour is rendered into the texture: the software
// renderer copies a coloured texture several times faster than it tints a white one.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "backends/sdl/SdlHandles.h"
#include "engine/core/Math.h"

namespace hf::sdl {

// The font file: a .ttf bundled under assets/fonts, else DejaVu Sans Bold where the
// system keeps it. Empty when there is none.
std::filesystem::path FindFont(const std::filesystem::path& assets);

struct TextTexture {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;  // output pixels
};

class TextCache {
public:
    TextCache(SDL_Renderer* renderer, FontPtr font) : renderer_(renderer), font_(std::move(font)) {}
    static std::optional<TextCache> Open(SDL_Renderer* renderer, const std::filesystem::path& fontFile,
                                         std::string& error);

    // `label` identifies the label across frames. `wrapWidth` 0 breaks at newlines only;
    // `align` -1 left, 0 centre, 1 right (for wrapped lines).
    TextTexture Get(const void* label, const std::string& text, int pixelSize, int wrapWidth, int align,
                    Color color = {});
    // Drops the textures of labels not drawn for a second.
    void EndFrame();

    size_t Renders() const { return renders_; }
    size_t Size() const { return entries_.size(); }

private:
    struct Entry {
        std::string text;
        int pixelSize = 0, wrapWidth = 0, align = 0;
        Color color;
        TexturePtr texture;
        int w = 0, h = 0;
        uint64_t lastUsed = 0;
    };
    SDL_Renderer* renderer_;
    FontPtr font_;
    std::map<const void*, Entry> entries_;
    uint64_t frame_ = 0;
    size_t renders_ = 0;
};

}  // namespace hf::sdl
