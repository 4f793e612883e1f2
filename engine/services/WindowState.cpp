/*
 * Loads and saves the window's last place as a small JSON file, and computes bounds that fit a
 * display. Reading only checks that the fields have the right kind and a sane size; fitting them
 * to the displays present is left to ClampToDisplays. ScaledWindow ends in that same function, so
 * both ways of choosing bounds share one set of limits.
 */
#include "engine/services/WindowState.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/input/Input.h"  // the logical size
#include "engine/scene/JsonReader.h"

namespace hf {
namespace {

using nlohmann::json;

constexpr const char* kIntFields[] = {"x", "y", "width", "height", "display"};
constexpr int kMaxCoordinate = 1 << 20;  // far beyond any desktop, well within int
constexpr int kMaxScalePercent = 1000;   // far beyond the largest scale a setting allows

// Whatever is not one of the four names tested lands on display, so a name added to kIntFields
// needs its own line here. The pointer is good only while `s` lives.
int* FieldOf(WindowState& s, std::string_view name) {
    if (name == "x") return &s.bounds.x;
    if (name == "y") return &s.bounds.y;
    if (name == "width") return &s.bounds.width;
    if (name == "height") return &s.bounds.height;
    return &s.display;
}

}  // namespace

std::optional<WindowState> ReadWindowState(const std::filesystem::path& file, std::string& problem) {
    problem.clear();
    json j;
    try {
        j = ReadJsonFile(file, JsonLimits{.maxBytes = 4096});
    } catch (const JsonError& e) {
        // A missing file is the normal first run: nullopt with an empty problem, which lets the
        // caller tell it from a damaged file.
        if (e.Fault() != JsonFault::Missing) problem = e.what();
        return std::nullopt;
    }
    WindowState s;
    if (!j.is_object() || !j.contains("fullscreen") || !j["fullscreen"].is_boolean()) {
        problem = file.string() +
                  ": not a remembered window (an object with x, y, width, height, display, fullscreen)";
        return std::nullopt;
    }
    for (const char* name : kIntFields) {
        // A missing key yields null, which fails the integer test below, so absent and wrongly
        // typed fields share one message.
        const json& v = j.value(name, json());
        // Compared as 64 bits before the narrowing to int, so 5000000000 is refused and not cut
        // down to a smaller number. Negative values pass, since a display can lie left of or above
        // the origin.
        if (!v.is_number_integer() || v.get<int64_t>() < -kMaxCoordinate ||
            v.get<int64_t>() > kMaxCoordinate) {
            problem = file.string() + ": '" + name + "' must be a whole number within the desktop";
            return std::nullopt;
        }
        *FieldOf(s, name) = v.get<int>();
    }
    s.fullscreen = j["fullscreen"].get<bool>();
    // Optional: without the key the scale stays 0.
    if (j.contains("interfaceScale")) {
        const json& v = j["interfaceScale"];
        if (!v.is_number_integer() || v.get<int64_t>() < 1 || v.get<int64_t>() > kMaxScalePercent) {
            problem = file.string() + ": 'interfaceScale' must be a whole percent from 1 to " +
                      std::to_string(kMaxScalePercent);
            return std::nullopt;
        }
        s.interfaceScale = v.get<int>();
    }
    return s;
}

bool WriteWindowState(const std::filesystem::path& file, const WindowState& s) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    json j = {{"x", s.bounds.x},           {"y", s.bounds.y},      {"width", s.bounds.width},
              {"height", s.bounds.height}, {"display", s.display}, {"fullscreen", s.fullscreen}};
    // The reader refuses a scale below 1 along with the whole file, so an unset scale is left out
    // and not written as 0.
    if (s.interfaceScale > 0) j["interfaceScale"] = s.interfaceScale;
    const std::filesystem::path unfinished = file.string() + ".partial";
    {
        // The inner block closes the stream before the rename, so the finished file is what gets
        // moved.
        std::ofstream out(unfinished, std::ios::binary | std::ios::trunc);
        out << j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
        if (!out.flush()) return false;
    }
    // Sets `ec` afresh, so an earlier error from create_directories does not decide the result; a
    // folder that could not be made shows up when the stream fails.
    std::filesystem::rename(unfinished, file, ec);
    return !ec;
}

WindowState ClampToDisplays(WindowState s, std::span<const WindowRect> displays) {
    if (displays.empty()) return s;
    if (s.display < 0 || s.display >= static_cast<int>(displays.size())) s.display = 0;
    const WindowRect& d = displays[static_cast<size_t>(s.display)];
    WindowRect& b = s.bounds;
    // The lower limit gives way on a small display, because clamp needs low <= high: a display 150
    // wide makes both limits 150, not 180 and 150.
    b.width = std::clamp(b.width, std::min(kMinWindowWidth, d.width), std::max(d.width, 1));
    b.height = std::clamp(b.height, std::min(kMinWindowHeight, d.height), std::max(d.height, 1));
    // Needs the final size from above. On a display 1920 wide at 0, a window 400 wide at x 1800
    // moves to 1520.
    b.x = std::clamp(b.x, d.x, d.x + d.width - b.width);
    b.y = std::clamp(b.y, d.y, d.y + d.height - b.height);
    return s;
}

WindowRect ScaledWindow(int percent, float density, const WindowRect& usable, int centreX, int centreY) {
    // 150 percent at density 2 asks for factor 3; a density below 1 counts as 1. One factor for
    // both sides keeps the shape, until a minimum size steps in below.
    const float wanted = static_cast<float>(percent) / 100 * std::max(density, 1.0f);
    const float fit = std::min({wanted, static_cast<float>(usable.width) / kLogicalWidth,
                                static_cast<float>(usable.height) / kLogicalHeight});
    WindowRect w;
    w.width = std::max(kMinWindowWidth, static_cast<int>(std::lround(kLogicalWidth * fit)));
    w.height = std::max(kMinWindowHeight, static_cast<int>(std::lround(kLogicalHeight * fit)));
    w.x = centreX - w.width / 2;
    w.y = centreY - w.height / 2;
    // Passes `usable` as the only display, index 0, so a window raised to the minimum size is
    // still shrunk and moved to fit.
    return ClampToDisplays(WindowState{w, 0, false, 0}, std::span(&usable, 1)).bounds;
}

}  // namespace hf
