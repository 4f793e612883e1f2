#pragma once
// What a world is built with: the services it shares with the rest of the run, which outlive it.
#include <filesystem>

namespace hf {

class AdClient;
class AppServices;
class AudioDevice;
class GameServicesClient;
class HttpClient;
class Log;
class Prefs;
class ReviewClient;
class Settings;

struct WorldServices {
    Log& log;
    Prefs& prefs;
    AudioDevice& audio;
    AppServices& app;
    const Settings& settings;
    std::filesystem::path assets;
    // The game-services client; none given: a local one, in memory, owned by the world.
    GameServicesClient* games = nullptr;
    // The HTTP client; none given: one over libcurl, owned by the world.
    HttpClient* http = nullptr;
    // The ad and review clients; none given: local ones, owned by the world.
    AdClient* ads = nullptr;
    ReviewClient* reviews = nullptr;
};

}  // namespace hf
