/*
 * Turns SVG files into textures, kept by picture name and pixel size. Get returns a cached texture
 * or makes one; while deferMisses is set it only queues the miss, and RasterisePending later makes
 * the queued ones on several threads. Both ways pass through Made and Keep, which create the
 * texture and count its bytes. The frame number, advanced by EndFrame, dates each use, so that the
 * oldest textures go first when the budget is exceeded.
 */
#include "backends/sdl/PictureCache.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>
#include <vector>

#include "engine/core/FileRead.h"

namespace hf::sdl {

PictureCache::PictureCache(SDL_Renderer* renderer, std::filesystem::path artDir, Warn warn)
    : renderer_(renderer), artDir_(std::move(artDir)), warn_(std::move(warn)) {}

// Up to 32 pixels, sizes go in steps of 4; above that the step grows with the size, so a picture
// that keeps changing size needs few rasters. 33 becomes 36, 100 becomes 104 (step 8) and 300
// becomes 320 (step 32). The 0.01 keeps a float error such as 40.005 from counting as 41.
int PictureCache::RoundUpSize(float pixels) {
    const int n = std::max(1, static_cast<int>(std::ceil(pixels - 0.01f)));
    if (n <= 32) return (n + 3) / 4 * 4;
    int step = 4;
    while (step * 16 <= n) step *= 2;  // step is an eighth to a sixteenth of n
    return (n + step - 1) / step * step;
}

const std::string* PictureCache::Source(const std::string& picture) {
    // Failures are stored as an empty text, so a bad picture is read and warned about once, not
    // every frame.
    if (auto it = sources_.find(picture); it != sources_.end())
        return it->second.empty() ? nullptr : &it->second;
    std::string text;
    const bool plainName = picture.find("..") == std::string::npos && !picture.empty() && picture[0] != '/';
    if (plainName) {
        std::string why;  // a missing or unreadable picture is named below, as missing
        if (ReadFileText(artDir_ / picture, text, why, {size_t{16} << 20}) != FileFault::None) text.clear();
    }
    if (text.empty()) {
        if (warn_) warn_("Picture '" + picture + "' is missing from the art folder; it is not drawn");
    } else if (text.find("<svg") == std::string::npos) {
        if (warn_) warn_("Picture '" + picture + "' is not an SVG file; it is not drawn");
        text.clear();
    }
    auto [it, added] = sources_.emplace(picture, std::move(text));
    return it->second.empty() ? nullptr : &it->second;
}

namespace {

// Reads each pixel as 32 bits, so the caller checks for 4 bytes per pixel first. A surface that
// would need locking counts as not opaque, which only costs a blended draw.
bool IsOpaque(SDL_Surface* surface) {
    if (!surface->format->Amask) return true;
    if (SDL_MUSTLOCK(surface)) return false;
    const Uint32 mask = surface->format->Amask;
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                                          static_cast<ptrdiff_t>(y) * surface->pitch);
        for (int x = 0; x < surface->w; ++x)
            if ((row[x] & mask) != mask) return false;
    }
    return true;
}

}  // namespace

const Picture* PictureCache::Get(const std::string& picture, float pixelW, float pixelH) {
    if (pixelW < 0.5f || pixelH < 0.5f) return nullptr;
    // A huge zoom is drawn from a capped raster, scaled up, rather than from hundreds of MB.
    if (const float big = std::max(pixelW, pixelH); big > kMaxSize) {
        // One factor for both sides keeps the proportions.
        pixelW *= kMaxSize / big;
        pixelH *= kMaxSize / big;
    }
    auto exact = [](float px) { return std::max(1, static_cast<int>(std::lround(px))); };
    // Counts the new sizes asked for within 60 frames; too many put the picture on the ladder,
    // where sizes are rounded up by RoundUpSize. When the 60 frames are over the count restarts,
    // and the picture stays on the ladder only if it needed at least one new size in that time.
    Churn& churn = churn_[picture];
    // A second without a new size takes a picture off the ladder again (a window that was
    // being resized, a pulse that ended).
    if (frame_ >= churn.since + 60) churn = {frame_, 0, churn.ladder && churn.count > 0};
    const bool ladder = churn.ladder;
    const int w = ladder ? RoundUpSize(pixelW) : exact(pixelW),
              h = ladder ? RoundUpSize(pixelH) : exact(pixelH);
    auto key = std::make_tuple(picture, w, h);
    if (auto it = textures_.find(key); it != textures_.end()) {
        it->second.lastUsed = frame_;
        return &it->second.picture;
    }
    const std::string* source = Source(picture);
    if (!source) return nullptr;
    // The source was checked above, so each queued key has its text in sources_, which
    // RasterisePending relies on.
    if (deferMisses) {
        ++misses_;
        // Two objects showing the same picture at one size queue it once, and the size is counted
        // once.
        if (std::find(pending_.begin(), pending_.end(), key) != pending_.end()) return nullptr;
        pending_.push_back(std::move(key));
        CountSize(churn);
        return nullptr;
    }
    CountSize(churn);
    return Made(std::move(key), Rasterise(*source, w, h));
}

