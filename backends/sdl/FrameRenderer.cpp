/*
 * Draws a world as one frame, in a single pass when no picture is missing from the cache and in
 * two otherwise: the first pass lists the missing ones, they are rasterised together, and the
 * second draws the frame again with them. Each pass clears the bars if there are some, then draws
 * the scene, then the notices on top. The caches are told that the frame ended only after the last
 * pass. Capture sends the same drawing into a texture and reads it back, and SaveScreenshot writes
 * the result as a PNG.
 */
#include "backends/sdl/FrameRenderer.h"

#include <SDL_image.h>

#include <cmath>
#include <utility>

#include "backends/sdl/Screen.h"
#include "engine/core/Log.h"

namespace hf::sdl {

std::unique_ptr<FrameRenderer> FrameRenderer::Create(SDL_Renderer* renderer,
                                                     const std::filesystem::path& assets, Warn warn,
                                                     std::string& error) {
    const std::filesystem::path font = FindFont(assets);
    if (font.empty()) {
        error =
            "no font found: install fonts-dejavu-core (DejaVu Sans Bold), put a .ttf in the assets' fonts "
            "folder, "
            "or name one in HONEY_FACTORY_FONT";
        return nullptr;
    }
    std::optional<TextCache> text = TextCache::Open(renderer, font, error);
    if (!text) return nullptr;
    return std::make_unique<FrameRenderer>(renderer, assets, std::move(warn), std::move(*text));
}

// The scene is given pictures_ and the address of the cache inside text_, so the header must
// declare both before scene_: members are initialised in declaration order, not in the order
// listed here.
FrameRenderer::FrameRenderer(SDL_Renderer* renderer, const std::filesystem::path& assets, Warn warn,
                             TextCache text)
    : renderer_(renderer),
      pictures_(renderer, assets / "art", std::move(warn)),
      text_(std::move(text)),
      scene_(renderer, pictures_, &*text_) {}

void FrameRenderer::Draw(const World& world, float pixelScale) {
    pictures_.deferMisses = true;
    DrawOnce(world, pixelScale);
    if (pictures_.HasPending()) {
        pictures_.RasterisePending();
        // Anything still missing is rasterised as it comes, unless the frame's share of
        // pictures is spent: then the rest wait for the next frames.
        pictures_.deferMisses = pictures_.HasPending();
        // The whole frame is drawn over the first pass, since a late picture may belong beneath
        // things already drawn. With 10 pictures missing and a share of 4, this pass adds 4, and
        // the other 6 stay queued and undrawn.
        DrawOnce(world, pixelScale);
    }
    pictures_.deferMisses = false;
    // Once per frame, not once per pass: the picture cache counts these calls to tell how old its
    // entries are.
    scene_.EndFrame();
    pictures_.EndFrame();
    text_->EndFrame();
}

void FrameRenderer::DrawOnce(const World& world, float pixelScale) {
    // The bars beside or above the logical screen, then the screen itself (which writes
    // every pixel of it: only where there are bars is there anything to clear).
    if (HasBars()) {
        // SDL_RenderClear ignores the viewport, so the colour also reaches the bars outside the
        // logical screen.
        SDL_SetRenderDrawColor(renderer_, 0x3B, 0x24, 0x10, 255);
        SDL_RenderClear(renderer_);
    }
    scene_.Draw(world, pixelScale, Color{0xDD, 0xF3, 0xFF, 255});
    DrawNotices(world, pixelScale);
}

bool FrameRenderer::HasBars() const {
    int w = 0, h = 0;
    // When the size is unknown, bars are assumed: that costs at most a needless clear, while the
    // other answer could leave old pixels in them.
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) return true;
    SDL_Rect viewport;
    float sx = 1, sy = 1;
    SDL_RenderGetViewport(renderer_, &viewport);
    SDL_RenderGetScale(renderer_, &sx, &sy);
    // The logical screen drawn at the scale covers the whole output, to the pixel.
    return viewport.x != 0 || viewport.y != 0 || std::lround(static_cast<float>(kLogicalWidth) * sx) < w ||
           std::lround(static_cast<float>(kLogicalHeight) * sy) < h;
}

void FrameRenderer::DrawNotices(const World& world, float pixelScale) {
    const auto& notices = world.log.Notices();
    if (notices.empty()) return;
    std::string text;
    for (const auto& [source, line] : notices) text += (text.empty() ? "" : "\n") + line;
    constexpr float kFontSize = 22, kMargin = 10;
    // The text is made at output resolution and then measured in logical pixels. At a pixelScale
    // of 2 the font size is 44, and a texture 60 pixels high is drawn 30 high on a strip of 50.
    const TextTexture t = text_->Get(&notices, text, static_cast<int>(std::lround(kFontSize * pixelScale)),
                                     static_cast<int>((kLogicalWidth - 2 * kMargin) * pixelScale), 0,
                                     Color{255, 255, 255, 255});
    if (!t.texture) return;
    const float w = static_cast<float>(t.w) / pixelScale, h = static_cast<float>(t.h) / pixelScale;
    const SDL_FRect strip{0, 0, static_cast<float>(kLogicalWidth), h + 2 * kMargin};
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, 150, 24, 16, 235);
    SDL_RenderFillRectF(renderer_, &strip);
    const SDL_FRect dst{(static_cast<float>(kLogicalWidth) - w) / 2, kMargin, w, h};
    SDL_RenderCopyF(renderer_, t.texture, nullptr, &dst);
}

SurfacePtr FrameRenderer::Capture(const World& world) {
    TexturePtr target(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                        kLogicalWidth, kLogicalHeight));
    if (!target) return nullptr;
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    if (SDL_SetRenderTarget(renderer_, target.get()) != 0) return nullptr;
    // A screenshot shows every picture, however many a frame may make.
    const size_t perFrame = std::exchange(pictures_.picturesPerFrame, PictureCache::kEveryPicture);
    Draw(world, 1);
    pictures_.picturesPerFrame = perFrame;
    SurfacePtr frame(
        SDL_CreateRGBSurfaceWithFormat(0, kLogicalWidth, kLogicalHeight, 32, SDL_PIXELFORMAT_ARGB8888));
    // SDL reads from the current target, so this must come before the previous target is set
    // again, which happens even if reading failed.
    const bool read = frame && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                                    frame->pixels, frame->pitch) == 0;
    SDL_SetRenderTarget(renderer_, previous);
    return read ? std::move(frame) : nullptr;
}

bool FrameRenderer::SaveScreenshot(const World& world, const std::filesystem::path& file,
                                   std::string& error) {
    SurfacePtr frame = Capture(world);
    if (!frame) {
        error = std::string("the frame could not be read back: ") + SDL_GetError();
        return false;
    }
    if (IMG_SavePNG(frame.get(), file.string().c_str()) != 0) {
        error = "cannot write " + file.string() + ": " + IMG_GetError();
        return false;
    }
    return true;
}

}  // namespace hf::sdl
