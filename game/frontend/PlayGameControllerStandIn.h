#pragma once
// Stands in for the game-services wrapper until it joins this branch: the same class-wide
// operations, answering as a client that is signed out. Not a component type.
#include <cstdint>

namespace hf {

class Log;

class PlayGameController {
public:
    static void PostToLeaderboard(int32_t newScore);
    static void ShowLeaderboardUI();

    // Where the lines go; the runtime's log while a world runs, nowhere otherwise.
    static inline Log* log = nullptr;
};

}  // namespace hf