void PictureCache::CountSize(Churn& churn) {
    // The first kChurn new sizes stay exact; the next one turns the ladder on, from the following
    // Get.
    if (++churn.count > kChurn) churn.ladder = true;
}

const Picture* PictureCache::GetMirrored(const std::string& picture, float pixelW, float pixelH) {
    // While misses are deferred this is null for a new picture, so the mirrored copy waits for the
    // plain one. Taking the size from `plain` carries over the cap and the ladder.
    const Picture* plain = Get(picture, pixelW, pixelH);  // the size, and the file's checks
    if (!plain) return nullptr;
    // A name no file has: the mirrored rasters sit beside the plain ones in the one cache.
    auto key = std::make_tuple("\x01mirrored\x01" + picture, plain->w, plain->h);
    if (auto it = textures_.find(key); it != textures_.end()) {
        it->second.lastUsed = frame_;
        return &it->second.picture;
    }
    // Drawn once, mirrored, into a texture of its own: no second rasterisation.
    Entry entry;
    entry.texture.reset(
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, plain->w, plain->h));
    if (!entry.texture) return nullptr;
    // This may be called in the middle of drawing, also into a screenshot's texture, so the
    // current target is kept and set again below, even when the copy fails.
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    if (SDL_SetRenderTarget(renderer_, entry.texture.get()) != 0) return nullptr;
    SDL_SetTextureColorMod(plain->texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(plain->texture, 255);
    // Without blending the pixels are copied with their alpha as it is; blending would mix them
    // with the new texture's undefined contents.
    SDL_SetTextureBlendMode(plain->texture, SDL_BLENDMODE_NONE);
    const bool copied =
        SDL_RenderCopyEx(renderer_, plain->texture, nullptr, nullptr, 0, nullptr, SDL_FLIP_HORIZONTAL) == 0;
    SDL_SetRenderTarget(renderer_, target);
    if (!copied) return nullptr;
    SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(entry.texture.get(), SDL_ScaleModeLinear);
    entry.picture = {entry.texture.get(), plain->w, plain->h, plain->opaque};
    entry.lastUsed = frame_;
    entry.bytes = static_cast<size_t>(plain->w) * static_cast<size_t>(plain->h) * 4;
    bytes_ += entry.bytes;
    auto [it, added] = textures_.insert_or_assign(std::move(key), std::move(entry));
    return &it->second.picture;
}

SurfacePtr PictureCache::Rasterise(const std::string& source, int w, int h) {
    // The stream reads `source` in place, so the text must outlive this call. Loading does not
    // close the stream, hence the close below. Only the arguments are used, which lets several
    // threads run this at once.
    SDL_RWops* rw = SDL_RWFromConstMem(source.data(), static_cast<int>(source.size()));
    SurfacePtr surface(rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr);
    if (rw) SDL_RWclose(rw);
    return surface;
}

const Picture* PictureCache::Made(std::tuple<std::string, int, int> key, SurfacePtr surface) {
    ++rasterisations_;
    // A copy, because `key` is moved away before Keep needs the name for its warning.
    const std::string picture = std::get<0>(key);
    if (!surface) {
        if (warn_) warn_("Picture '" + picture + "' could not be drawn: " + SDL_GetError());
        // An emptied text makes Source return null from now on, so Get stops before rasterising.
        sources_[picture].clear();  // do not try again every frame
        return nullptr;
    }
    return Keep(std::move(key), std::move(surface), picture);
}

