// Saving the progress: the round trip across two runs of the application, the moments that
// save besides the menu button, and the two handlers of the test and reset buttons.

#include "game/state/SaveData.h"
#include "tests/game/state/StateTestFixture.h"

namespace hf::state_testing {
namespace {

using G = GameController;

// Writes a distinct value into every saved field through the schema, as the console would.
void FillSavedFields(GameController& gc, int32_t first) {
    // Walks the keys in saved order and counts up from first, so no two fields share a value and a
    // swapped pair would show. From 3, CheckReview gets 3, BeeSpeed 4, BeeDelivery 5, targetExp
    // 6.25, and the last of the 49 keys gets 51.
    for (const SavedKey& row : SavedKeys()) {
        const FieldInfo* f = G::StaticType().FindField(row.key);
        // A failed ASSERT leaves only this helper, not the test that called it; here it keeps a
        // null field from being dereferenced below.
        ASSERT_NE(f, nullptr);
        const Value v = row.IsFloat() ? Value(first + 0.25) : Value(int64_t{first});
        ASSERT_TRUE(f->codec->Set(f->Address(&gc), v)) << row.key;
        ++first;
    }
}

// Repeats the counting of FillSavedFields, so it must be given the same first. The quarter added
// to floats is exact in binary, which lets the values be compared for equality rather than
// nearness.
void ExpectSavedFields(GameController& gc, int32_t first) {
    for (const SavedKey& row : SavedKeys()) {
        const FieldInfo* f = G::StaticType().FindField(row.key);
        const double expected = row.IsFloat() ? first + 0.25 : first;
        EXPECT_EQ(AsNumber(f->codec->Get(f->Address(&gc))), expected) << row.key;
        ++first;
    }
}

TEST_F(StateTest, SavedProgressComesBackInTheNextRun) {
    GameController& gc = OpenFactory();
    FillSavedFields(gc, 3);
    gc.SaveAllData();
    Frames(1);  // the store commits at the end of the frame
    EndRun();

    GameController& again = OpenFactory();
    ExpectSavedFields(again, 3);
}

TEST_F(StateTest, SaveWritesTheSavedKeysOnly) {
    GameController& gc = OpenFactory();
    // These unsaved fields are given values that differ from a fresh start, so their absence from
    // the store below is not just a matter of nothing having changed.
    SharedState::Research = 1;
    SharedState::currentResearchDelay = 12;
    Named<bool>(gc, "Research3True") = true;
    gc.SaveAllData();
    for (const SavedKey& row : SavedKeys()) EXPECT_TRUE(prefs().HasKey(row.key)) << row.key;
    for (const char* notSaved : {"Research", "currentResearchDelay", "Research3True", "CheckLevel",
                                 "StaffInt", "MoneySound", "HoneySound", "Music", "Fx"})
        EXPECT_FALSE(prefs().HasKey(notSaved)) << notSaved;
    // Floats stay floats in the store.
    ASSERT_NE(prefs().Find("targetExp"), nullptr);
    // The store keeps a variant per key; asking for its alternative catches a float written as an
    // integer, which a read of the number alone could miss.
    EXPECT_TRUE(std::holds_alternative<float>(*prefs().Find("targetExp")));
    EXPECT_TRUE(std::holds_alternative<int32_t>(*prefs().Find("Money")));
}

TEST_F(StateTest, ClosingTheWindowSavesWithoutTheMenu) {
    OpenFactory();
    Frames(3);
    SharedState::Money = 4321;
    SharedState::currentExp = 17.5f;
    world().Quit();
    // The fallback of -1 cannot be mistaken for the amount set above, so a key that was never
    // written fails the check.
    EXPECT_EQ(prefs().GetInt("Money", -1), 4321);
    EndRun();

    OpenFactory();
    EXPECT_EQ(SharedState::Money, 4321);
    EXPECT_EQ(SharedState::currentExp, 17.5f);
}

TEST_F(StateTest, GoingToTheBackgroundSavesComingBackDoesNot) {
    OpenFactory();
    // Pause(false) is the return to the foreground. It comes first, while the store has no Money
    // key yet, so that a save made by it could be seen.
    world().Pause(false);
    EXPECT_FALSE(prefs().HasKey("Money"));
    SharedState::Money = 900;
    world().Pause(true);
    EXPECT_EQ(prefs().GetInt("Money", -1), 900);
}

TEST_F(StateTest, AutosaveEveryThirtySecondsByDefault) {
    OpenFactory();
    SharedState::Money = 1234;
    // At 60 frames a second this stops at 29 s, one second short of the save; the next 120 frames
    // reach 31 s. The last stretch ends at 61 s, just past the second save at 60 s. The spare
    // second on each side keeps rounding in the summed frame times from deciding the result.
    Frames(29 * 60);
    EXPECT_FALSE(prefs().HasKey("Money"));
    Frames(2 * 60);
    EXPECT_EQ(prefs().GetInt("Money", -1), 1234);
    SharedState::Money = 2345;
    Frames(30 * 60);
    EXPECT_EQ(prefs().GetInt("Money", -1), 2345);
}

TEST_F(StateTest, AutosaveIntervalIsASetting) {
    OpenFactory({"autosaveSeconds=1"});  // the shortest interval the setting takes
    Frames(59);
    EXPECT_FALSE(prefs().HasKey("Money"));
    Frames(2);
    EXPECT_TRUE(prefs().HasKey("Money"));
}

TEST_F(StateTest, AutosaveOffWithZero) {
    OpenFactory({"autosaveSeconds=0"});
    // Two minutes of frames, or four of the default intervals. The IsInvoking check then shows
    // that no timed call is pending at all, not merely that none has come due.
    Frames(120 * 60);
    EXPECT_FALSE(prefs().HasKey("Money"));
    EXPECT_FALSE(Controller().IsInvoking());
}

TEST_F(StateTest, ResetPrefabPutsBackPartOfTheProgress) {
    GameController& gc = OpenFactory();
    // Filling from 3 leaves no saved field at its reset value: ProductUsed holds 19 and
    // ProductPrice 20 before both go to 10, and HoneyTank holds 17 before it goes to 100.
    FillSavedFields(gc, 3);
    // CheckLevel, StaffInt and MoneySound are not saved keys, so the fill above does not reach
    // them and they are moved off their reset values by hand.
    gc.CheckLevel = 0;
    gc.StaffInt = 4;
    gc.MoneySound = 77;
    Named<bool>(gc, "UpgradeTank2True") = true;
    SharedState::Research = 1;
    // std::tuple built from these variables holds copies, so the names keep the amounts from
    // before the reset even though the fields themselves may change.
    const auto [expNow, shown, score, honey, total, earned] =
        std::tuple(SharedState::currentExp, SharedState::showExp, SharedState::TotolScore, SharedState::Honey,
                   SharedState::HoneyTotol, SharedState::EaringMoney);
    const auto [sky, buy2, buy3, review] = std::tuple(SharedState::WallpaperSky, SharedState::Wallpaperbuy2,
                                                      SharedState::Wallpaperbuy3, SharedState::CheckReview);
    const auto [hire1, hire6, lv10, lv99, howto] =
        std::tuple(Named<int32_t>(gc, "StaffHire1"), Named<int32_t>(gc, "StaffHire6"),
                   Named<int32_t>(gc, "getLv10"), gc.getLv99, gc.Howtoplay);

    gc.ResetPrefab();

    EXPECT_EQ(SharedState::Money, 0);  // not the new-game 500
    EXPECT_EQ(SharedState::targetExp, 100.0f);
    for (int32_t one :
         {SharedState::BeeSpeed, SharedState::BeeDelivery, SharedState::Wallpaper, SharedState::LevelBelt,
          SharedState::LevelPump, SharedState::LevelGear, SharedState::LevelTank, SharedState::Level,
          SharedState::BeeLevel, SharedState::ProductLevel, SharedState::MachineSpeed, gc.ResearchSpeed,
          gc.CheckLevel, gc.StaffInt})
        EXPECT_EQ(one, 1);
    EXPECT_EQ(SharedState::HoneyTank, 100);
    EXPECT_EQ(SharedState::ProductUsed, 10);
    EXPECT_EQ(SharedState::ProductPrice, 10);
    EXPECT_EQ(SharedState::Research, 0);
    for (int32_t zero :
         {Named<int32_t>(gc, "StaffResearchSlot1"), Named<int32_t>(gc, "StaffResearchSlot2"),
          Named<int32_t>(gc, "StaffResearchSlot3"), gc.StaffNumber, gc.MoneySound, gc.HoneySound})
        EXPECT_EQ(zero, 0);
    // Left as they were.
    EXPECT_EQ(std::tuple(SharedState::currentExp, SharedState::showExp, SharedState::TotolScore,
                         SharedState::Honey, SharedState::HoneyTotol, SharedState::EaringMoney),
              std::tuple(expNow, shown, score, honey, total, earned));
    EXPECT_EQ(std::tuple(SharedState::WallpaperSky, SharedState::Wallpaperbuy2, SharedState::Wallpaperbuy3,
                         SharedState::CheckReview),
              std::tuple(sky, buy2, buy3, review));
    EXPECT_EQ(std::tuple(Named<int32_t>(gc, "StaffHire1"), Named<int32_t>(gc, "StaffHire6"),
                         Named<int32_t>(gc, "getLv10"), gc.getLv99, gc.Howtoplay),
              std::tuple(hire1, hire6, lv10, lv99, howto));
    EXPECT_TRUE(Named<bool>(gc, "UpgradeTank2True"));
    // Nothing is written until the next save.
    EXPECT_FALSE(prefs().HasKey("Money"));
}

TEST_F(StateTest, TestButtonMoneyIsCappedByTheNextTick) {
    GameController& gc = OpenFactory();
    // This is 995000, and the button adds 5000, so the sum passes the cap of 999999 by exactly
    // one. The handler itself does not clamp; the cut comes with the next frame.
    SharedState::Money = 999999 - 4999;
    gc.TestbameButton();
    EXPECT_EQ(SharedState::Money, 1000000);
    Frames(1);
    EXPECT_EQ(SharedState::Money, 999999);
}

}  // namespace
}  // namespace hf::state_testing
