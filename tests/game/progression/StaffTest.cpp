// Staff: hiring into the research slots in order, refusals, dismissals, the whole progress saved
// at every press, the hire panel's candidate pages and slot pictures, and the restoration.
#include <string>

#include "tests/game/progression/ProgressionFixture.h"

namespace hf::state_testing {
namespace {

using G = GameController;

// Keeps the two staff arrays readable in tests. In StaffHire, entry n - 1 holds the slot number of
// candidate n, or 0 if not hired; in StaffResearchSlot, an entry is 1 when that slot is taken.
// After hiring 1, 2 and 3 they read {1, 2, 3, 0, 0, 0} and {1, 1, 1}.
class StaffTest : public ProgressionTest {
protected:
    // Brings the candidate into view first, since the handler refuses one that is not shown. Tests
    // of that refusal set StaffInt and call the handler themselves.
    void Hire(int n) {
        Controller().StaffInt = n;
        Call("HireStaff" + std::to_string(n));
    }
    // Needs the same order as Hire: StaffInt first, then the handler.
    void Dismiss(int n) {
        Controller().StaffInt = n;
        Call("DismissStaff" + std::to_string(n));
    }
    // Both getters return copies, so a result does not follow later hires.
    std::array<int32_t, 6> Hires() { return Controller().StaffHire; }
    std::array<int32_t, 3> Slots() { return Controller().StaffResearchSlot; }
};

// Needs no StaffInt, because a new game shows candidate 1. Money of 0 proves that this hire is
// free.
TEST_F(StaffTest, ANewGameHiresTheFreeCandidateIntoSlotOne) {
    GameController& gc = OpenNewGame();
    SharedState::Money = 0;
    Frames(1);
    EXPECT_EQ(gc.StaffDetailTMP->text, "Speed + 2");
    EXPECT_EQ(ShownList(gc.StaffSelect), Only(9, 0));
    const SoundCounts before = Sounds();
    Call("HireStaff1");
    // The two ones differ in meaning: the first is the number of the slot candidate 1 went to, the
    // second marks that slot as taken.
    EXPECT_EQ(Hires(), (std::array<int32_t, 6>{1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Slots(), (std::array<int32_t, 3>{1, 0, 0}));
    EXPECT_EQ(gc.StaffNumber, 1);
    // The pace starts at 1 and the member adds 2.
    EXPECT_EQ(gc.ResearchSpeed, 3);
    EXPECT_EQ(SharedState::Money, 0);
    EXPECT_FALSE(Shown(gc.HireButton[0]));
    EXPECT_TRUE(Shown(gc.DismissButton[0]));
    EXPECT_EQ(Sounds(), (SoundCounts{before.buy + 1, before.nomoney, before.getnew}));
}

TEST_F(StaffTest, SlotsFillInOrderAndAFourthHireTakesNothing) {
    GameController& gc = OpenNewGame();
    SharedState::Money = 10000;
    for (int n : {1, 2, 3}) Hire(n);
    EXPECT_EQ(Hires(), (std::array<int32_t, 6>{1, 2, 3, 0, 0, 0}));
    EXPECT_EQ(SharedState::Money, 10000 - 700 - 1000);
    EXPECT_EQ(gc.ResearchSpeed, 1 + 2 + 3 + 4);
    const SoundCounts before = Sounds();
    // The 8300 left would pay for candidate 5, as candidates 4, 5 and 6 together cost 6000, so the
    // refusal comes from the full slots.
    Hire(5);
    EXPECT_EQ(gc.StaffHire[4], 0);
    EXPECT_EQ(SharedState::Money, 8300);
    EXPECT_EQ(gc.StaffNumber, 3);
    EXPECT_EQ(Sounds(), (SoundCounts{before.buy, before.nomoney + 1, before.getnew}));

    // Empties the middle slot, so the next hire shows whether the first free slot is taken or the
    // one after the last hire.
    Dismiss(2);
    EXPECT_EQ(Slots(), (std::array<int32_t, 3>{1, 0, 1}));
    Hire(6);
    EXPECT_EQ(gc.StaffHire[5], 2);  // the freed slot 2, not slot 3
    // From 10 the dismissal takes 3 and the new member adds 7, which makes 14.
    EXPECT_EQ(gc.ResearchSpeed, 1 + 2 + 4 + 7);
}

TEST_F(StaffTest, RefusedHiresTakeNothing) {
    struct Case {
        int candidate, shown;
        int32_t money;
    };
    // Three rows are one unit short of the price. The last has plenty of money but shows candidate
    // 1 while candidate 2's handler is called.
    const Case cases[] = {
        {2, 2, 699},
        {4, 4, 1499},
        {6, 6, 2499},  // too little money
        {2, 1, 5000},  // only the candidate shown is hired
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "candidate " << c.candidate << " shown " << c.shown);
        GameController& gc = OpenNewGame();
        SharedState::Money = c.money;
        // Set by hand and not through Hire, which would always show the candidate it hires.
        gc.StaffInt = c.shown;
        Call("HireStaff" + std::to_string(c.candidate));
        EXPECT_EQ(SharedState::Money, c.money);
        EXPECT_EQ(Hires(), (std::array<int32_t, 6>{}));
        EXPECT_EQ(Slots(), (std::array<int32_t, 3>{}));
        EXPECT_EQ(gc.ResearchSpeed, 1);
        EXPECT_TRUE(Shown(gc.HireButton[static_cast<size_t>(c.candidate - 1)]));
        EndRun();
    }
}

// The starting pace of 1 plus 5, 6 and 7 gives 19, the highest that three slots allow. The money
// comes out at exactly 0, so the three prices add up to 6000.
TEST_F(StaffTest, TheStrongestThreeMakeNineteen) {
    GameController& gc = OpenNewGame();
    SharedState::Money = 6000;
    for (int n : {4, 5, 6}) Hire(n);
    EXPECT_EQ(gc.ResearchSpeed, 19);
    EXPECT_EQ(SharedState::Money, 0);
}

// Every dismiss press answers with the refusal sound once, dismissed or not, and refunds nothing.
TEST_F(StaffTest, DismissFreesTheSlotAndRefundsNothing) {
    GameController& gc = OpenNewGame();
    SharedState::Money = 700;
    Hire(2);
    struct Press {
        int candidate, shown;
        bool dismisses;
    };
    // The order matters. Candidate 2 is first pressed while 1 is shown, then 3 is pressed without
    // having been hired; neither may touch the member. The third press dismisses, and the fourth
    // finds nobody left.
    for (const Press& p : {Press{2, 1, false}, Press{3, 3, false}, Press{2, 2, true}, Press{2, 2, false}}) {
        SCOPED_TRACE(::testing::Message() << "dismiss " << p.candidate << " shown " << p.shown);
        const SoundCounts before = Sounds();
        const int32_t speed = gc.ResearchSpeed;
        gc.StaffInt = p.shown;
        Call("DismissStaff" + std::to_string(p.candidate));
        EXPECT_EQ(Sounds(), (SoundCounts{before.buy, before.nomoney + 1, before.getnew}));
        // Only the third press may take the bonus of 3, bringing the pace from 4 to 1; a second
        // deduction would push it below 1.
        EXPECT_EQ(gc.ResearchSpeed, p.dismisses ? speed - 3 : speed);
    }
    EXPECT_EQ(SharedState::Money, 0);
    EXPECT_EQ(Hires(), (std::array<int32_t, 6>{}));
    EXPECT_EQ(Slots(), (std::array<int32_t, 3>{}));
    EXPECT_EQ(gc.StaffNumber, 0);
    EXPECT_TRUE(Shown(gc.HireButton[1]));
    EXPECT_FALSE(Shown(gc.DismissButton[1]));
}

// The developer reset empties the slots and ResearchSpeed but keeps the hires: dismissing such
// a member frees it without taking a bonus or a count a second time.
TEST_F(StaffTest, DismissAfterTheResetTakesNoBonusTwice) {
    // Candidate 2 is still marked as hired but no longer counted. Taking the 3 again would leave
    // the pace below 1, and the member count would drop below 0.
    GameController& gc = OpenNewGame();
    SharedState::Money = 700;
    Hire(1);
    Hire(2);
    Call("ResetPrefab");
    Dismiss(2);
    EXPECT_EQ(gc.StaffHire[1], 0);
    EXPECT_EQ(gc.ResearchSpeed, 1);
    EXPECT_EQ(gc.StaffNumber, 0);
    EXPECT_TRUE(Shown(gc.HireButton[1]));
}

// A hire or dismiss writes the whole staff in this frame's one commit, so the store never holds
// a bonus without its member.
TEST_F(StaffTest, EveryPressSavesTheWholeStaff) {
    GameController& gc = OpenNewGame();
    SharedState::Money = 700;
    // Lets a frame pass before the commits are counted, so that writes left from opening the game
    // are not taken for the hire's.
    Frames(1);
    const uint64_t commits = prefs().TransactionsCommitted();
    Hire(2);
    Frames(1);
    EXPECT_EQ(prefs().TransactionsCommitted(), commits + 1);
    // The keys count from 1 while the arrays count from 0: "StaffHire2" is StaffHire[1], and its
    // value 1 is the slot number.
    EXPECT_EQ(prefs().GetInt("StaffHire2"), 1);
    EXPECT_EQ(prefs().GetInt("StaffResearchSlot1"), 1);
    EXPECT_EQ(prefs().GetInt("StaffNumber"), 1);
    EXPECT_EQ(prefs().GetInt("ResearchSpeed"), 4);
    EXPECT_EQ(prefs().GetInt("Money"), 0);
    Dismiss(2);
    Frames(1);
    EXPECT_EQ(prefs().GetInt("StaffHire2"), 0);
    EXPECT_EQ(prefs().GetInt("StaffResearchSlot1"), 0);
    EXPECT_EQ(prefs().GetInt("StaffNumber"), 0);
    EXPECT_EQ(prefs().GetInt("ResearchSpeed"), 1);
    (void)gc;
}

// Next raises StaffInt past 6 at once, and the following frame brings it back to 1. The panel
// still shows candidate 6 in that frame and moves on one frame later. Prev crosses the other end
// with the same delay.
TEST_F(StaffTest, StaffIntWrapsAFrameLate) {
    GameController& gc = OpenNewGame();
    gc.StaffInt = 6;
    // Puts candidate 6 on the panel, so the check after the wrap can tell an unchanged picture
    // from a new one.
    Frames(1);
    Call("Next");
    EXPECT_EQ(gc.StaffInt, 7);
    Frames(1);
    EXPECT_EQ(gc.StaffInt, 1);
    EXPECT_EQ(ShownList(gc.StaffSelect), Only(9, 5));  // still candidate 6 for that frame
    EXPECT_EQ(gc.StaffDetailTMP->text, "Speed + 7");
    Frames(1);
    EXPECT_EQ(ShownList(gc.StaffSelect), Only(9, 0));
    EXPECT_EQ(ShownList(gc.StaffPage), Only(6, 0));
    Call("Prev");
    Frames(1);
    EXPECT_EQ(gc.StaffInt, 6);
    Frames(1);
    EXPECT_EQ(ShownList(gc.StaffSelect), Only(9, 5));
    EXPECT_EQ(ShownList(gc.StaffPage), Only(6, 5));
}

TEST_F(StaffTest, CandidatesFourToSixChangeTheirLookWithTheTank) {
    GameController& gc = OpenNewGame();
    // Nine pictures serve six candidates. The first three keep theirs, while candidates 4 to 6 use
    // pictures 3 to 5 with the small tank and 6 to 8 from tank level 2 on. Candidate 5 at tank 2
    // has index 4 and so picture 7.
    const size_t withSmallTank[] = {0, 1, 2, 3, 4, 5};
    const size_t withBigTank[] = {0, 1, 2, 6, 7, 8};
    const char* const detail[] = {"Speed + 2", "Speed + 3", "Speed + 4",
                                  "Speed + 5", "Speed + 6", "Speed + 7"};
    for (int32_t tank : {1, 2, 3}) {
        SharedState::LevelTank = tank;
        for (int n = 1; n <= 6; ++n) {
            SCOPED_TRACE(::testing::Message() << "tank " << tank << " candidate " << n);
            gc.StaffInt = n;
            Frames(1);
            const size_t i = static_cast<size_t>(n - 1);
            EXPECT_EQ(ShownList(gc.StaffSelect), Only(9, tank < 2 ? withSmallTank[i] : withBigTank[i]));
            // The bonus text depends on the candidate alone and must not change with the tank.
            EXPECT_EQ(gc.StaffDetailTMP->text, detail[i]);
        }
    }
}

TEST_F(StaffTest, ASlotShowsItsMemberFromTheNextFrame) {
    GameController& gc = OpenNewGame();
    SharedState::Money = 5000;
    Hire(1);
    Hire(2);
    Frames(1);
    Hire(5);
    // Index 6 lies past the list's end, so this expects no picture at all: the hire has filled the
    // slot, but the pictures follow only when a frame runs.
    EXPECT_EQ(ShownList(gc.StaffHireSlot[2]), Only(6, 6));  // nothing yet
    Frames(1);
    EXPECT_EQ(ShownList(gc.StaffHireSlot[2]), Only(6, 4));
    EXPECT_EQ(ShownList(gc.StaffHireSlot[0]), Only(6, 0));
    EXPECT_EQ(ShownList(gc.StaffHireSlot[1]), Only(6, 1));
    // Candidate 5 still holds slot 3 in StaffHire, so the picture must depend on the slot's own
    // mark as well.
    gc.StaffResearchSlot[2] = 2;  // anything but 1 shows nobody
    Frames(1);
    EXPECT_EQ(ShownList(gc.StaffHireSlot[2]), Only(6, 6));
}

TEST_F(StaffTest, ButtonsComeBackForEachCandidatesOwnState) {
    // Only hire values are stored, without slots or a member count, so the buttons must follow
    // these alone. The 2 means hired into slot 2 and shows Dismiss; 0, -1 and a value that was
    // never stored all show Hire.
    GameController& gc = OpenFactoryAfter([](Prefs& p) {
        p.SetInt("StaffHire3", 2);
        p.SetInt("StaffHire2", 0);
        p.SetInt("StaffHire5", -1);
    });
    EXPECT_EQ(ShownList(gc.HireButton), (std::vector<bool>{true, true, false, true, true, true}));
    EXPECT_EQ(ShownList(gc.DismissButton), (std::vector<bool>{false, false, true, false, false, false}));
}

// The hire panel is set only when what it shows changes, so what changed while it was closed
// must be there the moment it opens: the candidate, its look with the tank, the slots and the
// figures on the panel.
TEST_F(StaffTest, ThePanelOpenedAfterChangesMadeWhileClosedShowsThem) {
    GameController& gc = OpenNewGame();
    SharedState::Money = 10000;
    Frames(1);
    ASSERT_FALSE(Shown(gc.PopupHireWalker));
    Hire(1);
    Hire(4);
    // Set after the hires, because Hire(4) leaves StaffInt at 4.
    gc.StaffInt = 5;
    SharedState::LevelTank = 2;
    // These frames run with the panel closed, so the changes are already past when it opens. If
    // they were marked as shown here, the panel would open with old pictures.
    Frames(2);
    Call("OpenHire");
    Frames(1);
    ASSERT_TRUE(Shown(gc.PopupHireWalker));
    EXPECT_EQ(ShownList(gc.StaffSelect), Only(9, 7));  // candidate 5's look with the bigger tank
    EXPECT_EQ(ShownList(gc.StaffPage), Only(6, 4));
    EXPECT_EQ(gc.StaffDetailTMP->text, "Speed + 6");
    EXPECT_EQ(ShownList(gc.StaffHireSlot[0]), Only(6, 0));
    EXPECT_EQ(ShownList(gc.StaffHireSlot[1]), Only(6, 3));
    EXPECT_EQ(ShownList(gc.StaffHireSlot[2]), Only(6, 6));
    EXPECT_EQ(gc.StaffNumberHireTMP->text, "2");
    // The starting pace of 1, then 2 from candidate 1 and 5 from candidate 4: the table must read
    // 8.
    EXPECT_EQ(gc.ResearchSpeedTableTMP->text, std::to_string(1 + 2 + 5));
    EXPECT_EQ(gc.StaffCheckText[1]->text, "1");
}

}  // namespace
}  // namespace hf::state_testing
