// The monster spawner: the first pest at once, one at a time, the next one at the first tick
// after a pest ends (by a paying tap or an animal's exit), and its class-wide flag.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/pests/PestFixture.h"

namespace {

using hf::MonsterSpawnerControl;
using hf::SharedState;

class PestSpawnerTest : public hf::test::PestTest {
protected:
    void Tap(const hf::GameObject& pest) {
        const hf::Vec3 at = pest.WorldPosition();  // the pest is gone after the first frame
        Touch(at);
        Touch(at, hf::TouchPhase::Ended);
    }
    // Seconds since the first frame of the scene.
    double Now() { return world().clock.Time(); }
};

TEST_F(PestSpawnerTest, TheFirstPestComesAtOnceAndNoOtherWhileItLives) {
    Load("GamePests", "Snail");
    EXPECT_TRUE(MonsterSpawnerControl::spawnAllowed);
    Frames(1);
    ASSERT_NE(Pest(), nullptr);
    EXPECT_FALSE(MonsterSpawnerControl::spawnAllowed);
    // Ticks at 15, 30, ... s send nothing: a snail never leaves by itself.
    Run(100);
    EXPECT_EQ(Pests().size(), 1u);
}

// Ticks at 0, 15, 30, 45 s: a pest tapped 3 s after the tick at 30 s is followed at 45 s; one
// tapped a frame before the tick at 45 s is followed by that tick.
TEST_F(PestSpawnerTest, TheNextPestComesAtTheFirstTickAfterAPayingTap) {
    struct Case {
        double tapAt;
        double nextAt;
    };
    for (const Case c : {Case{33, 45}, Case{45 - 2.0 / 64, 45}, Case{15 + 1.0 / 64, 30}}) {
        SCOPED_TRACE(c.tapAt);
        Load("GamePests", "Bear");
        Frames(1);
        Run(c.tapAt - Now() - 1.0 / 64);  // the tap's own frame brings the clock to tapAt
        Tap(*Pest());
        EXPECT_TRUE(Pests().empty());
        Run(c.nextAt - Now() - 1.0 / 64);
        EXPECT_TRUE(Pests().empty()) << "at " << Now();
        Frames(1);
        EXPECT_EQ(Pests().size(), 1u) << "at " << Now();
    }
}

TEST_F(PestSpawnerTest, AnAnimalThatLeavesAtTheExitOpensTheSpawner) {
    Load("GamePests", "Rabbit");
    Frames(1);
    SharedState::Money = 0;
    Run(89);
    EXPECT_TRUE(world().log.Contains("Contact"));
    EXPECT_EQ(SharedState::Money, 0);
    // Gone before 90 s, and the tick at 90 s sends the next one.
    EXPECT_TRUE(Pests().empty());
    Run(1.0);
    EXPECT_EQ(Pests().size(), 1u);
}

TEST_F(PestSpawnerTest, EveryKindComesAndTheSameKindMayComeTwiceInARow) {
    Load("GamePests");
    std::set<std::string> seen;
    bool twiceInARow = false;
    std::string last;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        hf::GameObject* pest = Pest();
        ASSERT_NE(pest, nullptr);
        twiceInARow = twiceInARow || pest->name == last;
        last = pest->name;
        seen.insert(pest->name);
        EXPECT_EQ(Spawner().monsters[static_cast<size_t>(Spawner().randomSpawnMonster)]->name, pest->name);
        Tap(*pest);
        Run(15 - 3.0 / 64);  // to the frame before the next tick
    }
    EXPECT_EQ(seen, (std::set<std::string>{"Snail", "Rabbit", "Porcupine", "Bearcat", "Bear", "Chameleon"}));
    EXPECT_TRUE(twiceInARow);
}

TEST_F(PestSpawnerTest, AnEmptyListSendsNothingAndStaysOpen) {
    Load("GamePests");
    Spawner().monsters.clear();
    Run(31);
    EXPECT_TRUE(Pests().empty());
    EXPECT_TRUE(MonsterSpawnerControl::spawnAllowed);
}

// The flag is class-wide: it keeps its value in another scene, and the spawner's next start
// opens it again.
TEST_F(PestSpawnerTest, TheClosedFlagSurvivesASceneChangeUntilTheSpawnerStartsAgain) {
    Load("GamePests", "Snail");
    Frames(1);
    EXPECT_FALSE(MonsterSpawnerControl::spawnAllowed);
    world().LoadSceneNow("Main");
    Frames(2);
    EXPECT_FALSE(MonsterSpawnerControl::spawnAllowed);
    world().LoadSceneNow("GamePests");
    EXPECT_TRUE(MonsterSpawnerControl::spawnAllowed);
    Frames(1);
    EXPECT_EQ(Pests().size(), 1u);
}

}  // namespace