size_t PictureCache::RasterisePending() {
    const size_t count = std::min(pending_.size(), picturesPerFrame);
    if (count == 0) return 0;
    const auto taken = pending_.begin() + static_cast<std::ptrdiff_t>(count);
    // Takes the oldest requests and leaves the rest in order for a later call.
    std::vector<std::tuple<std::string, int, int>> work(std::make_move_iterator(pending_.begin()),
                                                        std::make_move_iterator(taken));
    pending_.erase(pending_.begin(), taken);
    // Rasterising is pure work on memory, so the pictures of a frame share the processor's
    // cores (this thread and up to seven more); the textures are made here, on the
    // renderer's thread.
    const size_t threads = std::min<size_t>({count, 8, std::max(1u, std::thread::hardware_concurrency())});
    Background<SurfacePtr> rasters;
    rasters.Start(
        count,
        [&](size_t i) {
            const auto& [picture, w, h] = work[i];
            // The threads only look up sources_, and nothing here changes it until Take has handed
            // over the surfaces; Made, which may empty a text, runs after that.
            return Rasterise(sources_.find(picture)->second, w, h);
        },
        threads - 1, SDL_TLSCleanup);  // SDL's error text of each thread
    std::vector<SurfacePtr> surfaces = rasters.Take();
    for (size_t i = 0; i < count; ++i) Made(std::move(work[i]), std::move(surfaces[i]));
    return count;
}

const Picture* PictureCache::Keep(std::tuple<std::string, int, int> key, SurfacePtr surface,
                                  const std::string& what) {
    Entry entry;
    entry.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
    if (!entry.texture) {
        if (warn_) warn_("Picture '" + what + "' could not be drawn: " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(entry.texture.get(), SDL_ScaleModeLinear);
    // The size recorded is the surface's own, not the one in the key.
    entry.picture = {entry.texture.get(), surface->w, surface->h,
                     surface->format->BytesPerPixel == 4 && IsOpaque(surface.get())};
    entry.lastUsed = frame_;
    // Four bytes a pixel: 256 x 256 counts as 262144 bytes.
    entry.bytes = static_cast<size_t>(surface->w) * static_cast<size_t>(surface->h) * 4;
    bytes_ += entry.bytes;
    auto [it, added] = textures_.insert_or_assign(std::move(key), std::move(entry));
    return &it->second.picture;
}

// Makes a plain coloured texture that shares the cache, the budget and the ageing with the
// pictures. It needs no file and is never deferred, so it is there in the first pass.
const Picture* PictureCache::Solid(uint8_t r, uint8_t g, uint8_t b, uint8_t a, int w, int h) {
    if (w <= 0 || h <= 0) return nullptr;
    char name[24];
    // For example 255, 128, 0, 255 gives #FF8000FF.
    std::snprintf(name, sizeof name, "#%02X%02X%02X%02X", r, g, b, a);  // never a file name
    auto key = std::make_tuple(std::string(name), w, h);
    if (auto it = textures_.find(key); it != textures_.end()) {
        it->second.lastUsed = frame_;
        return &it->second.picture;
    }
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface) return nullptr;
    SDL_FillRect(surface.get(), nullptr, SDL_MapRGBA(surface->format, r, g, b, a));
    return Keep(std::move(key), std::move(surface), name);
}

void PictureCache::EndFrame() {
    ++frame_;
    if (bytes_ <= budgetBytes) return;
    // Oldest first, but never what the last two frames drew.
    std::vector<std::pair<uint64_t, decltype(textures_)::iterator>> byAge;
    for (auto it = textures_.begin(); it != textures_.end(); ++it)
        byAge.emplace_back(it->second.lastUsed, it);
    std::sort(byAge.begin(), byAge.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [used, it] : byAge) {
        // Trimming to three quarters leaves room, so that the next new picture does not start
        // another round. frame_ has already advanced: after frame 10 it is 11, so entries used in
        // 9 or 10 stay and those from 8 may go. The list is sorted by age, so the first recent
        // entry ends the loop, even if the cache is still over budget.
        if (bytes_ <= budgetBytes * 3 / 4 || used + 2 >= frame_) break;
        bytes_ -= it->second.bytes;
        textures_.erase(it);
    }
}

}  // namespace hf::sdl
