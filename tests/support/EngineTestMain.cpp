// The engine's tests know the engine's component types only: the game is not linked.
#include <gtest/gtest.h>

#include "engine/EngineTypes.h"
#include "engine/core/Log.h"
#include "engine/scene/Schema.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    hf::Log::KeepAllByDefault();  // tests ask about any line since the start
    hf::RegisterEngineTypes(hf::Types());
    return RUN_ALL_TESTS();
}
