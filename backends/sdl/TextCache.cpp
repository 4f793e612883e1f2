/*
 * Finds a font file, opens it and turns label text into textures. Get compares its arguments with
 * the label's entry: a match returns the stored texture, anything else renders a surface and
 * uploads it. Get stamps the entry with the frame counter, which EndFrame advances before it drops
 * stale entries. The entry owns the texture, so a returned pointer must not outlive EndFrame or a
 * later Get for that label.
 */
#include "backends/sdl/TextCache.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>

namespace hf::sdl {

std::filesystem::path FindFont(const std::filesystem::path& assets) {
    namespace fs = std::filesystem;
    // With an error code, the is_regular_file and is_directory checks report false for an
    // unreadable path instead of throwing.
    std::error_code ec;
    if (const char* env = std::getenv("HONEY_FACTORY_FONT"); env && *env && fs::is_regular_file(env, ec))
        return env;
    if (fs::is_directory(assets / "fonts", ec)) {
        for (const auto& file : fs::directory_iterator(assets / "fonts", ec))
            if (file.path().extension() == ".ttf") return file.path();
    }
    // Where Debian (fonts-dejavu-core), Arch and Fedora keep the font.
    for (const char* candidate :
         {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf",
          "/usr/share/fonts/dejavu-sans-fonts/DejaVuSans-Bold.ttf",
          "/usr/share/fonts/dejavu/DejaVuSans-Bold.ttf"})
        if (fs::is_regular_file(candidate, ec)) return candidate;
    return {};
}

std::optional<TextCache> TextCache::Open(SDL_Renderer* renderer, const std::filesystem::path& fontFile,
                                         std::string& error) {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        error = std::string("SDL2_ttf did not start: ") + TTF_GetError();
        return std::nullopt;
    }
    // The size 32 is only a start value: Get sets the size before each render.
    FontPtr font(TTF_OpenFont(fontFile.string().c_str(), 32));
    if (!font) {
        error = "the font " + fontFile.string() + " did not open: " + TTF_GetError();
        return std::nullopt;
    }
    return std::optional<TextCache>(std::in_place, renderer, std::move(font));
}

TextTexture TextCache::Get(const void* label, const std::string& text, int pixelSize, int wrapWidth,
                           int align, Color color) {
    pixelSize = std::clamp(pixelSize, 1, 512);
    Entry& e = entries_[label];
    e.lastUsed = frame_;
    // Empty text keeps the entry but frees its texture; the caller gets a null texture of size 0
    // by 0.
    if (text.empty()) {
        e.texture.reset();
        e.text.clear();
        return {};
    }
    if (e.texture && e.text == text && e.pixelSize == pixelSize && e.wrapWidth == wrapWidth &&
        e.align == align && e.color == color)
        return {e.texture.get(), e.w, e.h};
    // With the texture cleared first, a failed render leaves it null, so the next call tries again
    // even with equal arguments.
    e.texture.reset();
    e.text = text;
    e.pixelSize = pixelSize;
    e.wrapWidth = wrapWidth;
    e.align = align;
    e.color = color;
    // All labels share one font, so size and alignment must be set before each render.
    TTF_SetFontSize(font_.get(), pixelSize);
    TTF_SetFontWrappedAlign(font_.get(), align < 0   ? TTF_WRAPPED_ALIGN_LEFT
                                         : align > 0 ? TTF_WRAPPED_ALIGN_RIGHT
                                                     : TTF_WRAPPED_ALIGN_CENTER);
    SurfacePtr surface(TTF_RenderUTF8_Blended_Wrapped(font_.get(), text.c_str(),
                                                      SDL_Color{color.r, color.g, color.b, color.a},
                                                      static_cast<Uint32>(std::max(0, wrapWidth))));
    ++renders_;
    if (!surface) return {};
    e.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
    if (!e.texture) return {};
    SDL_SetTextureBlendMode(e.texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(e.texture.get(), SDL_ScaleModeLinear);
    e.w = surface->w;
    e.h = surface->h;
    return {e.texture.get(), e.w, e.h};
}

void TextCache::EndFrame() {
    ++frame_;
    // An entry last used in frame 100 survives while the counter is at most 160 and goes at 161.
    std::erase_if(entries_, [&](const auto& kv) { return kv.second.lastUsed + 60 < frame_; });
}

}  // namespace hf::sdl
