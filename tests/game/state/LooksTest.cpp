// The word-at-a-time test of the research and upgrade tables: a flag is found wherever it sits,
// in a whole word or in the bytes after the last one.
#include <gtest/gtest.h>

#include <array>

#include "game/state/Looks.h"

namespace hf {
namespace {

template <size_t N>
void EveryPlaceIsFound() {
    std::array<bool, N> flags{};
    EXPECT_FALSE(AnySet(flags)) << N << " flags, none set";
    for (size_t i = 0; i < N; ++i) {
        flags.fill(false);
        flags[i] = true;
        EXPECT_TRUE(AnySet(flags)) << N << " flags, entry " << i << " set";
    }
}

TEST(AnySetTest, FindsAFlagAtEveryPlace) {
    EveryPlaceIsFound<3>();   // shorter than a word
    EveryPlaceIsFound<8>();   // one word: the upgrades
    EveryPlaceIsFound<11>();  // a word and three: the bees
    EveryPlaceIsFound<16>();
}

}  // namespace
}  // namespace hf
