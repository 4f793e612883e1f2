// The controller's schema, made of the parts of several subsystems: every name the game has
// is there once, of the right kind; the saved keys come in the order the start-up reads them;
// numbered families are named after the rows of their tables.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/scene/Codecs.h"
#include "game/factory/GameController.h"
#include "game/state/SaveData.h"

namespace hf {
namespace {

// Splits at any run of white space. Neighbouring string literals are joined by the compiler with
// nothing between them, so each piece of a list needs a space before the next one, or two names
// fuse into one that the schema lacks.
std::vector<std::string> Words(const char* text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// Separates fields by their classWide flag: ClassWide names must have it set, Field names must
// not. Operation names are looked up among the ops instead of the fields.
enum class Kind { ClassWide, Field, Operation };

// The expected names, spelled exactly as in the schema, odd spellings included, because lookups
// compare the whole text. A field or operation added to the controller must be added here too, or
// the count at the end of the test no longer matches. Keep one entry per kind: a std::map drops a
// second entry with the same key without a word.
const std::map<Kind, const char*> kNames{
    {Kind::ClassWide,
     "currentExp targetExp showExp currentResearchDelay currentUpgradeBeltDelay DelayUpgradeBelt "
     "currentUpgradePumpDelay DelayUpgradePump currentUpgradeGearDelay DelayUpgradeGear "
     "currentUpgradeTankDelay DelayUpgradeTank Research Honey HoneyTotol Money TotolScore EaringMoney "
     "BeeDelivery BeeSpeed Level LevelTank LevelBelt LevelPump LevelGear HoneyTank ProductPrice "
     "ProductUsed MachineSpeed BeeLevel ProductLevel Wallpaper WallpaperSky Wallpaperbuy2 Wallpaperbuy3 "
     "CheckReview"},
    {Kind::Field,
     "ResearchSpeed StaffResearchSlot1 StaffResearchSlot2 StaffResearchSlot3 StaffHire1 StaffHire2 "
     "StaffHire3 StaffHire4 StaffHire5 StaffHire6 StaffNumber getLv10 getLv20 getLv30 getLv40 getLv50 "
     "getLv60 getLv70 getLv80 getLv90 getLv99 Howtoplay MoneySound HoneySound CheckLevel StaffInt "
     "Research2True Research3True Research4True Research5True Research6True Research7True Research8True "
     "Research9True Research10True Research11True Research12True ResearchProduct2True "
     "ResearchProduct3True ResearchProduct4True ResearchProduct5True ResearchProduct6True "
     "ResearchProduct7True ResearchProduct8True ResearchProduct9True UpgradeBelt2True UpgradeBelt3True "
     "UpgradePump2True UpgradePump3True UpgradeGear2True UpgradeGear3True UpgradeTank2True "
     "UpgradeTank3True ShowExpText CurrntExpText TargetExpText CheckLevelupTextTest BeeLevelTextTest "
     "CheckReviewTextTest StaffCheck1Text StaffCheck2Text StaffCheck3Text LvTMP MoneyTMP EaringMoneyTMP "
     "StaffNumberHireTMP TotolScoreReportTMP BeeDeliveryTMP BeeSpeedReportTMP ProductPriceReportTMP "
     "ProductUseReportTMP ResearchSpeedReportTMP ResearchSpeedTableTMP MachineSpeedReportTMP "
     "HoneyReportTMP HoneyTankReportTMP HoneyTotolReportTMP WallpaperBG Tanks Belt Pump Gear SmallGear "
     "PopupHowtoPlay SoundNormal SoundDevil WallpaperSkyBG IconDevilBottom Musicvolume Fxvolume "
     "SliderSumScore sliderResearch music DeveloperPanel PopupLevelup PopupClearStepOne PopupClearGame "
     "DelayResearch PopupResearch ButtonResearch sliderResearchObject ShowResearchTMP ResearchTimeLeftTMP "
     "BeePeakDetailTMP ProductPeakDetailTMP HowtoPlayPageTMP "
     "TimeLeftUpgradeBelt TimeLeftUpgradeBelt3 TimeLeftUpgradePump TimeLeftUpgradePump3 TimeLeftUpgradeGear "
     "TimeLeftUpgradeGear3 TimeLeftUpgradeTank TimeLeftUpgradeTank3 "
     "BeeResearchPage2 BeeResearchPage3 BeeResearchPage4 BeeResearchPage5 BeeResearchPage6 "
     "BeeResearchPage7 BeeResearchPage8 BeeResearchPage9 BeeResearchPage10 BeeResearchPage11 "
     "BeeResearchPage12 BeeResearchPage2update BeeResearchPage3update BeeResearchPage4update "
     "BeeResearchPage5update BeeResearchPage6update BeeResearchPage7update BeeResearchPage8update "
     "BeeResearchPage9update BeeResearchPage10update BeeResearchPage11update BeeResearchPage12update "
     "BeeResearchPage3Lock BeeResearchPage4Lock BeeResearchPage5Lock BeeResearchPage6Lock "
     "BeeResearchPage7Lock BeeResearchPage8Lock BeeResearchPage9Lock BeeResearchPage10Lock "
     "BeeResearchPage11Lock BeeResearchPage12Lock imageBeePeak2 imageBeePeak3 imageBeePeak4 "
     "imageBeePeak5 imageBeePeak6 imageBeePeak7 imageBeePeak8 imageBeePeak9 imageBeePeak10 "
     "imageBeePeak11 imageBeePeak12 PopupBeeResearch egg PopupNewBee Newbee NameNewbeeTMP "
     "SpeedNewbeeTMP CollectNewbeeTMP ProductResearchPage2 ProductResearchPage3 ProductResearchPage4 "
     "ProductResearchPage5 ProductResearchPage6 ProductResearchPage7 ProductResearchPage8 "
     "ProductResearchPage9 ProdoctResearchPage2update ProdoctResearchPage3update "
     "ProdoctResearchPage4update ProdoctResearchPage5update ProdoctResearchPage6update "
     "ProdoctResearchPage7update ProdoctResearchPage8update ProdoctResearchPage9update "
     "ProductResearchPage3Lock ProductResearchPage4Lock ProductResearchPage5Lock "
     "ProductResearchPage6Lock ProductResearchPage7Lock ProductResearchPage8Lock "
     "ProductResearchPage9Lock imageProductPeak2 imageProductPeak3 imageProductPeak4 "
     "imageProductPeak5 imageProductPeak6 imageProductPeak7 imageProductPeak8 imageProductPeak9 "
     "PopupProductResearch product PopupNewProduct Newproduct ProductNameTMP ProductUseTMP "
     "ProductPriceTMP ButtonUpgradeBelt ButtonUpgradeBelt3 sliderUpgradeBeltObject "
     "sliderUpgradeBeltObject3 sliderUpgradeBelt sliderUpgradeBelt3 imageUpgradeBelt2 "
     "imageUpgradeBelt3 BeltIcon PopupNewUpgradeBelt NameBeltTMP MachineBeltSpeedTMP "
     "ButtonUpgradePump ButtonUpgradePump3 sliderUpgradePumpObject sliderUpgradePumpObject3 "
     "sliderUpgradePump sliderUpgradePump3 imageUpgradePump2 imageUpgradePump3 PumpIcon "
     "PopupNewUpgradePump NamePumpTMP MachinePumpSpeedTMP ButtonUpgradeGear ButtonUpgradeGear3 "
     "sliderUpgradeGearObject sliderUpgradeGearObject3 sliderUpgradeGear sliderUpgradeGear3 "
     "imageUpgradeGear2 imageUpgradeGear3 GearIcon PopupNewUpgradeGear NameGearTMP "
     "MachineGearSpeedTMP ButtonUpgradeTank ButtonUpgradeTank3 sliderUpgradeTankObject "
     "sliderUpgradeTankObject3 sliderUpgradeTank sliderUpgradeTank3 imageUpgradeTank2 "
     "imageUpgradeTank3 TankIcon PopupNewUpgradeTank NameTankTMP MachineTankSpeedTMP HireButton StaffPage "
     "DismissButton StaffSelect StaffDetailTMP StaffHireSlot1 StaffHireSlot2 StaffHireSlot3 "
     "PopupUpgrade PopupHireWalker PopupHowtoHire PopupReport PopupBeePeak PopupProductPeak "
     "PopupMainMenu PopupOption PopupNoMoney PopupLeave LeaveWarningTMP PopupHowtoPlayPage1 "
     "PopupHowtoPlayPage2 "
     "PopupHowtoPlayPage3 PopupHowtoPlayPage4 UpgradeWallpaper2 UpgradeWallpaper3 ActiveWallpaper2 "
     "ActiveWallpaper3 ActiveButton1 ActiveButton2 ActiveButton3 ChangeButton1 ChangeButton2 "
     "ChangeButton3 PopupDevilMode DevilModeOffer SavedNote savedNoteLeft ShortcutKeysTMP "
     "TransferMessageTMP InterfaceScale InterfaceScaleTMP PopupTimeAway TimeAwayBar TimeAwayTMP "
     "PopupWelcomeBack WelcomeBackTMP WelcomeBackFigures OfflineSwitchTMP awaySeconds awayMoney "
     "awayScore awayHoney awayProductsSold awayLevels awayMilestones awayPestsTapped"},
    {Kind::Operation,
     "SaveAllData ResetPrefab TestbameButton CheckLevelup CloseLevelup CheckHireStaff CheckResearchbee "
     "CheckProduct "
     "CheckupdateTank CheckupdateGear CheckupdateBelt CheckupdatePump CheckWallpaper "
     "ShowBeePeak2 ShowBeePeak3 ShowBeePeak4 ShowBeePeak5 ShowBeePeak6 ShowBeePeak7 "
     "ShowBeePeak8 ShowBeePeak9 ShowBeePeak10 ShowBeePeak11 ShowBeePeak12 ShowProductPeak2 "
     "ShowProductPeak3 ShowProductPeak4 ShowProductPeak5 ShowProductPeak6 ShowProductPeak7 "
     "ShowProductPeak8 ShowProductPeak9 "
     "UpgradeBee2 UpgradeBee3 UpgradeBee4 UpgradeBee5 UpgradeBee6 UpgradeBee7 UpgradeBee8 "
     "UpgradeBee9 UpgradeBee10 UpgradeBee11 UpgradeBee12 UpgradeProduct2 UpgradeProduct3 "
     "UpgradeProduct4 UpgradeProduct5 UpgradeProduct6 UpgradeProduct7 UpgradeProduct8 "
     "UpgradeProduct9 UpgradeBelt2 UpgradeBelt3 UpgradePump2 UpgradePump3 UpgradeGear2 UpgradeGear3 "
     "UpgradeTank2 UpgradeTank3 HireStaff1 HireStaff2 HireStaff3 HireStaff4 HireStaff5 HireStaff6 "
     "DismissStaff1 DismissStaff2 DismissStaff3 DismissStaff4 DismissStaff5 DismissStaff6 "
     "OpenResearch OpenUpgrade OpenHire OpenBeeReSearch OpenProductReSearch CloseResearch "
     "Closepgrade CloseHire CloseBeeReSearch CloseProductReSearch ClosePopupNewbee "
     "ClosePopupNewProduct ClosePopupUpgradeBelt ClosePopupUpgradePump ClosePopupUpgradeGear "
     "ClosePopupUpgradeTank Next Prev CloseHowtoplay OpenProduct OpenReport OpenBeePeak "
     "OpenProductPeak OpenMenu OpenHowtoHire OpenOption OpenNoMoney CloseHowtoHire CloseProduct "
     "CloseReport CloseBeePeak CloseProductPeak CloseMenu CloseNoMoney OpenHowtoplayPage1 "
     "OpenHowtoplayPage2 OpenHowtoplayPage3 OpenHowtoplayPage4 OptionOk BackToMain LeaveFactory "
     "StayInFactory "
     "BuyUpgradeWallpaper2 BuyUpgradeWallpaper3 ChangeWallpaper1 ChangeWallpaper2 ChangeWallpaper3 "
     "NexttoDevilPopup OkDevilMode CancelDevilMode WatchAds ReceiveReward SaveNow ExportProgress "
     "ImportProgress ChangeInterfaceScale SkipTimeAway CloseWelcomeBack ToggleTimeAway"},
};

TEST(StateSchema, EveryNameOfTheControllerIsThereOnceAndOfItsKind) {
    const TypeInfo& type = GameController::StaticType();
    EXPECT_EQ(type.name, "GameController");
    // Counts listed words, repeats included. A name listed twice, or under two kinds, raises this
    // count but not the number of distinct names in the schema, so the final comparison fails.
    size_t named = 0;
    for (const auto& [kind, names] : kNames) {
        for (const std::string& name : Words(names)) {
            ++named;
            if (kind == Kind::Operation) {
                EXPECT_NE(type.FindOp(name), nullptr) << name;
                continue;
            }
            const FieldInfo* f = type.FindField(name);
            // Stops the test here, since the next check reads through the pointer. Operations need
            // no such stop: their pointer is only compared, so all missing ones are reported in
            // one go.
            ASSERT_NE(f, nullptr) << name;
            EXPECT_EQ(f->classWide, kind == Kind::ClassWide) << name;
        }
    }
    // Nothing beyond these, and no name twice (a numbered family named after the wrong table
    // would repeat or add names).
    std::map<std::string, int> seen;
    // Fields and operations are counted in one map, so a name used once as a field and once as an
    // operation also shows up as two.
    for (const FieldInfo& f : type.fields) ++seen[f.name];
    for (const OpInfo& o : type.ops) ++seen[o.name];
    for (const auto& [name, times] : seen) EXPECT_EQ(times, 1) << name;
    // Together with the lookups above this makes the two sets equal: every listed name was found,
    // so an equal count leaves no room for an unlisted one. One extra operation in the schema, for
    // instance, makes seen one larger than named.
    EXPECT_EQ(seen.size(), named);
}

TEST(StateSchema, SavedKeysInTheOrderTheStartUpReadsThem) {
    // Written out by hand instead of being derived from the schema, so that moving a field to
    // another saved place fails here. A new saved field needs its name at its place in this list
    // and a change to both counts below.
    const std::vector<std::string> order = Words(
        "CheckReview BeeSpeed BeeDelivery targetExp currentExp showExp Wallpaper WallpaperSky Wallpaperbuy2 "
        "Wallpaperbuy3 LevelBelt LevelPump LevelGear LevelTank HoneyTank TotolScore ProductUsed ProductPrice "
        "Level BeeLevel ProductLevel ResearchSpeed MachineSpeed Honey HoneyTotol EaringMoney Money "
        "StaffResearchSlot1 StaffResearchSlot2 StaffResearchSlot3 StaffHire1 StaffHire2 StaffHire3 "
        "StaffHire4 "
        "StaffHire5 StaffHire6 StaffNumber getLv10 getLv20 getLv30 getLv40 getLv50 getLv60 getLv70 getLv80 "
        "getLv90 getLv99 Howtoplay DevilModeOffer");
    const std::span<const SavedKey> keys = SavedKeys();
    // Both sizes are asserted before the loop, because it indexes order with positions taken from
    // keys.
    ASSERT_EQ(keys.size(), 49u);
    ASSERT_EQ(order.size(), 49u);
    for (size_t i = 0; i < keys.size(); ++i) {
        // The message counts from 1, like the saved places in the schema, while i counts from 0.
        EXPECT_EQ(keys[i].key, order[i]) << "place " << i + 1;
        // The three experience keys are the only floats.
        const bool experience = i >= 3 && i <= 5;
        // Positions 3 to 5 are targetExp, currentExp and showExp. Checking both ways catches an
        // experience key turned into an integer as well as another key turned into a float.
        EXPECT_EQ(keys[i].IsFloat(), experience) << keys[i].key;
    }
}

// A small component with two numbered families, to show how names and rows meet.
struct ProbeRow {
    // The number that ends the member's name, such as 2 in Counter2 and Poke2. It is not the array
    // index.
    int number;
    int32_t value;
};
// The numbers start at 2 so that number and index differ: row 2 is element 0 and row 4 is element
// 2. Code that mixed the two up would reach the wrong element or make a wrong name.
constexpr std::array<ProbeRow, 3> kProbeRows{{{2, 20}, {3, 30}, {4, 40}}};

// A row that gives a piece of text through Key() where ProbeRow has a number. With "Tank3" the
// field becomes UpgradeTank3True, the key standing between a prefix and a suffix.
struct MachineProbeRow {
    std::string_view key;
    std::string_view Key() const { return key; }
};
constexpr std::array<MachineProbeRow, 2> kMachineProbeRows{{{"Belt2"}, {"Tank3"}}};

// Each array takes its size from its row table, so adding a row adds the element that goes with
// it, at the same index. The schema below pairs the two.
class NumberedProbe : public Component {
    HF_COMPONENT(NumberedProbe)
public:
    std::array<int32_t, kProbeRows.size()> Counter{};
    std::array<bool, kMachineProbeRows.size()> Running{};
    // Holds the value of the row last passed to Poke, which lets a test tell which row an
    // operation was bound to.
    int32_t poked = 0;
    // Text, and so not allowed in the saved column. It is left out of the schema below and is
    // described only in the case that expects a refusal.
    std::string label;
    // Takes the whole row rather than its number, so the operation needs no lookup when it is
    // called.
    void Poke(const ProbeRow& row) { poked = row.value; }
};

HF_DESCRIBE(NumberedProbe, b) {
    // Gives Counter2, Counter3 and Counter4 the saved places 5, 6 and 7. The tests here read
    // savedOrder from this schema directly; SavedFieldsOf would refuse it, since places 1 to 4 are
    // empty.
    HF_NUMBERED(b, Counter, kProbeRows, 5);
    // No saved place is given, so these fields keep savedOrder 0, which means not saved.
    AddNumberedFields(b, "Upgrade", &NumberedProbe::Running, "True", kMachineProbeRows);
    // Makes the operations Poke2, Poke3 and Poke4, each calling Poke with its own row: Poke3
    // leaves 30 in poked.
    HF_NUMBERED_OPS(b, Poke, kProbeRows);
}

TEST(StateSchema, NumberedFamiliesAreNamedAfterTheirRows) {
    const TypeInfo& type = NumberedProbe::StaticType();
    NumberedProbe probe;
    struct Case {
        const char* op;
        int32_t poked;
    };
    // The calls do not follow the table's order, and each expects a value other than the one left
    // by the call before, so an operation that did nothing would be noticed.
    for (const Case& c : {Case{"Poke2", 20}, Case{"Poke4", 40}, Case{"Poke3", 30}}) {
        const OpInfo* op = type.FindOp(c.op);
        ASSERT_NE(op, nullptr) << c.op;
        op->call(&probe);
        EXPECT_EQ(probe.poked, c.poked) << c.op;
    }
    // The two numbers just outside the table, which holds 2 to 4. Poke1 would exist if names were
    // made from positions instead of row numbers.
    EXPECT_EQ(type.FindOp("Poke1"), nullptr);
    EXPECT_EQ(type.FindOp("Poke5"), nullptr);

    // Field "Counter3" is the second element, saved at the second place from 5.
    const FieldInfo* counter3 = type.FindField("Counter3");
    ASSERT_NE(counter3, nullptr);
    // Writes through the codec and the field's address, as a caller that knows only the name
    // would, so the check below covers the offset into the array as well as the name.
    ASSERT_TRUE(counter3->codec->Set(counter3->Address(&probe), Value(int64_t{7})));
    // Comparing the whole array also shows that the neighbours were left alone. The outer
    // parentheses are needed because the macro would otherwise split its arguments at the commas
    // inside the braces.
    EXPECT_EQ(probe.Counter, (std::array<int32_t, 3>{0, 7, 0}));
    // The family starts at place 5 and this is index 1, so 5 + 1 = 6.
    EXPECT_EQ(counter3->savedOrder, 6);

    const FieldInfo* tank = type.FindField("UpgradeTank3True");
    ASSERT_NE(tank, nullptr);
    ASSERT_TRUE(tank->codec->Set(tank->Address(&probe), Value(true)));
    // Tank3 is the second row of its table, so index 1 changes and Belt2 at index 0 stays false.
    EXPECT_EQ(probe.Running, (std::array<bool, 2>{false, true}));
    EXPECT_EQ(tank->savedOrder, 0);
}

// The saved column of a schema must give each saved field its own place, from 1 without a
// gap, and only to numbers; anything else is refused, naming the field, before a save.
TEST(StateSchema, ASlipInTheSavedColumnIsRefused) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing and convert
        // to it.
        void (*describe)(TypeBuilder<NumberedProbe>&);
        const char* field;  // named in the error; nullptr: accepted
    };
    // Each case describes a small schema of its own. In the one with a gap the counters take
    // places 2 to 4, so place 1 is empty and the error names Counter2, the first field after the
    // hole. The last case gives a place to a string.
    const Case cases[] = {
        {"in order", [](TypeBuilder<NumberedProbe>& b) { HF_NUMBERED(b, Counter, kProbeRows, 1); }, nullptr},
        {"given out of order",
         [](TypeBuilder<NumberedProbe>& b) {
             HF_FIELD(b, poked).Saved(1);
             HF_NUMBERED(b, Counter, kProbeRows, 2);
         },
         nullptr},
        {"twice",
         [](TypeBuilder<NumberedProbe>& b) {
             // The counters take places 1, 2 and 3, so poked below asks for the place Counter4
             // already has. The error is expected to name poked, the field described second.
             HF_NUMBERED(b, Counter, kProbeRows, 1);
             HF_FIELD(b, poked).Saved(3);
         },
         "poked"},
        {"with a gap", [](TypeBuilder<NumberedProbe>& b) { HF_NUMBERED(b, Counter, kProbeRows, 2); },
         "Counter2"},
        {"not a number", [](TypeBuilder<NumberedProbe>& b) { HF_FIELD(b, label).Saved(1); }, "label"},
    };
    for (const Case& c : cases) {
        // A new builder for each case keeps the schemas apart and leaves out what HF_DESCRIBE
        // registered for the probe, so only the fields named in the case are judged.
        TypeBuilder<NumberedProbe> b("NumberedProbe");
        c.describe(b);
        const TypeInfo type = b.Build();
        if (!c.field) {
            std::vector<std::string> keys;
            for (const SavedKey& k : SavedFieldsOf(type)) keys.emplace_back(k.key);
            // The accepted cases describe nothing but saved fields, so as many keys must come back
            // as there are fields: three in the first case and four in the second.
            EXPECT_EQ(keys.size(), type.fields.size()) << c.name;
            // Counter4 has the highest place in both accepted cases, 3 in the first and 4 in the
            // second, so it must be the last key.
            EXPECT_EQ(keys.back(), "Counter4") << c.name;
            continue;
        }
        try {
            SavedFieldsOf(type);
            // Reached only when SavedFieldsOf returns without throwing, which would mean the slip
            // went unnoticed.
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const std::logic_error& e) {
            // The space after the field's name makes the match end there, so a longer name that
            // merely begins the same way, such as Counter20 for Counter2, would not pass.
            EXPECT_NE(std::string(e.what()).find(std::string("saved field ") + c.field + " "),
                      std::string::npos)
                << c.name << ": " << e.what();
        }
    }
}

}  // namespace
}  // namespace hf
