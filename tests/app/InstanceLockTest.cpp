// One game per data folder: a second holder is refused, and the lock is free again once its
// holder is gone, even when it was killed outright.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <thread>

#include "app/InstanceLock.h"

namespace hf {
namespace {

namespace fs = std::filesystem;

// The process id keeps test runs going on at the same time apart. Leftovers are removed, but the
// folder is not made again: that is left to the lock.
fs::path Folder(const char* name) {
    const fs::path dir = fs::temp_directory_path() / ("hf-lock-" + std::to_string(::getpid()) + "-" + name);
    fs::remove_all(dir);
    return dir;
}

TEST(InstanceLockTest, ASecondHolderIsRefusedInOneLineUntilTheFirstLetsGo) {
    const fs::path dir = Folder("second");
    std::optional<InstanceLock> first(std::in_place, dir);  // creates the folder
    ASSERT_TRUE(first->Held()) << first->Problem();
    {
        const InstanceLock second(dir);
        EXPECT_FALSE(second.Held());
        EXPECT_NE(second.Problem().find("another copy of the game is running"), std::string::npos);
        EXPECT_EQ(second.Problem().find('\n'), std::string::npos);
    }
    first.reset();
    EXPECT_TRUE(InstanceLock(dir).Held());
    fs::remove_all(dir);
}

TEST(InstanceLockTest, AKilledHolderLeavesNoStaleLock) {
    const fs::path dir = Folder("killed");
    // The child reports through this pipe once it has tried for the lock, so the parent's own try
    // cannot come too early.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const InstanceLock held(dir);
        const char byte = held.Held() ? 'y' : 'n';
        (void)!::write(ready[1], &byte, 1);
        // The child stays here until it is killed, so the destructor of held never runs and only
        // the system can free the lock.
        for (;;) ::pause();
    }
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ASSERT_EQ(byte, 'y');
    EXPECT_FALSE(InstanceLock(dir).Held());
    ::kill(child, SIGKILL);
    // The signal alone does not mean the child is gone yet; waitpid makes sure of it before the
    // lock is tried again.
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(InstanceLock(dir).Held());
    ::close(ready[0]);
    ::close(ready[1]);
    fs::remove_all(dir);
}

TEST(InstanceLockTest, AWaitingHolderGetsTheLockWhenTheFirstLetsGo) {
    const fs::path dir = Folder("wait");
    std::optional<InstanceLock> first(std::in_place, dir);
    ASSERT_TRUE(first->Held());
    std::thread release([&first] {
        // The pause gives the main thread time to start waiting while the lock is still taken.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        first.reset();
    });
    const InstanceLock waiting(dir, 30);
    // The thread resets first through a reference, so it has to end before first goes out of
    // scope.
    release.join();
    EXPECT_TRUE(waiting.Held()) << waiting.Problem();
    fs::remove_all(dir);
}

TEST(InstanceLockTest, AFolderThatCannotHoldTheLockFileSaysWhy) {
    const fs::path file = Folder("file");
    // The unnamed stream closes at the end of this statement, leaving a plain file at the path the
    // lock takes for its folder.
    std::ofstream(file) << "a file where the folder should be";
    const InstanceLock lock(file);
    EXPECT_FALSE(lock.Held());
    EXPECT_NE(lock.Problem().find("cannot open the lock file"), std::string::npos);
    fs::remove_all(file);
}

// What a lock taken by a user who cannot write `dir` says, from a child process that is such a
// user (root writes any folder, so a root test run steps down to nobody first): 'y' held,
// 'b' refused as busy, 'n' refused otherwise.
char LockAsAUserWithoutWriteAccess(const fs::path& dir) {
    const pid_t child = ::fork();
    if (child == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(2);
        const InstanceLock lock(dir);
        ::_exit(lock.Held() ? 'y' : lock.Problem().find("another copy") != std::string::npos ? 'b' : 'n');
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? static_cast<char>(WEXITSTATUS(status)) : '?';
}

// A read-only data folder is played (and never saved): its lock falls back to a read-only
// descriptor, or to none where there is no lock file; a copy that holds it still keeps others out.
TEST(InstanceLockTest, AReadOnlyFolderIsLockedReadOnlyOrNotAtAll) {
    const fs::path dir = Folder("read-only");
    struct Case {
        const char* name;
        bool lockFileThere;
        bool heldByAnother;
        char expected;
    };
    for (const Case& c :
         {Case{"no lock file", false, false, 'y'}, Case{"a read-only lock file", true, false, 'y'},
          Case{"held by a copy that can write", true, true, 'b'}}) {
        fs::remove_all(dir);
        std::optional<InstanceLock> other;
        if (c.lockFileThere) other.emplace(dir);
        if (!c.heldByAnother) other.reset();
        fs::create_directories(dir);
        if (c.lockFileThere)
            fs::permissions(dir / InstanceLock::kFileName,
                            fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                 fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
        EXPECT_EQ(LockAsAUserWithoutWriteAccess(dir), c.expected) << c.name;
        fs::permissions(dir, fs::perms::owner_all);
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace hf
