/*
 * Turns a world into one frame: the backdrop, then the world's objects through the camera, then
 * the interface list. Draw first fixes the frame's scale and time and collects opaque areas; the
 * draws then carry rising numbers, so one can be skipped or cut where a later one covers it. Large
 * opaque interface rectangles with contents may be copied from a kept texture instead, with a
 * signature of their subtree telling whether it still holds. Placement helpers serve both the
 * measuring passes and the drawing, so the two agree on where things lie. While a panel's texture
 * is filled, a shifted origin moves the same drawing code into it.
 */
#include "backends/sdl/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "backends/sdl/Motion.h"
#include "engine/ui/Controls.h"

namespace hf::sdl {
namespace {

// The 127 rounds to the nearest step and 255 leaves the other factor unchanged: 200 * 255 + 127
// gives 200. A product is 255 only when both factors are, which the opacity test in IsOpaqueFill
// relies on.
Color Multiply(Color a, Color b) {
    auto m = [](uint8_t x, uint8_t y) { return static_cast<uint8_t>((x * y + 127) / 255); };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

// Scales the colour channels and keeps alpha, so a darkened button stays as opaque as it was: 200
// at 0.6 becomes 120. The clamp comes before the narrowing, which would otherwise be undefined for
// values outside a byte.
Color Shade(Color c, float f) {
    auto s = [f](uint8_t x) { return static_cast<uint8_t>(std::clamp(x * f, 0.0f, 255.0f)); };
    return {s(c.r), s(c.g), s(c.b), c.a};
}

// A colour and what it colours, as one number for a signature.
uint64_t Bits(Color c, uint64_t kind) {
    // The colour fills the low 32 bits and the kind starts at bit 32, so a tint and a text colour
    // of equal value still add different numbers. Widening before the shifts keeps an alpha of 128
    // or more out of the sign bit of an int.
    return uint64_t{c.r} | uint64_t{c.g} << 8 | uint64_t{c.b} << 16 | uint64_t{c.a} << 24 | kind << 32;
}

SDL_FRect ToFRect(const Rect& r) {
    return {r.x, r.y, r.w, r.h};
}

// The centre stays put: x 10 and width 100 at factor 0.96 become x 12 and width 96. Factors below
// 1 shrink.
SDL_FRect Grow(const SDL_FRect& r, float factor) {
    const float w = r.w * factor, h = r.h * factor;
    return {r.x + (r.w - w) / 2, r.y + (r.h - h) / 2, w, h};
}

// Where a slider's knob is drawn.
SDL_FRect KnobOf(const Slider& slider, const Rect& rect) {
    // Used for drawing and for the fit test in PanelSignature, so both measure the same knob. The
    // value is clamped, so one out of range leaves the knob at an end of its travel.
    const SliderGeometry g = SliderGeometry::Of(rect);
    const float k = g.knobSize;
    return {g.KnobX(std::clamp(slider.Normalized(), 0.0f, 1.0f)) - k / 2, rect.y + rect.h / 2 - k / 2, k, k};
}

// A number in 0..1 per object, so objects of one kind do not move in step.
float PhaseOf(const GameObject& object) {
    // Derived from the object's address, so it holds from frame to frame as long as the object is
    // not moved in memory, and differs between runs. FindOccluders and DrawWorldObject must use
    // the same phase, or an object could be judged still and then drawn moving.
    const auto bits = reinterpret_cast<uintptr_t>(&object) >> 4;
    return static_cast<float>((bits * 2654435761u) % 1000u) / 1000.0f;
}

}  // namespace

// The match is exact and case-sensitive; any other word, an empty one included, means centred.
int AlignOf(const std::string& align) {
    if (align == "left") return -1;
    if (align == "right") return 1;
    return 0;
}

// With a box at x 100, 200 wide, and a text 50 wide, left gives 100, centre 175 and right 250.
// About the point x 100 the same three give 100, 75 and 50. Height is centred in both cases, and a
// text larger than its box runs over its edges rather than being cut.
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

// Draws a white square on a black target and looks for its left edge in one row read back. When a
// step fails the answer is false, so copies are then drawn without a correction.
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
    // At scale 1/2 the square covers rows 0 to 3 of the target, so row 1 lies inside it.
    const SDL_Rect line{0, 1, 64, 1};
    // Viewport and scale are put back before reading, so that the row is read from the whole
    // target in its own pixels.
    SDL_RenderSetViewport(renderer, nullptr);
    SDL_RenderSetScale(renderer, 1, 1);
    const bool read = SDL_RenderReadPixels(renderer, &line, SDL_PIXELFORMAT_ARGB8888, row, sizeof row) == 0;
    SDL_SetRenderTarget(renderer, previous);
    if (!read) return false;
    int first = 64;
    for (int x = 0; x < 64 && first == 64; ++x)
        if ((row[x] & 0xFF) > 0x80) first = x;
    // 46 lies between the two outcomes, 36 and 52, leaving room for rounding at the edge. If no
    // lit pixel was found, `first` is still 64 and the result is false.
    return first < 46;
}

// The probe draws with the renderer, so the renderer must be ready for use here. `text` may be
// null: PlaceLabel then refuses and no text is drawn.
SceneRenderer::SceneRenderer(SDL_Renderer* renderer, PictureCache& pictures, TextCache* text)
    : renderer_(renderer),
      pictures_(pictures),
      text_(text),
      turnedCopiesMisplaced_(TurnedCopiesMisplaced(renderer)) {}

void SceneRenderer::Draw(const World& world, float pixelScale, Color backdrop) {
    // Later steps divide by the scale, so zero or a negative one is replaced by 1.
    pixelScale_ = pixelScale > 0 ? pixelScale : 1;
    seconds_ = world.clock.Time();
    const DrawList objects = WorldDrawList(world);
    const DrawList& ui = InterfaceDrawList(world);  // kept by the world: not copied
    occluders_.Clear();
    // This must run before the first draw and with this frame's scale and time, because it
    // predicts where the draws below will land. In plain mode the list stays empty and nothing is
    // hidden or split.
    if (!plain) FindOccluders(objects, ui, world.camera);
    // Draw -1 is the screen's own colour; then the world's objects, then the interface's.
    occluders_.SetCurrent(-1);
    FillRect({0, 0, static_cast<float>(kLogicalWidth), static_cast<float>(kLogicalHeight)}, backdrop);
    int index = 0;
    for (const GameObject* object : objects) {
        occluders_.SetCurrent(index++);
        DrawWorldObject(*object, world.camera, seconds_);
    }
    for (size_t i = 0; i < ui.size(); ++i) {
        // Interface numbers continue after the world's: with three world objects these are 0 to 2
        // and the first interface entry is 3. FindOccluders counts in the same way, and the two
        // must stay in step.
        occluders_.SetCurrent(index + static_cast<int>(i));
        if (!plain && IsPanel(*ui[i])) {
            const size_t end = SubtreeEnd(ui, i);
            DrawPanel(ui, i, end, index);
            // The panel has drawn its whole subtree. For a panel at 4 with its end at 9, i becomes
            // 8 and the loop's own step goes on to 9.
            i = end - 1;
        } else {
            DrawInterfaceObject(*ui[i]);
        }
    }
    occluders_.Clear();
}

SceneRenderer::Placed SceneRenderer::PlaceWorldPicture(const GameObject& object, const Camera& camera,
                                                       const Motion& m) const {
    const Vec2 centre = camera.WorldToScreen(object.WorldPosition());
    const float ppu = camera.PixelsPerUnit();
    // The picture is rasterised at its size at rest; the motion only moves the copy.
    Placed p;
    // The sign of the scale is dropped here, as mirroring is passed to DrawPicture separately. A
    // size of 2 at scale -0.5 and 100 pixels per unit gives a raster width of 100; a motion scale
    // of 1.1 then makes the copy 110 wide about the same centre, without asking for a new raster.
    p.rasterW = object.size.x * std::abs(object.scale.x) * ppu;
    p.rasterH = object.size.y * std::abs(object.scale.y) * ppu;
    const float mw = p.rasterW * m.scaleX, mh = p.rasterH * m.scaleY;
    p.dst = {centre.x + m.dx - mw / 2, centre.y + m.dy - mh / 2, mw, mh};
    p.still = m.Still();
    return p;
}

// PanelSignature and DrawInterfaceObject both place through this, so a motion that changes the
// drawing changes the signature too. `degrees` is written in either case, and the rectangle
// returned is the one before turning.
Rect SceneRenderer::PlaceInterface(const GameObject& object, double& degrees) const {
    Rect rect = ScaledRect(object);
    degrees = 0;
    if (!object.anim.All().empty()) {
        const Motion m = FlagMotionOf(object, seconds_, PhaseOf(object));
        const float w = rect.w * m.scaleX, h = rect.h * m.scaleY;
        rect = {rect.x + (rect.w - w) / 2 + m.dx, rect.y + (rect.h - h) / 2 + m.dy, w, h};
        degrees = m.degrees;
    }
    return rect;
}

void SceneRenderer::FindOccluders(const DrawList& world, const DrawList& ui, const Camera& camera) {
    occluders_.Clear();
    // A logical pixel given up on each side covers the rounding to output pixels.
    constexpr float kMargin = 1;
    int index = 0;
    for (const GameObject* object : world) {
        // The number is taken before any test, so that a skipped object still uses up its place in
        // the draw order.
        const int at = index++;
        if (object->picture.empty() || object->tint.a != 255) continue;
        const Placed p = PlaceWorldPicture(*object, camera, MotionOf(*object, seconds_, PhaseOf(*object)));
        if (!p.still || p.dst.w * p.dst.h < Occluders::kLeastArea) continue;
        // Asks for the same raster size as DrawWorldObject will, so this lookup does not bring in
        // a second size of the picture.
        const Picture* picture =
            pictures_.Get(object->picture, p.rasterW * pixelScale_, p.rasterH * pixelScale_);
        // A picture that is missing or not made yet comes back null and must not hide anything,
        // since it will not be drawn itself.
        if (picture && picture->opaque) occluders_.Add(at, p.dst, kMargin);
    }
    for (size_t i = 0; i < ui.size(); ++i)
        if (IsOpaqueFill(*ui[i]))
            occluders_.Add(index + static_cast<int>(i), ToFRect(ScaledRect(*ui[i])), kMargin);
}

// Counts on descendants following their root without a gap: the first entry that is not below the
// root ends the subtree. A root without descendants in the list gives begin + 1.
size_t SceneRenderer::SubtreeEnd(const DrawList& ui, size_t begin) {
    const GameObject* root = ui[begin];
    size_t end = begin + 1;
    auto inside = [root](const GameObject* o) {
        for (const GameObject* p = o->Parent(); p; p = p->Parent())
            if (p == root) return true;
        return false;
    };
    while (end < ui.size() && inside(ui[end])) ++end;
    return end;
}

bool SceneRenderer::IsPanel(const GameObject& object) const {
    // Large enough that drawing it again costs more than the signature.
    constexpr float kLeastArea = 200.0f * 200.0f;
    // Without children there is just one fill, and a texture would save nothing. 400 x 100 logical
    // pixels is exactly large enough.
    return !object.Children().empty() && object.rect.w * object.rect.h >= kLeastArea && IsOpaqueFill(object);
}

// A yes promises that the whole of ScaledRect gets covered with alpha 255. Occluders and unblended
// panel copies both rest on that, so any new way for an interface object to be see-through, moved
// or partly filled has to be refused here as well.
bool SceneRenderer::IsOpaqueFill(const GameObject& object) const {
    if (object.scale.x != 1 || object.scale.y != 1 || !object.anim.All().empty()) return false;
    const Image* image = object.Get<Image>();
    if (!image || !image->IsActive() || !image->picture.empty() || image->fillAmount < 1) return false;
    if (const Button* button = object.Get<Button>(); button && button->IsActive()) return false;
    if (const Slider* slider = object.Get<Slider>(); slider && slider->IsActive()) return false;
    return Multiply(image->color, object.tint).a == 255;
}

// Anything DrawInterfaceObject reads has to go into the sum; a property left out could change
// while the old texture is still shown. `fits` starts true and one failing part turns it false for
// the whole panel.
uint64_t SceneRenderer::PanelSignature(const DrawList& ui, size_t begin, size_t end, bool& fits) {
    const Rect area = ScaledRect(*ui[begin]);
    auto within = [&area](const SDL_FRect& r) {
        return r.x >= area.x && r.y >= area.y && r.x + r.w <= area.x + area.w && r.y + r.h <= area.y + area.h;
    };
    fits = true;
    Signature sum;
    sum.Add(pixelScale_);
    for (size_t i = begin; i < end; ++i) {
        const GameObject& o = *ui[i];
        double degrees = 0;
        const Rect r = PlaceInterface(o, degrees);
        sum.Add(&o);
        sum.Add(r.x), sum.Add(r.y), sum.Add(r.w), sum.Add(r.h), sum.Add(static_cast<float>(degrees));
        sum.Add(std::string_view(o.picture));
        sum.Add(Bits(o.tint, 0));
        const Image* image = o.Get<Image>();
        if (image && image->IsActive()) {
            sum.Add(std::string_view(image->picture));
            sum.Add(image->fillAmount);
            sum.Add(Bits(image->color, 1));
        }
        const Button* button = o.Get<Button>();
        if (button && button->IsActive()) {
            // The flags sit in separate bits beside a marker of 2: interactable and pressed, not
            // hovered, gives 2 + 4 + 8 = 14.
            sum.Add(uint64_t{2} | uint64_t{button->interactable} << 2 | uint64_t{button->pressed} << 3 |
                    uint64_t{button->hovered} << 4);
            // A hovered button grows a little.
            if (button->hovered && !within(Grow(ToFRect(r), 1.03f))) fits = false;
        }
        if (const Slider* slider = o.Get<Slider>(); slider && slider->IsActive()) {
            sum.Add(slider->Normalized());
            sum.Add(uint64_t{slider->interactable} | 8);
            // The knob stands out of the track.
            if (slider->interactable && !within(KnobOf(*slider, r))) fits = false;
        }
        if (const Text* text = o.Get<Text>(); text && text->IsActive()) {
            sum.Add(std::string_view(text->text));
            sum.Add(text->fontSize), sum.Add(std::abs(o.scale.y));
            sum.Add(std::string_view(text->align));
            sum.Add(Bits(text->color, 2));
            TextTexture t;
            SDL_FRect dst;
            // The label is laid out for real because its size is known only from its texture, and
            // a long text can reach beyond its object's rectangle. A label that draws nothing
            // cannot spoil the fit.
            if (PlaceLabel(*text, r, std::abs(o.scale.y), true, t, dst) && !within(dst)) fits = false;
        }
        // The corners of a turned object leave the rectangle measured here, so any turn rules the
        // texture out.
        if (degrees != 0 || !within(ToFRect(r))) fits = false;
    }
    return sum.Value();
}

// Draws the subtree either part by part or as one copy of its texture. A panel that does not fit
// skips the cache's decision, and a failed redraw falls back to drawing the parts, so the panel
// appears either way.
void SceneRenderer::DrawPanel(const DrawList& ui, size_t begin, size_t end, int firstIndex) {
    bool fits = false;
    const uint64_t signature = PanelSignature(ui, begin, end, fits);
    const PanelCache::Use use = fits ? panels_.Decide(ui[begin], signature) : PanelCache::Use::Direct;
    PanelCache::Slot& slot = panels_.SlotOf(ui[begin]);
    if (use == PanelCache::Use::Direct ||
        (use == PanelCache::Use::Redraw && !RedrawPanel(slot, ui, begin, end))) {
        for (size_t i = begin; i < end; ++i) {
            occluders_.SetCurrent(firstIndex + static_cast<int>(i));  // a card hides only what is under it
            DrawInterfaceObject(*ui[i]);
        }
        return;
    }
    // Every pixel of the texture is the panel's own (its opaque rectangle fills it): no blending.
    SDL_Texture* texture = slot.texture.get();
    // The texture already holds final colours, so the modulation is neutral.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    const float ps = pixelScale_;
    // The slot is in output pixels while the renderer is given logical ones, hence the division.
    // The extra quarter pixel keeps the conversion to whole pixels from losing the last row or
    // column.
    const SDL_FRect dst{static_cast<float>(slot.x) / ps, static_cast<float>(slot.y) / ps,
                        (static_cast<float>(slot.w) + 0.25f) / ps, (static_cast<float>(slot.h) + 0.25f) / ps};
    SDL_RenderCopyF(renderer_, texture, nullptr, &dst);
}

// Fills the slot's texture by running the normal drawing code with another target and origin. Each
// early return comes before the target has changed, so the caller can go on drawing to the screen.
bool SceneRenderer::RedrawPanel(PanelCache::Slot& slot, const DrawList& ui, size_t begin, size_t end) {
    // The texture covers the output pixels the panel's rectangle fills on the screen.
    const Rect area = ScaledRect(*ui[begin]);
    const float ps = pixelScale_;
    // The corner is rounded down to a whole output pixel: x 21 at scale 1.5 is 31.5 and becomes
    // 31.
    const int x = static_cast<int>(std::floor(area.x * ps)), y = static_cast<int>(std::floor(area.y * ps));
    const int w = std::max(1, static_cast<int>(area.w * ps)), h = std::max(1, static_cast<int>(area.h * ps));
    // In a very large window a panel's texture would cost more memory than it saves time.
    constexpr size_t kMostBytes = size_t{8} << 20;
    // At 4 bytes a pixel the limit is 2,097,152 pixels: 1920 x 1080 still fits, 1920 x 1200 does
    // not.
    if (static_cast<size_t>(w) * static_cast<size_t>(h) * 4 > kMostBytes) return false;
    SDL_Texture* target = panels_.Target(renderer_, slot, w, h);
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    if (!target || SDL_SetRenderTarget(renderer_, target) != 0) return false;
    SDL_RenderSetScale(renderer_, ps, ps);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    slot.x = x;
    slot.y = y;
    // The origin is the rounded corner, not the panel's own, so parts keep the same fraction of an
    // output pixel as on the screen.
    originX_ = static_cast<float>(x) / ps;
    originY_ = static_cast<float>(y) / ps;
    occluders_.SetCurrent(std::numeric_limits<int>::max());  // nothing outside hides its parts
    const size_t missed = pictures_.Misses();
    for (size_t i = begin; i < end; ++i) DrawInterfaceObject(*ui[i]);
    // Must be reset before the next screen draw, which would otherwise be shifted by the panel's
    // corner.
    originX_ = originY_ = 0;
    SDL_SetRenderTarget(renderer_, previous);
    panels_.NoteRedrawn();
    // A picture still to be rasterised is missing from the texture: drawn again next time.
    slot.valid = pictures_.Misses() == missed;
    return true;
}

// The label comes after the picture and so lies on top of it. It follows the motion's offset but
// not its scaling or turning.
void SceneRenderer::DrawWorldObject(const GameObject& object, const Camera& camera, double seconds) {
    const Text* text = object.Get<Text>();
    if (object.picture.empty() && !text) return;
    const Motion m = MotionOf(object, seconds, PhaseOf(object));
    if (!object.picture.empty()) {
        const Placed p = PlaceWorldPicture(object, camera, m);
        // A negative scale mirrors too, as it does on engines of this kind.
        DrawPicture(object.picture, p.dst, object.tint, 1, m.degrees, object.flipX != (object.scale.x < 0),
                    p.rasterW, p.rasterH);
    }
    if (text && text->IsActive()) {
        const Vec2 centre = camera.WorldToScreen(object.WorldPosition());
        // The box has no size because a world label uses its corner alone, as the point to align
        // about.
        DrawText(*text, Rect{centre.x + m.dx, centre.y + m.dy, 0, 0}, std::abs(object.scale.y), false);
    }
}

void SceneRenderer::DrawInterfaceObject(const GameObject& object) {
    double degrees = 0;
    const Rect rect = PlaceInterface(object, degrees);
    const Image* image = object.Get<Image>();
    // Inactive parts count as absent from here on, so an object with an inactive image falls back
    // to its own picture.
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
    // An active image decides alone: with an empty picture it becomes a plain rectangle of its
    // colour, even if the object names a picture.
    const std::string& picture = image ? image->picture : object.picture;
    if (!image && picture.empty()) return;
    Color tint = image ? Multiply(image->color, object.tint) : object.tint;
    SDL_FRect dst = ToFRect(rect);
    if (button) {
        // Not being interactable wins over pressed, and pressed over hovered, so a disabled button
        // never changes size.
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
        // A partly filled picture is drawn unturned, as DrawPicture cuts the source for it and has
        // no turned form of that copy.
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
    // At n = 0 DrawPicture answers true without drawing, so an empty bar does not fall into the
    // plain colour. The fallback is for a null picture.
    if (!DrawPicture(kSliderFill, track, Color{}, n))
        FillRect({track.x, track.y, track.w * n, track.h}, Color{246, 192, 38, 255});
    // A slider the player cannot move is a bar (experience, research time): no knob.
    if (!slider.interactable) return;
    const SDL_FRect knob = KnobOf(slider, rect);
    if (!DrawPicture(kSliderKnob, knob, Color{})) FillRect(knob, Color{255, 246, 220, 255});
}

// Shared by DrawText and PanelSignature. On false `dst` is not set, so callers must test the
// result first.
bool SceneRenderer::PlaceLabel(const Text& text, const Rect& box, float scale, bool inRect, TextTexture& t,
                               SDL_FRect& dst) {
    if (!text_ || text.text.empty() || scale <= 0) return false;
    const int align = AlignOf(text.align);
    // Letters are made at output size: font size 18 at scale 1 and a pixel scale of 1.5 asks for
    // 27. The wrap width is in output pixels too, and is 0 for world labels.
    const int pixelSize = static_cast<int>(std::lround(text.fontSize * scale * pixelScale_));
    const int wrap = inRect && box.w > 0 ? static_cast<int>(box.w * pixelScale_) : 0;
    t = text_->Get(&text, text.text, pixelSize, wrap, align, text.color);
    if (!t.texture) return false;
    const float w = static_cast<float>(t.w) / pixelScale_, h = static_cast<float>(t.h) / pixelScale_;
    dst = ToFRect(PlaceText(align, box, w, h, inRect));
    return true;
}

void SceneRenderer::DrawText(const Text& text, const Rect& box, float scale, bool inRect) {
    TextTexture t;
    SDL_FRect dst;
    if (!PlaceLabel(text, box, scale, inRect, t, dst) || occluders_.Hidden(dst)) return;
    // The occluders are in screen coordinates, so the hidden test has to come before the move to
    // the panel's origin.
    dst = Local(dst);
    SDL_RenderCopyF(renderer_, t.texture, nullptr, &dst);
}

bool SceneRenderer::DrawPicture(const std::string& picture, SDL_FRect dst, Color tint, float fill,
                                double degrees, bool flip, float rasterW, float rasterH) {
    // True here means there was nothing to draw, which callers must not take for a missing
    // picture.
    if (dst.w <= 0 || dst.h <= 0 || tint.a == 0 || fill <= 0) return true;
    if (rasterW <= 0 || rasterH <= 0) {
        rasterW = dst.w;
        rasterH = dst.h;
    }
    // Mirrored and not turned: drawn from a mirrored raster, as a plain copy.
    const Picture* p = flip && degrees == 0 && fill >= 1
                           ? pictures_.GetMirrored(picture, rasterW * pixelScale_, rasterH * pixelScale_)
                           : nullptr;
    // With a mirrored raster in hand the flip is done, and the draw can count as a plain copy.
    // Otherwise the plain raster is used and mirrored during the copy.
    if (p)
        flip = false;
    else
        p = pictures_.Get(picture, rasterW * pixelScale_, rasterH * pixelScale_);
    if (!p) return false;
    const float ps = pixelScale_;
    // Rasters have whole sizes, so a small difference is expected: 67 logical pixels at scale 1.5
    // want 100.5. A larger gap, from a motion or a ladder size, means a scaled copy.
    const bool atRasterSize = std::abs(dst.w * ps - static_cast<float>(p->w)) < 1.5f &&
                              std::abs(dst.h * ps - static_cast<float>(p->h)) < 1.5f;
    // Only plain copies are split around what hides them: clipping a scaled or turned copy
    // would move its samples, or not save the turning.
    const bool plain = atRasterSize && fill >= 1 && degrees == 0 && !flip;
    bool split = false;
    if (!occluders_.Empty()) {
        SDL_FRect bounds = dst;
        if (degrees != 0) {  // anywhere within the circle through its corners
            // For 30 x 40 the radius is 25, giving a 50 x 50 box that holds the picture at any
            // angle.
            const float r = std::sqrt(dst.w * dst.w + dst.h * dst.h) / 2;
            bounds = {dst.x + dst.w / 2 - r, dst.y + dst.h / 2 - r, 2 * r, 2 * r};
        }
        if (occluders_.Hidden(bounds)) return true;
        // At a fractional scale clip edges can fall inside an output pixel, so two pieces may
        // touch the same one. Drawing an opaque copy twice there changes nothing, while a blended
        // one would show a seam.
        const bool opaque = p->opaque && tint.a == 255;
        split =
            plain && (WholeScale() || opaque) && occluders_.Visible(bounds, pieces_, WholeScale() ? 0 : 1);
    }
    dst = Local(dst);
    if (atRasterSize) {
        // Snapped to whole output pixels at the raster's own size: a plain copy, no scaling.
        // (The quarter pixel keeps the renderer's float-to-int step from losing a pixel.)
        dst = {std::round(dst.x * ps) / ps, std::round(dst.y * ps) / ps,
               (static_cast<float>(p->w) + 0.25f) / ps, (static_cast<float>(p->h) + 0.25f) / ps};
    }
    SDL_Texture* texture = p->texture;
    // The texture is shared by all draws of this picture at this size, so tint, alpha and blending
    // are set anew for each draw.
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    // A turned copy is blended even when the picture is opaque, because the corners around it must
    // stay see-through.
    SDL_SetTextureBlendMode(
        texture, p->opaque && tint.a == 255 && degrees == 0 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (split) {
        for (const SDL_Rect& piece : pieces_) {
            SDL_RenderSetClipRect(renderer_, &piece);
            SDL_RenderCopyF(renderer_, texture, nullptr, &dst);
        }
        // Without this the last piece would go on clipping later draws.
        SDL_RenderSetClipRect(renderer_, nullptr);
    } else if (fill < 1) {
        // At least one column is taken, and the target width follows the columns really taken, so
        // the picture is cut and not squeezed: 200 columns at 0.25 give 50 and a quarter of the
        // width.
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
            // Adds back what the extra scaling takes away. In the probe's case that is 64 * (1 -
            // 0.5) = 32 logical pixels, or 16 output pixels, which moves 36 to 52.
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

void SceneRenderer::FillRect(const SDL_FRect& area, Color color) {
    if (color.a == 0 || area.w <= 0 || area.h <= 0 || occluders_.Hidden(area)) return;
    const SDL_FRect rect = Local(area);
    if (color.a == 255) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
        // Opaque fills can be split at any scale, since filling a pixel twice gives the same
        // colour. When Visible returns false the rectangle is filled whole.
        if (!occluders_.Empty() && occluders_.Visible(area, pieces_, WholeScale() ? 0 : 1)) {
            for (const SDL_Rect& piece : pieces_) {
                SDL_RenderSetClipRect(renderer_, &piece);
                SDL_RenderFillRectF(renderer_, &rect);
            }
            SDL_RenderSetClipRect(renderer_, nullptr);
        } else {
            SDL_RenderFillRectF(renderer_, &rect);
        }
        return;
    }
    const float ps = pixelScale_;
    const int w = static_cast<int>(std::lround(rect.w * ps)), h = static_cast<int>(std::lround(rect.h * ps));
    // A see-through fill is not split around occluders. It is skipped when fully hidden and
    // otherwise copied whole.
    const Picture* p = pictures_.Solid(color.r, color.g, color.b, color.a, w, h);
    if (!p) return;
    // The colour and its alpha are already in the texture; modulating by them again would apply
    // them twice.
    SDL_SetTextureColorMod(p->texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(p->texture, 255);
    SDL_SetTextureBlendMode(p->texture, SDL_BLENDMODE_BLEND);
    const SDL_FRect dst{std::round(rect.x * ps) / ps, std::round(rect.y * ps) / ps,
                        (static_cast<float>(w) + 0.25f) / ps, (static_cast<float>(h) + 0.25f) / ps};
    SDL_RenderCopyF(renderer_, p->texture, nullptr, &dst);
}

}  // namespace hf::sdl
