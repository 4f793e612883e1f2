// The table of settings: every value is checked against its row, from the command line and
// from settings.json, and nothing a player writes there can stop the game from starting.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/services/Settings.h"

namespace {

using hf::SettingKind;
using hf::SettingRow;
using hf::Settings;

// A row holds its key, kind, default as text, lowest and highest value, and help text. Both ends
// are allowed: 0 and 86400 are accepted for this one, 86401 is not.
constexpr SettingRow kDelay{"delay", SettingKind::Float, "30", 0, 86400, "seconds between two saves"};
constexpr SettingRow kCount{"count", SettingKind::Int, "3", 1, 10, "how many"};
// The two zeros are no range here: a Bool or Text row is not measured against them, and the help
// shows none for it.
constexpr SettingRow kOn{"on", SettingKind::Bool, "false", 0, 0, "switched on"};
constexpr SettingRow kAddress{"address", SettingKind::Text, "", 0, 0, "where"};

// Gives each test a fresh table of four rows and the settings that read it. The table is declared
// before the settings because members are built in that order and the settings are built from it.
// The rows are added only in the constructor body, after both exist, so the settings have to see
// rows that arrive later.
class SettingsTest : public ::testing::Test {
protected:
    SettingsTest() {
        // Being static, the array outlives the constructor, whatever the table keeps of it.
        static constexpr std::array kRows{kDelay, kCount, kOn, kAddress};
        table.Add(kRows);
    }
    // settings.json with `text` in it, read into `settings`; the lines it logged.
    std::vector<hf::Log::Line> LoadText(const std::string& text) {
        // The test's name is part of the file name, so tests running side by side don't overwrite
        // each other's file.
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        const std::filesystem::path file =
            std::filesystem::temp_directory_path() / ("hf-settings-" + test + ".json");
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // LoadFile reads it. Binary mode keeps the bytes as given, which the malformed cases need.
        std::ofstream(file, std::ios::binary) << text;
        log.SetEcho(false);
        // Lines of an earlier load are dropped, so the caller can count those of this one alone.
        log.Clear();
        // Kept in a member because the return value is taken by the log lines. It is true for a
        // file that could be used, even if one of its values was refused.
        loaded = settings.LoadFile(file, log);
        std::filesystem::remove(file);
        return log.Lines();
    }
    hf::SettingsTable table;
    Settings settings{table};
    hf::Log log;
    bool loaded = false;
};

TEST_F(SettingsTest, ValuesThatFitTheirRowAreKeptAndReadInTheirPlainSpelling) {
    EXPECT_FLOAT_EQ(settings.GetFloat(kDelay), 30) << "the default before anything is set";
    EXPECT_FALSE(settings.GetBool(kOn));
    struct Case {
        const char* assignment;
        const SettingRow& row;
        const char* plain;  // what a message would say is in use
    };
    // The cases build on each other: each delay replaces the one before, so 86400 is the value in
    // force after the loop. The address contains a second "=", which must stay in the value, since
    // only the first one separates the key.
    for (const Case& c : {Case{"delay=0", kDelay, "0"}, Case{"delay=30.000000", kDelay, "30"},
                          Case{"delay=0.5", kDelay, "0.5"}, Case{"delay=86400", kDelay, "86400"},
                          Case{"count=10", kCount, "10"}, Case{"on=true", kOn, "true"},
                          Case{"address=https://example.com/a=b", kAddress, "https://example.com/a=b"}}) {
        EXPECT_EQ(settings.SetFromArgument(c.assignment).status, Settings::Status::Ok) << c.assignment;
        std::string plain, why;
        ASSERT_TRUE(
            hf::CheckSetting(c.row, std::string(c.assignment).substr(c.row.key.size() + 1), plain, why));
        EXPECT_EQ(plain, c.plain) << c.assignment;
    }
    EXPECT_FLOAT_EQ(settings.GetFloat(kDelay), 86400);
    EXPECT_EQ(settings.GetInt(kCount), 10);
    EXPECT_TRUE(settings.GetBool(kOn));
    EXPECT_EQ(settings.GetString(kAddress), "https://example.com/a=b");
}

TEST_F(SettingsTest, ValuesThatDoNotFitAreRefusedInOneLineAndTheValueInForceStays) {
    // 60 is not the default, so finding it again at the end shows that a refused value neither
    // replaced it nor reset it to 30.
    ASSERT_EQ(settings.SetFromArgument("delay=60").status, Settings::Status::Ok);
    // Each of these would once have turned the periodic save off without a word.
    for (const char* bad : {"delay=-5", "delay=nan", "delay=inf", "delay=-inf", "delay=1e400", "delay=86401",
                            "delay=", "delay=30s", "delay= 30", "count=0", "count=3.7",
                            "count=99999999999999999999", "on=1", "on=yes"}) {
        const Settings::Outcome o = settings.SetFromArgument(bad);
        EXPECT_EQ(o.status, Settings::Status::Refused) << bad;
        EXPECT_EQ(o.message.find('\n'), std::string::npos) << bad;
        // The key is cut out of the argument, "count" from "count=0", because the message must
        // name the setting in quotes.
        const std::string key = std::string(bad).substr(0, std::string(bad).find('='));
        EXPECT_NE(o.message.find("'" + key + "'"), std::string::npos) << o.message;
    }
    EXPECT_NE(settings.SetFromArgument("delay=-5").message.find("from 0 to 86400"), std::string::npos);
    EXPECT_FLOAT_EQ(settings.GetFloat(kDelay), 60);
    EXPECT_EQ(settings.GetInt(kCount), 3);
    // Without "=" there is no key to look up, so this is Refused and not Unknown.
    EXPECT_EQ(settings.SetFromArgument("no-equals-sign").status, Settings::Status::Refused);
}

TEST_F(SettingsTest, AnUnknownKeyIsReportedAndIgnored) {
    const Settings::Outcome o = settings.SetFromArgument("dealy=5");
    EXPECT_EQ(o.status, Settings::Status::Unknown);
    EXPECT_NE(o.message.find("'dealy'"), std::string::npos);
    // A misspelt key leaves no entry behind that could later pass for a setting.
    EXPECT_FALSE(settings.Has("dealy"));
}

TEST_F(SettingsTest, NoSettingsFileCanStopTheStartOrPassUnnoticed) {
    struct Case {
        const char* text;
        bool usable;           // the file's other keys still count
        const char* expected;  // in the one line logged, after the file's name
    };
    // The cases fall into two groups. Text that is not JSON, or not an object, spoils the whole
    // file and nothing is taken from it. In an object, a bad value or unknown key costs only
    // itself, and the count of 4 beside it is still read.
    for (const Case& c : {
             Case{R"({"delay": 1e400})", false, "not valid JSON"},  // a number beyond a double
             Case{"6E824/M-", false, "not valid JSON"},             // found by fuzzing
             Case{"{\"delay\": 5", false, "not valid JSON"},
             Case{"\xff\xfe{}", false, "not valid JSON"},
             Case{R"("delay=5")", false, "must hold a JSON object"},
             Case{R"({"delay": -5, "count": 4})", true,
                  "'delay' must be a number from 0 to 86400, not '-5'; using 30"},
             Case{R"({"delay": "45", "count": 4})", true,
                  "'delay' must be a number from 0 to 86400, not \"45\""},
             Case{R"({"delay": 1e30, "count": 4})", true, "not '1e+30'; using 30"},
             Case{R"({"on": 1, "count": 4})", true, "'on' must be true or false, not 1; using false"},
             Case{R"({"address": 7, "count": 4})", true, "'address' must be text, not 7"},
             Case{R"({"count": 4, "dealy": 5})", true, "unknown setting 'dealy' ignored"},
         }) {
        // Each case starts from the defaults again; otherwise a count of 4 left by one case would
        // pass for the next one's.
        settings = Settings(table);
        const std::vector<hf::Log::Line> lines = LoadText(c.text);
        // Exactly one line, and the test stops here if there is none, since lines[0] is read
        // below.
        ASSERT_EQ(lines.size(), 1u) << c.text;
        EXPECT_TRUE(lines[0].error);
        EXPECT_EQ(lines[0].text.find("Settings file "), 0u) << lines[0].text;
        EXPECT_NE(lines[0].text.find("hf-settings-"), std::string::npos) << lines[0].text;
        EXPECT_NE(lines[0].text.find(c.expected), std::string::npos) << lines[0].text;
        EXPECT_EQ(loaded, c.usable) << c.text;
        EXPECT_FLOAT_EQ(settings.GetFloat(kDelay), 30) << c.text;
        // Shows which group the case is in: 4 was read from the file, 3 is the row's default.
        EXPECT_EQ(settings.GetInt(kCount), c.usable ? 4 : 3) << c.text;
    }
}

TEST_F(SettingsTest, AGoodFileIsReadWithoutAWord) {
    EXPECT_TRUE(LoadText(R"({"delay": 0.5, "count": 10, "on": true, "address": "x"})").empty());
    EXPECT_FLOAT_EQ(settings.GetFloat(kDelay), 0.5f);
    EXPECT_EQ(settings.GetInt(kCount), 10);
    EXPECT_TRUE(settings.GetBool(kOn));
    EXPECT_EQ(settings.GetString(kAddress), "x");
}

TEST_F(SettingsTest, TheTableRefusesAKeyTwiceOrADefaultOutsideItsRange) {
    // The fixture has already added this row, so its key is taken.
    static constexpr std::array kAgain{kDelay};
    EXPECT_THROW(table.Add(kAgain), std::logic_error);
    // The default 0 lies below the lowest allowed value, 1.
    static constexpr std::array kBadDefault{SettingRow{"late", SettingKind::Int, "0", 1, 5, "x"}};
    EXPECT_THROW(table.Add(kBadDefault), std::logic_error);
    // The default fits this time; the upper end of 1e10 is what is refused, as it lies beyond a
    // 32-bit int.
    static constexpr std::array kTooWide{SettingRow{"wide", SettingKind::Int, "0", 0, 1e10, "x"}};
    EXPECT_THROW(table.Add(kTooWide), std::logic_error);
    EXPECT_THROW((void)settings.GetInt(kDelay), std::logic_error) << "a float row read as a whole number";
}

TEST_F(SettingsTest, HelpListsEveryRowWithItsKindRangeAndDefault) {
    const std::string help = table.Describe();
    // Keys are padded to the longest, "address", plus two blanks, so each description starts in
    // column ten. This is why "delay" is followed by four blanks and "on" by seven.
    EXPECT_NE(help.find("delay    a number from 0 to 86400, default 30: seconds between two saves\n"),
              std::string::npos)
        << help;
    EXPECT_NE(help.find("count    a whole number from 1 to 10, default 3: how many\n"), std::string::npos)
        << help;
    EXPECT_NE(help.find("on       true or false, default false"), std::string::npos) << help;
    // An empty default is spelt "none", so the line doesn't end in nothing.
    EXPECT_NE(help.find("address  text, default none"), std::string::npos) << help;
}

}  // namespace

