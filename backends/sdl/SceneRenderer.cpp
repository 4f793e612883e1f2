#include "backends/sdl/SceneRenderer.h"

#include <algorithm>
#include <cmath>

#include "backends/sdl/Motion.h"
#include "engine/ui/Controls.h"

namespace hf::sdl {
namespace {

Color Multiply(Color a, Color b) {
    auto m = [](uint8_t x, uint8_t y) { return static_cast<uint8_t>((x * y + 127) / 255); };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

Color Shade(Color c, float f) {
    auto s = [f](uint8_t x) { return static_cast<uint8_t>(std::clamp(x * f, 0.0f, 255.0f)); };
    return {s(c.r), s(c.g), s(c.b), c.a};
}

SDL_FRect ToFRect(const Rect& r) {
    return {r.x, r.y, r.w, r.h};
}

SDL_FRect Grow(const SDL_FRect& r, float factor) {
    const float w = r.w * factor, h = r.h * factor;
    return {r.x + (r.w - w) / 2, r.y + (r.h - h) / 2, w, h};
}

// A number in 0..1 per object, so objects of one kind do not move in step.
float PhaseOf(const GameObject& object) {
    const auto bits = reinterpret_cast<uintptr_t>(&object) >> 4;
    return static_cast<float>((bits * 2654435761u) % 1000u) / 1000.0f;
}

}  // namespace

int AlignOf(const std::string& align) {
    if (align == "left") return -1;
    if (align == "right") return 1;
    return 0;
}

Rect PlaceText(int align, const Rect& box, float w, float h, bool inRect) {
    float x = box.x - w / 2;  // centred on the point or in the box
    if (inRect)
        x = align < 0 ? box.x : align > 0 ? box.x + box.w - w : box.x + (box.w - w) / 2;
    else if (align < 0)
        x = box.x;
    else if (align > 0)
        x = box.x - w;
    const float y = inRect ? box.y + (box.h - h) / 2 : box.y - h / 2;
    return {x, y, w, h};
}

bool TurnedCopiesMisplaced(SDL_Renderer* renderer) {
    // A square mirrored into a viewport 32 px from the target's left edge, at scale 1/2, 40
    // logical px into it: in place at x = 32 + 20; misplaced at (32 + 40) / 2.
    TexturePtr target(
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 64, 16));
    SurfacePtr white(SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!target || !white) return false;
    SDL_FillRect(white.get(), nullptr, 0xFFFFFFFF);
    TexturePtr dot(SDL_CreateTextureFromSurface(renderer, white.get()));
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    if (!dot || SDL_SetRenderTarget(renderer, target.get()) != 0) return false;
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderSetScale(renderer, 0.5f, 0.5f);
    const SDL_Rect viewport{64, 0, 64, 32};
    SDL_RenderSetViewport(renderer, &viewport);
    const SDL_FRect dst{40, 0, 8, 8};
    SDL_RenderCopyExF(renderer, dot.get(), nullptr, &dst, 0, nullptr, SDL_FLIP_HORIZONTAL);
    Uint32 row[64] = {};
    const SDL_Rect line{0, 1, 64, 1};
    SDL_RenderSetViewport(renderer, nullptr);
    SDL_RenderSetScale(renderer, 1, 1);
    const bool read = SDL_RenderReadPixels(renderer, &line, SDL_PIXELFORMAT_ARGB8888, row, sizeof row) == 0;
    SDL_SetRenderTarget(renderer, previous);
    if (!read) return false;
    int first = 64;
    for (int x = 0; x < 64 && first == 64; ++x)
        if ((row[x] & 0xFF) > 0x80) first = x;
    return first < 46;
}

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, PictureCache& pictures, TextCache* text)
    : renderer_(renderer),
      pictures_(pictures),
      text_(text),
      turnedCopiesMisplaced_(TurnedCopiesMisplaced(renderer)) {}

void SceneRenderer::Draw(const World& world, float pixelScale) {
    pixelScale_ = pixelScale > 0 ? pixelScale : 1;
    seconds_ = world.clock.Time();
    for (const GameObject* object : WorldDrawList(world)) DrawWorldObject(*object, world.camera, seconds_);
    for (const GameObject* object : InterfaceDrawList(world)) DrawInterfaceObject(*object);
}

