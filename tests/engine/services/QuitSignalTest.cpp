// Quit signals: closing the terminal (SIGHUP), Ctrl-C (SIGINT) and a kill (SIGTERM) end a run
// the way a player's quit does, in the window and headless alike.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "backends/headless/HeadlessRunner.h"
#include "engine/Runtime.h"
#include "engine/scene/Codecs.h"
#include "engine/services/QuitSignal.h"

namespace {

// Counts its frames and saves them when the application quits.
class QuitProbe : public hf::Component {
    HF_COMPONENT(QuitProbe)
public:
    void Update(float) override { ++frames; }
    void OnApplicationQuit() override {
        world().prefs.SetInt("QuitFrames", frames);
        world().prefs.SetInt("QuitHeard", 1);
    }
    int32_t frames = 0;
};

HF_DESCRIBE(QuitProbe, b) {}

class QuitSignalTest : public ::testing::Test {
protected:
    void SetUp() override {
        hf::Types().Add(QuitProbe::StaticType());
        (void)hf::TakeQuitSignal();
        std::filesystem::remove_all(data);
        std::ofstream(script) << "set-pref Written int 7\nframes 1\nframes 1000000000\n";
    }
    void TearDown() override {
        (void)hf::TakeQuitSignal();
        std::filesystem::remove_all(data);
        std::filesystem::remove(script);
    }
    int Run(std::ostream& err) {
        hf::RuntimeOptions o;
        o.assets = HF_TEST_ASSETS_DIR;
        o.dataDir = data;
        o.echoLog = false;
        std::ostringstream out;
        return hf::RunScript(script, o, "EngineQuitProbe", out, err);
    }
    // What the run left in the store, read as the next run would.
    int32_t Stored(const char* key) {
        hf::Log log;
        log.SetEcho(false);
        return hf::Prefs::Open(data / hf::kStoreFileName, log)->GetInt(key, -1);
    }
    // Per test: ctest runs the tests side by side.
    const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    const std::filesystem::path data = std::filesystem::temp_directory_path() / ("hf-quit-" + name);
    const std::filesystem::path script =
        std::filesystem::temp_directory_path() / ("hf-quit-" + name + ".hfs");
};

TEST_F(QuitSignalTest, EachQuitSignalIsHeardAndTheProcessGoesOn) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        hf::InstallQuitSignals();
        ASSERT_EQ(std::raise(signal), 0);  // without a handler this ends the test process
        EXPECT_EQ(hf::QuitSignalReceived(), signal);
        EXPECT_EQ(hf::TakeQuitSignal(), signal);
        EXPECT_EQ(hf::QuitSignalReceived(), 0);
    }
}

TEST_F(QuitSignalTest, AHeadlessRunFinishesItsFrameHearsTheQuitAndCommits) {
    hf::InstallQuitSignals();
    // The script would run a billion frames; the signal comes while they run.
    std::thread killer([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        std::raise(SIGHUP);
    });
    std::ostringstream err;
    const int code = Run(err);
    killer.join();
    EXPECT_EQ(code, 128 + SIGHUP) << "a script cut short is no success";
    EXPECT_NE(err.str().find("stopped by signal"), std::string::npos) << err.str();
    EXPECT_EQ(Stored("Written"), 7) << "the store committed after the signal";
    EXPECT_EQ(Stored("QuitHeard"), 1) << "the components heard the quit";
    EXPECT_GT(Stored("QuitFrames"), 1);
}

TEST_F(QuitSignalTest, ASignalBetweenTwoCommandsEndsTheRunTheSameWay) {
    hf::InstallQuitSignals();
    ASSERT_EQ(std::raise(SIGTERM), 0);  // before the first line runs
    std::ostringstream err;
    EXPECT_EQ(Run(err), 128 + SIGTERM);
    EXPECT_EQ(Stored("QuitHeard"), 1);
    EXPECT_EQ(Stored("Written"), -1) << "no line ran after the signal";
}

}  // namespace
