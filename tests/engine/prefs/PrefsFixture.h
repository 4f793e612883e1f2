#pragma once
// The store's tests share this: a fresh folder per test, raw file access, the log's errors.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"

namespace hf {

namespace fs = std::filesystem;

inline std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

inline size_t ErrorLines(const Log& log) {
    size_t n = 0;
    for (const auto& line : log.Lines()) n += line.error;
    return n;
}

// The error lines, one per line of the result.
inline std::string Errors(const Log& log) {
    std::string text;
    for (const auto& line : log.Lines())
        if (line.error) text += line.text + "\n";
    return text;
}

#define EXPECT_LOGGED(log, part) EXPECT_NE(Errors(log).find(part), std::string::npos) << Errors(log)

// Each test gets its own empty folder, removed afterwards.
class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        log.SetEcho(false);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path() /
              ("hf-prefs-" + std::string(info->name()) + "-" + std::to_string(std::random_device{}()));
        fs::create_directories(dir);
        file = dir / "save" / "progress.db";
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }
    std::unique_ptr<Prefs> Open() { return Prefs::Open(file, log); }

    Log log;
    fs::path dir;
    fs::path file;
};

// A raw connection to a store file, for tests that shape a file as another program would.
inline std::unique_ptr<sqlite3, int (*)(sqlite3*)> RawConnection(const std::filesystem::path& file) {
    sqlite3* raw = nullptr;
    sqlite3_open(file.string().c_str(), &raw);
    return {raw, sqlite3_close};
}

inline void Sql(sqlite3* db, const std::string& sql) {
    char* message = nullptr;
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK)
        << sql << ": " << (message ? message : "");
}

}  // namespace hf