void SceneRenderer::DrawWorldObject(const GameObject& object, const Camera& camera, double seconds) {
    const Vec2 centre = camera.WorldToScreen(object.WorldPosition());
    const float ppu = camera.PixelsPerUnit();
    const Text* text = object.Get<Text>();
    if (object.picture.empty() && !text) return;
    const Motion m = MotionOf(object, seconds, PhaseOf(object));
    if (!object.picture.empty()) {
        // The picture is rasterised at its size at rest; the motion only moves the copy.
        const float w = object.size.x * std::abs(object.scale.x) * ppu;
        const float h = object.size.y * std::abs(object.scale.y) * ppu;
        const float mw = w * m.scaleX, mh = h * m.scaleY;
        const SDL_FRect dst{centre.x + m.dx - mw / 2, centre.y + m.dy - mh / 2, mw, mh};
        // A negative scale mirrors too, as it does on engines of this kind.
        DrawPicture(object.picture, dst, object.tint, 1, m.degrees, object.flipX != (object.scale.x < 0), w,
                    h);
    }
    if (text && text->IsActive())
        DrawText(*text, Rect{centre.x + m.dx, centre.y + m.dy, 0, 0}, std::abs(object.scale.y), false);
}

void SceneRenderer::DrawInterfaceObject(const GameObject& object) {
    Rect rect = ScaledRect(object);
    double degrees = 0;
    if (!object.anim.All().empty()) {
        const Motion m = FlagMotionOf(object, seconds_, PhaseOf(object));
        const float w = rect.w * m.scaleX, h = rect.h * m.scaleY;
        rect = {rect.x + (rect.w - w) / 2 + m.dx, rect.y + (rect.h - h) / 2 + m.dy, w, h};
        degrees = m.degrees;
    }
    const Image* image = object.Get<Image>();
    if (image && !image->IsActive()) image = nullptr;
    const Button* button = object.Get<Button>();
    if (button && !button->IsActive()) button = nullptr;
    DrawImage(object, image, rect, button, degrees);
    if (const Slider* slider = object.Get<Slider>(); slider && slider->IsActive()) DrawSlider(*slider, rect);
    if (const Text* text = object.Get<Text>(); text && text->IsActive())
        DrawText(*text, rect, std::abs(object.scale.y), true);
}

void SceneRenderer::DrawImage(const GameObject& object, const Image* image, const Rect& rect,
                              const Button* button, double degrees) {
    const std::string& picture = image ? image->picture : object.picture;
    if (!image && picture.empty()) return;
    Color tint = image ? Multiply(image->color, object.tint) : object.tint;
    SDL_FRect dst = ToFRect(rect);
    if (button) {
        if (!button->interactable)
            tint = Shade(tint, 0.6f);
        else if (button->pressed) {
            tint = Shade(tint, 0.78f);
            dst = Grow(dst, 0.96f);
        } else if (button->hovered) {
            dst = Grow(dst, 1.03f);
        }
    }
    const float fill = image ? std::clamp(image->fillAmount, 0.0f, 1.0f) : 1.0f;
    if (picture.empty()) {
        FillRect({dst.x, dst.y, dst.w * fill, dst.h}, tint);
    } else {
        DrawPicture(picture, dst, tint, fill, fill < 1 ? 0 : degrees);
    }
    if (button && button->hovered && !button->pressed && button->interactable) {
        // A light veil so the pointer's target reads at a glance.
        FillRect(Grow(dst, 0.9f), Color{255, 255, 255, 28});
    }
}

void SceneRenderer::DrawSlider(const Slider& slider, const Rect& rect) {
    const float n = std::clamp(slider.Normalized(), 0.0f, 1.0f);
    const SDL_FRect track = ToFRect(rect);
    if (!DrawPicture(kSliderTrack, track, Color{})) FillRect(track, Color{78, 46, 18, 255});
    if (!DrawPicture(kSliderFill, track, Color{}, n))
        FillRect({track.x, track.y, track.w * n, track.h}, Color{246, 192, 38, 255});
    // A slider the player cannot move is a bar (experience, research time): no knob.
    if (!slider.interactable) return;
    const SliderGeometry g = SliderGeometry::Of(rect);
    const float k = g.knobSize;
    const SDL_FRect knob{g.KnobX(n) - k / 2, rect.y + rect.h / 2 - k / 2, k, k};
    if (!DrawPicture(kSliderKnob, knob, Color{})) FillRect(knob, Color{255, 246, 220, 255});
}

