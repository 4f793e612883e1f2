#pragma once
// One frame's drawing: the bars around the logical screen, the scene and its controls, and
// the caches of pictures and letters that keep it cheap. Used by the window, the screenshot,
// the tests and the benchmark.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "backends/sdl/PictureCache.h"
#include "backends/sdl/SceneRenderer.h"
#include "backends/sdl/TextCache.h"

namespace hf::sdl {

class FrameRenderer {
public:
    using Warn = std::function<void(const std::string&)>;
    // Null with `error` set when no font is found or it does not open.
    static std::unique_ptr<FrameRenderer> Create(SDL_Renderer* renderer, const std::filesystem::path& assets,
                                                 Warn warn, std::string& error);

    // Draws the frame (not presented). `pixelScale`: output pixels per logical pixel.
    void Draw(const World& world, float pixelScale);
    // Draws the frame at the logical size into a picture file (PNG); false on failure.
    bool SaveScreenshot(const World& world, const std::filesystem::path& file, std::string& error);
    // The frame at the logical size, as a surface (ARGB8888), or null.
    SurfacePtr Capture(const World& world);

    PictureCache& Pictures() { return pictures_; }
    TextCache& Letters() { return *text_; }
    SceneRenderer& Scene() { return scene_; }

    FrameRenderer(SDL_Renderer* renderer, const std::filesystem::path& assets, Warn warn, TextCache text);

private:
    void DrawOnce(const World& world, float pixelScale);
    // Whether the output shows more than the logical screen (bars beside or above it).
    bool HasBars() const;
    // The log's notices for the player (progress that cannot be saved), as a strip on top.
    void DrawNotices(const World& world, float pixelScale);

    SDL_Renderer* renderer_;
    PictureCache pictures_;
    std::optional<TextCache> text_;
    SceneRenderer scene_;
};

}  // namespace hf::sdl
