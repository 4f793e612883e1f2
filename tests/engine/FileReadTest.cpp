// The one way files are opened for reading: a FIFO with no writer, a device or a folder where a
// file should be is refused at once in one line naming it, never waited on; a pipe handed over
// on the command line is read; a quit signal ends a read that waits.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/FileRead.h"
#include "engine/core/Log.h"
#include "engine/services/QuitSignal.h"
#include "engine/services/Settings.h"
#include "engine/services/WindowState.h"

namespace hf {
namespace {

namespace fs = std::filesystem;

class FileReadTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("hf-file-read-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        std::ofstream(dir_ / "plain.json") << R"({"a": 1})";
        ::mkfifo((dir_ / "fifo").c_str(), 0600);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST_F(FileReadTest, OnlyARegularFileIsReadAndEveryRefusalNamesTheFile) {
    struct Case {
        const char* name;
        fs::path file;
        FileFault fault;
        const char* says;
    };
    const Case cases[] = {
        {"a regular file", dir_ / "plain.json", FileFault::None, ""},
        {"nothing there", dir_ / "nowhere.json", FileFault::Missing, "no such file"},
        {"a folder", dir_, FileFault::NotRegular, "is a folder, not a file; not read"},
        {"a FIFO with no writer", dir_ / "fifo", FileFault::NotRegular, "is a FIFO, not a file; not read"},
        {"a device", "/dev/zero", FileFault::NotRegular, "is a device, not a file; not read"},
    };
    for (const Case& c : cases) {
        std::string text, why;
        EXPECT_EQ(ReadFileText(c.file, text, why), c.fault) << c.name;
        if (c.fault == FileFault::None) {
            EXPECT_EQ(text, R"({"a": 1})");
            continue;
        }
        EXPECT_TRUE(text.empty()) << c.name;
        EXPECT_EQ(why, c.file.string() + ": " + c.says) << c.name;
    }
}

// settings.json and window.json as FIFOs: each read returns at once with one line.
TEST_F(FileReadTest, SettingsAndWindowFilesThatAreFifosAreRefusedNotWaitedOn) {
    Log log;
    log.SetEcho(false);
    Settings settings;
    EXPECT_FALSE(settings.LoadFile(dir_ / "fifo", log));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].text.find("is a FIFO, not a file"), std::string::npos) << log.Lines()[0].text;
    std::string problem;
    EXPECT_FALSE(ReadWindowState(dir_ / "fifo", problem).has_value());
    EXPECT_EQ(problem, (dir_ / "fifo").string() + ": is a FIFO, not a file; not read");
}

// `--import <(...)`: a pipe with a writer is read to its end when pipes are allowed.
TEST_F(FileReadTest, APipeGivenOnTheCommandLineIsReadToItsEnd) {
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    const fs::path handedOver = "/dev/fd/" + std::to_string(ends[0]);
    std::thread writer([&ends] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        (void)!::write(ends[1], "through the pipe", 16);
        ::close(ends[1]);
    });
    std::string text, why;
    EXPECT_EQ(ReadFileText(handedOver, text, why, {1024, true}), FileFault::None) << why;
    writer.join();
    EXPECT_EQ(text, "through the pipe");
    std::string refused;
    EXPECT_EQ(ReadFileText(handedOver, text, refused),
              FileFault::NotRegular);  // not where pipes are not asked for
    ::close(ends[0]);
}

// A quit signal interrupts a read that waits on a pipe instead of being swallowed by it.
TEST_F(FileReadTest, AQuitSignalEndsAReadThatWaits) {
    struct sigaction before {};
    sigaction(SIGTERM, nullptr, &before);
    InstallQuitSignals();
    int ends[2];  // a writer that never writes
    ASSERT_EQ(::pipe(ends), 0);
    const fs::path handedOver = "/dev/fd/" + std::to_string(ends[0]);
    const pthread_t reader = pthread_self();
    std::thread signaller([reader] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        pthread_kill(reader, SIGTERM);
    });
    std::string text, why;
    EXPECT_EQ(ReadFileText(handedOver, text, why, {1024, true}), FileFault::Unreadable);
    EXPECT_EQ(why, handedOver.string() + ": reading was interrupted");
    signaller.join();
    ::close(ends[0]);
    ::close(ends[1]);
    EXPECT_EQ(TakeQuitSignal(), SIGTERM);
    sigaction(SIGTERM, &before, nullptr);
}

}  // namespace
}  // namespace hf