void SceneRenderer::DrawText(const Text& text, const Rect& box, float scale, bool inRect) {
    if (!text_ || text.text.empty() || scale <= 0) return;
    const int align = AlignOf(text.align);
    const int pixelSize = static_cast<int>(std::lround(text.fontSize * scale * pixelScale_));
    const int wrap = inRect && box.w > 0 ? static_cast<int>(box.w * pixelScale_) : 0;
    const TextTexture t = text_->Get(&text, text.text, pixelSize, wrap, align, text.color);
    if (!t.texture) return;
    const float w = static_cast<float>(t.w) / pixelScale_, h = static_cast<float>(t.h) / pixelScale_;
    const SDL_FRect dst = ToFRect(PlaceText(align, box, w, h, inRect));
    SDL_RenderCopyF(renderer_, t.texture, nullptr, &dst);
}

bool SceneRenderer::DrawPicture(const std::string& picture, SDL_FRect dst, Color tint, float fill,
                                double degrees, bool flip, float rasterW, float rasterH) {
    if (dst.w <= 0 || dst.h <= 0 || tint.a == 0 || fill <= 0) return true;
    if (rasterW <= 0 || rasterH <= 0) {
        rasterW = dst.w;
        rasterH = dst.h;
    }
    // Mirrored and not turned: drawn from a mirrored raster, as a plain copy.
    const Picture* p = flip && degrees == 0 && fill >= 1
                           ? pictures_.GetMirrored(picture, rasterW * pixelScale_, rasterH * pixelScale_)
                           : nullptr;
    if (p)
        flip = false;
    else
        p = pictures_.Get(picture, rasterW * pixelScale_, rasterH * pixelScale_);
    if (!p) return false;
    const float ps = pixelScale_;
    if (std::abs(dst.w * ps - static_cast<float>(p->w)) < 1.5f &&
        std::abs(dst.h * ps - static_cast<float>(p->h)) < 1.5f) {
        // Snapped to whole output pixels at the raster's own size: a plain copy, no scaling.
        // (The quarter pixel keeps the renderer's float-to-int step from losing a pixel.)
        dst = {std::round(dst.x * ps) / ps, std::round(dst.y * ps) / ps,
               (static_cast<float>(p->w) + 0.25f) / ps, (static_cast<float>(p->h) + 0.25f) / ps};
    }
    SDL_Texture* texture = p->texture;
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    SDL_SetTextureBlendMode(
        texture, p->opaque && tint.a == 255 && degrees == 0 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (fill < 1) {
        const SDL_Rect src{0, 0, std::max(1, static_cast<int>(std::lround(p->w * fill))), p->h};
        dst.w *= static_cast<float>(src.w) / static_cast<float>(p->w);
        SDL_RenderCopyF(renderer_, texture, &src, &dst);
    } else if (degrees != 0 || flip) {
        // The software renderer turns a copy of the texture for every rotated draw, so only
        // moving or mirrored objects take this path.
        if (turnedCopiesMisplaced_) {
            SDL_Rect viewport;
            float sx = 1, sy = 1;
            SDL_RenderGetViewport(renderer_, &viewport);
            SDL_RenderGetScale(renderer_, &sx, &sy);
            dst.x += static_cast<float>(viewport.x) * (1 - sx);
            dst.y += static_cast<float>(viewport.y) * (1 - sy);
        }
        SDL_RenderCopyExF(renderer_, texture, nullptr, &dst, degrees, nullptr,
                          flip ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    } else {
        SDL_RenderCopyF(renderer_, texture, nullptr, &dst);
    }
    return true;
}

void SceneRenderer::FillRect(const SDL_FRect& rect, Color color) {
    if (color.a == 0 || rect.w <= 0 || rect.h <= 0) return;
    if (color.a == 255) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
        SDL_RenderFillRectF(renderer_, &rect);
        return;
    }
    const float ps = pixelScale_;
    const int w = static_cast<int>(std::lround(rect.w * ps)), h = static_cast<int>(std::lround(rect.h * ps));
    const Picture* p = pictures_.Solid(color.r, color.g, color.b, color.a, w, h);
    if (!p) return;
    SDL_SetTextureColorMod(p->texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(p->texture, 255);
    SDL_SetTextureBlendMode(p->texture, SDL_BLENDMODE_BLEND);
    const SDL_FRect dst{std::round(rect.x * ps) / ps, std::round(rect.y * ps) / ps,
                        (static_cast<float>(w) + 0.25f) / ps, (static_cast<float>(h) + 0.25f) / ps};
    SDL_RenderCopyF(renderer_, p->texture, nullptr, &dst);
}

}  // namespace hf::sdl
