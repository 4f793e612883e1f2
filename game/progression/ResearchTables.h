#pragma once
// The research offers, one row per kind: its number names its in-progress flag
// (Research2True), its start handler (UpgradeBee2) and its pages (BeeResearchPage2), and the
// row holds what the offer costs, how long it runs and what the announcement says.
#include <array>
#include <cstdint>
#include <string_view>

namespace hf {

struct BeeResearchRow {
    int number;     // the bee kind researched, 2 to 12; BeeLevel, BeeSpeed at completion
    int32_t price;  // 0: free, its handler tests no money at all
    float length;   // research units
    std::string_view name;
    std::string_view speedText;
    std::string_view honeyText;
    int32_t beeDelivery;  // BeeDelivery at completion
};

inline constexpr std::array<BeeResearchRow, 11> kBeeResearch{{
    {2, 0, 50, "Red Bee", "Speed : 2 km/h", "Collect Honey : 2", 2},
    {3, 500, 80, "Black Bee", "Speed : 3 km/h", "Collect Honey : 4", 4},
    {4, 700, 110, "Green Bee", "Speed : 4 km/h", "Collect Honey : 6", 6},
    {5, 1000, 150, "Rabbit Bee", "Speed : 5 km/h", "Collect Honey : 8", 8},
    {6, 1500, 200, "Cow Bee", "Speed : 6 km/h", "Collect Honey : 10", 10},
    {7, 2500, 250, "Biker Bee", "Speed : 7 km/h", "Collect Honey : 12", 12},
    {8, 3500, 300, "Pilot Bee", "Speed : 8 km/h", "Collect Honey : 14", 14},
    {9, 5500, 350, "Protective Bee", "Speed : 9 km/h", "Collect Honey : 16", 16},
    {10, 8000, 400, "Solder Bee", "Speed : 10 km/h", "Collect Honey : 18", 18},
    {11, 10000, 450, "Fighter Pilot Bee", "Speed : 11 km/h", "Collect Honey : 20", 20},
    {12, 50000, 500, "Rocket Bee", "Speed : 12 km/h", "Collect Honey : 22", 22},
}};

struct ProductResearchRow {
    int number;  // the product kind researched, 2 to 9; ProductLevel at completion
    int32_t price;
    float length;  // research units
    std::string_view name;
    std::string_view honeyText;
    std::string_view payoutText;
    int32_t productUsed;  // ProductUsed and ProductPrice at completion
    int32_t productPrice;
};

inline constexpr std::array<ProductResearchRow, 8> kProductResearch{{
    {2, 1000, 50, "Squeeze Bottle", "Use Honey : 8", "Price of Product : 15", 8, 15},
    {3, 2000, 80, "Refined Honey", "Use Honey : 15", "Price of Product : 30", 15, 30},
    {4, 3000, 110, "Honeycomb Box", "Use Honey : 20", "Price of Product : 50", 20, 50},
    {5, 4000, 150, "Honey Shampoo", "Use Honey : 25", "Price of Product : 80", 25, 80},
    {6, 5000, 200, "Honey Tea", "Use Honey : 30", "Price of Product : 120", 30, 120},
    {7, 7000, 270, "Jungle Honey", "Use Honey : 35", "Price of Product : 150", 35, 150},
    {8, 10000, 370, "Honey Capsule", "Use Honey : 40", "Price of Product : 250", 40, 250},
    {9, 50000, 500, "Honey Wine", "Use Honey : 45", "Price of Product : 500", 45, 500},
}};

}  // namespace hf
