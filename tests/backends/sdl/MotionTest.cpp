// Every animation flag that is on moves its object; flags that are off leave it still.
#include <gtest/gtest.h>

#include "backends/sdl/Motion.h"
#include "engine/Runtime.h"

namespace hf::sdl::test {
namespace {

// Samples MotionOf at chosen times and compares the poses it returns; no frames are run or drawn.
// Objects come from a Runtime on a plain AudioDevice, declared before it because the Runtime is
// built on a reference to it. Two helpers divide the work: MovesAtAll looks for a pose other than
// rest, while ChangesOverTime needs two poses that differ, so a constant offset would not pass.
class MotionTest : public ::testing::Test {
protected:
    RuntimeOptions Options() {
        RuntimeOptions o;
        o.echoLog = false;
        return o;
    }
    AudioDevice audio;
    Runtime runtime{Options(), audio};
    GameObject& Make(const std::string& picture) {
        GameObject& o = runtime.world.CreateObject("Thing");
        o.picture = picture;
        return o;
    }
    // Moves at some moment of two seconds, sampled at 60 frames a second.
    static bool MovesAtAll(const GameObject& o) {
        for (int f = 0; f < 120; ++f)
            if (!MotionOf(o, f / 60.0, 0.3f).Still()) return true;
        return false;
    }
    static bool ChangesOverTime(const GameObject& o) {
        // The two moments lie 0.27 s apart, an uneven gap that a repeating motion is unlikely to
        // span in whole cycles, which would make both poses equal.
        const Motion a = MotionOf(o, 0.1, 0), b = MotionOf(o, 0.37, 0);
        return a.dx != b.dx || a.dy != b.dy || a.degrees != b.degrees || a.scaleX != b.scaleX ||
               a.scaleY != b.scaleY;
    }
};

TEST_F(MotionTest, EachFlagThatIsOnMovesItsObject) {
    const struct {
        const char* flag;
        MotionKind kind;
    } cases[] = {
        {"Research", MotionKind::Wobble},   {"Contact", MotionKind::Shake}, {"Fly", MotionKind::Flap},
        {"Spin", MotionKind::Turn},         {"Pulse", MotionKind::Pulse},   {"Walk", MotionKind::Bob},
        {"Anything else", MotionKind::Bob},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KindForFlag(c.flag), c.kind) << c.flag;
        // A new object for each case, so no flag from an earlier case adds to the motion.
        GameObject& o = Make("factory/computer.svg");
        EXPECT_FALSE(MovesAtAll(o)) << c.flag << ": no flag, no motion";
        o.anim.Set(c.flag, true);
        EXPECT_TRUE(ChangesOverTime(o)) << c.flag;
        o.anim.Set(c.flag, false);
        EXPECT_FALSE(MovesAtAll(o)) << c.flag << ": switched off again";
    }
}

TEST_F(MotionTest, BeesFlapAndGearsTurnWithoutFlags) {
    for (const char* picture : {"floor/bee7.svg", "menu/bee.svg", "factory/gear2.svg"})
        EXPECT_TRUE(ChangesOverTime(Make(picture))) << picture;
    EXPECT_EQ(KindForPicture("floor/bee1.svg"), MotionKind::Flap);
    EXPECT_EQ(KindForPicture("factory/gear1.svg"), MotionKind::Turn);
    EXPECT_EQ(KindForPicture("beehive/tank.svg"), MotionKind::None)
        << "the file name decides, not the folder";
}

TEST_F(MotionTest, MotionsStaySmall) {
    // The bee's own flapping and two flags act together, so the limits apply to the combined
    // motion, over 240 / 60 = 4 seconds.
    GameObject& o = Make("floor/bee1.svg");
    o.anim.Set("Research", true);
    o.anim.Set("Walk", true);
    for (int f = 0; f < 240; ++f) {
        const Motion m = MotionOf(o, f / 60.0, 0.5f);
        ASSERT_LE(std::abs(m.dx), 8);
        ASSERT_LE(std::abs(m.dy), 8);
        ASSERT_LE(std::abs(m.degrees), 10);
        ASSERT_GE(m.scaleY, 0.7f);
    }
}

}  // namespace
}  // namespace hf::sdl::test
