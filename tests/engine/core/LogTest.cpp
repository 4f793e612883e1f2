// What the log puts on the terminal: errors always, the game's plain lines ("FlipXtrue",
// "---> Hit: ") only when a developer asks for them; every line is kept either way.
#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace hf {
namespace {

TEST(Log, PlainLinesReachTheTerminalOnlyWhenAskedFor) {
    const struct {
        bool plain;
        const char* printed;
    } cases[] = {{false, "error: no store\n"}, {true, "FlipXtrue\nerror: no store\n"}};
    for (const auto& c : cases) {
        Log log;
        log.SetEcho(true, c.plain);
        testing::internal::CaptureStderr();
        log.Info("FlipXtrue");
        log.Error("no store");
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.printed) << c.plain;
        EXPECT_TRUE(log.Contains("FlipXtrue"));
    }
}

}  // namespace
}  // namespace hf
