// Every priced handler the buy buttons are dimmed for is an operation of the controller, under
// the name its buttons bind, and the families are all there: 11 bee and 8 product researches,
// 8 machine upgrades, 5 paid hires (the first candidate is free) and 2 wallpapers.
#include <gtest/gtest.h>

#include <string>

#include "game/factory/GameController.h"
#include "game/panels/PriceTags.h"

namespace hf {
namespace {

TEST(PriceTags, EveryPricedHandlerIsAnOperationOfTheController) {
    constexpr std::string_view kController = "GameController.";
    size_t paid = 0;
    for (const PriceTags::PricedHandler& h : PriceTags::Handlers()) {
        ASSERT_TRUE(h.binding.starts_with(kController)) << h.binding;
        EXPECT_NE(GameController::StaticType().FindOp(h.binding.substr(kController.size())), nullptr)
            << h.binding;
        if (h.price > 0) ++paid;
    }
    EXPECT_EQ(PriceTags::Handlers().size(), 11u + 8u + 8u + 6u + 2u);
    EXPECT_EQ(paid, 11u - 1u + 8u + 8u + 5u + 2u);  // bee 2 is free too
}

}  // namespace
}  // namespace hf
