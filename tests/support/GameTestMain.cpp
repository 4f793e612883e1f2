// The game's tests (and the window's, which draw its scenes) know every component type.
#include <gtest/gtest.h>

#include "engine/EngineTypes.h"
#include "engine/core/Log.h"
#include "engine/scene/Schema.h"
#include "game/GameSettings.h"
#include "game/GameTypes.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    hf::Log::KeepAllByDefault();  // tests ask about any line since the start
    hf::RegisterEngineTypes(hf::Types());
    hf::RegisterGameTypes(hf::Types());
    hf::RegisterGameSettings(hf::SettingRows());
    return RUN_ALL_TESTS();
}