namespace {

// Returns the file's bytes unchanged, blanks and line ends included; a file that can't be opened
// gives an empty string.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST_F(SettingsTest, AValueWrittenToTheFileKeepsTheOtherKeysAndIsReadAtTheNextStart) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "hf-settings-write.json";
    std::ofstream(file, std::ios::binary) << R"({"delay": 0.5, "address": "x"})";
    log.SetEcho(false);
    ASSERT_TRUE(settings.LoadFile(file, log));
    std::string problem;
    // No path is passed: the value goes to the file that LoadFile was given, so the load has to
    // come first.
    ASSERT_TRUE(settings.WriteToFile(kCount, "7", problem)) << problem;
    EXPECT_EQ(settings.GetInt(kCount), 3);  // this run keeps its value
    // A second Settings on the same table stands in for the next start. It finds the new count
    // next to the delay and address that were there before.
    Settings next{table};
    ASSERT_TRUE(next.LoadFile(file, log));
    EXPECT_EQ(next.GetInt(kCount), 7);
    EXPECT_FLOAT_EQ(next.GetFloat(kDelay), 0.5f);
    EXPECT_EQ(next.GetString(kAddress), "x");
    std::filesystem::remove(file);
}

// A refused value and a file that can't be parsed both end before anything is written. Rewriting a
// broken file would lose what the player had typed in it.
TEST_F(SettingsTest, AValueThatCannotBeWrittenLeavesTheFileAsItWasAndSaysWhy) {
    struct Case {
        const char* name;
        const char* file;  // nullptr: no settings file in use
        const char* value;
        const char* says;
    };
    const Case cases[] = {
        {"out of range", "{}", "11", "count"},
        {"not a JSON object", "[1]", "7", "must hold a JSON object"},
        {"not JSON", "{\"count\": ", "7", "hf-settings-bad.json"},
        {"no file", nullptr, "7", "no settings file"},
    };
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "hf-settings-bad.json";
    log.SetEcho(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Must be new for each case: settings that had loaded a file before would still have one
        // to write to, and the case without a file would test nothing.
        Settings s{table};
        if (c.file) {
            std::ofstream(file, std::ios::binary | std::ios::trunc) << c.file;
            // The result is ignored because two of the files are bad on purpose. A failed load
            // still leaves the file in use, so the write complains about its content and not about
            // a missing file.
            s.LoadFile(file, log);
        }
        std::string problem;
        EXPECT_FALSE(s.WriteToFile(kCount, c.value, problem));
        EXPECT_NE(problem.find(c.says), std::string::npos) << problem;
        if (c.file) {
            // Compared byte for byte, so even a harmless reformatting would be noticed.
            EXPECT_EQ(ReadAll(file), c.file);
        }
    }
    std::filesystem::remove(file);
}

}  // namespace
