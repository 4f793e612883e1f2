#pragma once
// Pictures are SVG files below assets/art, rasterised by SDL2_image at the size they are
// drawn, once per size and only when first drawn. A picture drawn at its raster size is a
// plain copy for the software renderer, several times cheaper than a scaled one, so sizes
// are exact; but a picture whose size keeps changing (a pulse, a zoom) moves to a coarse
// ladder of sizes, so it does not rasterise a new texture every frame.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "backends/sdl/SdlHandles.h"
#include "engine/core/Background.h"

namespace hf::sdl {

// A rasterised picture. `opaque` pictures (no see-through pixel) are copied without
// blending, which the software renderer does several times faster.
struct Picture {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    bool opaque = false;
};

class PictureCache {
public:
    using Warn = std::function<void(const std::string&)>;
    PictureCache(SDL_Renderer* renderer, std::filesystem::path artDir, Warn warn);

    // The picture rasterised for a drawn size in output pixels, or null when the file is
    // missing or not a picture (warned once per file).
    const Picture* Get(const std::string& picture, float pixelW, float pixelH);
    // The same picture mirrored left to right, drawn once from the plain one (the first time
    // it is asked for) and kept as any other: the software renderer would otherwise copy and
    // turn a temporary surface for every mirrored draw. Null when it cannot be made (or the
    // plain one cannot).
    const Picture* GetMirrored(const std::string& picture, float pixelW, float pixelH);

    // A plain rectangle of a see-through colour as a texture: the software renderer copies
    // one with blending faster than it fills a blended rectangle.
    const Picture* Solid(uint8_t r, uint8_t g, uint8_t b, uint8_t a, int w, int h);

    // With `deferMisses`, a picture not yet rasterised is not drawn but noted, and
    // RasterisePending makes the noted ones at once, on several threads; the frame is then
    // drawn again. A first frame full of pictures comes up several times sooner.
    bool deferMisses = false;
    size_t RasterisePending();  // returns how many were made
    bool HasPending() const { return !pending_.empty(); }
    // RasterisePending makes this many of the noted pictures at the most, in the order they
    // were noted; the rest stay noted for the next call. Without threads the pictures are
    // made on the frame's own thread, a few a frame, so that a first frame full of them
    // does not stall; the ones not yet made are not drawn until they are.
    static constexpr size_t kEveryPicture = BackgroundJob::kAllParts;
    size_t picturesPerFrame = kThreads ? kEveryPicture : 8;

    // Frees textures not drawn for a while once the cache holds more than `budgetBytes`.
    void EndFrame();

    // The ladder: sizes rounded up to within an eighth of the wanted size.
    static int RoundUpSize(float pixels);
    // More rasterisations than this of one picture within a second put it on the ladder; a
    // second without a new one takes it off.
    static constexpr int kChurn = 4;
    static constexpr float kMaxSize = 4096;  // pixels along the longer side of a raster

    size_t Rasterisations() const { return rasterisations_; }
    // Pictures asked for while `deferMisses` and not drawn, so far.
    size_t Misses() const { return misses_; }
    size_t TextureCount() const { return textures_.size(); }
    size_t budgetBytes = 192u << 20;

private:
    struct Entry {
        TexturePtr texture;
        Picture picture;
        uint64_t lastUsed = 0;
        size_t bytes = 0;
    };
    const std::string* Source(const std::string& picture);
    static SurfacePtr Rasterise(const std::string& source, int w, int h);
    const Picture* Made(std::tuple<std::string, int, int> key, SurfacePtr surface);
    const Picture* Keep(std::tuple<std::string, int, int> key, SurfacePtr surface, const std::string& what);
    struct Churn {
        uint64_t since = 0;
        int count = 0;
        bool ladder = false;
    };
    static void CountSize(Churn& churn);

    SDL_Renderer* renderer_;
    std::filesystem::path artDir_;
    Warn warn_;
    std::map<std::string, std::string, std::less<>> sources_;  // file text; empty: unusable
    std::map<std::tuple<std::string, int, int>, Entry> textures_;
    std::map<std::string, Churn, std::less<>> churn_;
    std::vector<std::tuple<std::string, int, int>> pending_;
    uint64_t frame_ = 0;
    size_t bytes_ = 0;
    size_t rasterisations_ = 0;
    size_t misses_ = 0;
};

}  // namespace hf::sdl
