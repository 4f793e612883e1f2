// The JSON reader: what it refuses (with the file's name and the reason), and that refusing a
// hostile file never costs the stack or the memory.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include <unistd.h>

#include "engine/scene/JsonReader.h"

namespace {

namespace fs = std::filesystem;

// Nested(2, "7") gives [[7]]. The depth is the number of lists, so 64 sits on the default limit
// and 65 is one past it.
std::string Nested(size_t depth, const std::string& inner = "") {
    return std::string(depth, '[') + inner + std::string(depth, ']');
}

// One text that must be refused: empty limits mean the defaults, and mentions is a part of the
// message that has to appear.
struct Refusal {
    const char* name;
    std::string text;
    hf::JsonLimits limits;
    hf::JsonFault fault;
    std::string mentions;
};

// Limits small enough to pass by one in a short text; the fields not set here keep their defaults.
hf::JsonLimits Small() {
    hf::JsonLimits l;
    l.maxBytes = 64;
    l.maxStringBytes = 4;
    l.maxValues = 5;
    return l;
}

class JsonRefusals : public ::testing::TestWithParam<Refusal> {};

TEST_P(JsonRefusals, NameTheFileAndTheReason) {
    const Refusal& c = GetParam();
    try {
        (void)hf::ParseJson(c.text, "probe/settings.json", c.limits);
        // FAIL() records the failure and returns, so an accepted text does not reach the handler
        // below.
        FAIL() << "accepted";
    } catch (const hf::JsonError& e) {
        const std::string m = e.what();
        // rfind with position 0 tries the start of the text alone, so this checks that the message
        // begins with the file's name.
        EXPECT_EQ(m.rfind("probe/settings.json: ", 0), 0u) << m;
        EXPECT_NE(m.find(c.mentions), std::string::npos) << m;
        EXPECT_EQ(e.Fault(), c.fault) << m;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JsonRefusals,
    ::testing::Values(
        Refusal{"NotJson", R"({"a": )", {}, hf::JsonFault::Invalid, "not valid JSON"},
        // A number beyond a double throws out_of_range, not parse_error, from the parser.
        Refusal{"NumberBeyondADouble", R"({"autosaveSeconds": 1e400})", {}, hf::JsonFault::Invalid, "1e400"},
        Refusal{"FoundByFuzzing", "6E824/M-", {}, hf::JsonFault::Invalid, "not valid JSON"},
        Refusal{"OneLevelTooDeep", Nested(65), {}, hf::JsonFault::OverLimit, "deeper than 64 levels"},
        Refusal{"DeepObjectsSayWhere",
                "{\"a\":\n" + Nested(70),
                {},
                hf::JsonFault::OverLimit,
                "line 2, column 64"},
        Refusal{"DeepBeyondTheStack", Nested(300'000), {}, hf::JsonFault::OverLimit, "deeper than 64"},
        Refusal{"TooLarge", std::string(65, ' '), Small(), hf::JsonFault::OverLimit, "larger than 64 bytes"},
        Refusal{"LongString", R"(["abcde"])", Small(), hf::JsonFault::OverLimit, "longer than 4 bytes"},
        Refusal{"LongKey", R"({"abcde": 1})", Small(), hf::JsonFault::OverLimit, "longer than 4 bytes"},
        Refusal{"TooManyValues", "[1, 2, 3, 4, 5]", Small(), hf::JsonFault::OverLimit, "more than 5 values"}),
    [](const ::testing::TestParamInfo<Refusal>& i) { return std::string(i.param.name); });

TEST(JsonReader, AcceptsWhatIsWithinTheLimits) {
    // flatten() makes one entry for each innermost value, so its first entry is the 7 inside 64
    // lists.
    EXPECT_EQ(hf::ParseJson(Nested(64, "7"), "deep.json").flatten().begin()->get<int>(), 7);
    EXPECT_EQ(hf::ParseJson(R"(["abcd"])", "s.json", Small())[0], "abcd");
    EXPECT_EQ(hf::ParseJson("[1, 2, 3, 4]", "v.json", Small()).size(), 4u);  // five values with the list
    EXPECT_EQ(hf::ParseJson(R"({"a": 1.7976931348623157e308})", "max.json")["a"].get<double>(),
              1.7976931348623157e308);
}

TEST(JsonReader, FilesSayWhyTheyCannotBeRead) {
    // The process id keeps test processes running side by side out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("hf-json-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is read.
    std::ofstream(dir / "ok.json") << R"({"a": [1, 2]})";
    EXPECT_EQ(hf::ReadJsonFile(dir / "ok.json")["a"][1], 2);
    struct Case {
        fs::path file;
        hf::JsonFault fault;
    };
    hf::JsonLimits small;
    // 1024 bytes; big.json has 2002 and is otherwise a valid empty list, so nothing but its size
    // can refuse it.
    small.maxBytes = 1 << 10;
    // A device (an endless one here) is refused before it is read; a file past the size limit
    // at the limit.
    std::ofstream(dir / "big.json") << "[" << std::string(2000, ' ') << "]";
    for (const Case& c :
         {Case{dir / "missing.json", hf::JsonFault::Missing}, Case{dir, hf::JsonFault::Unreadable},
          Case{"/dev/zero", hf::JsonFault::Unreadable}, Case{dir / "big.json", hf::JsonFault::OverLimit}}) {
        try {
            (void)hf::ReadJsonFile(c.file, small);
            // Unlike FAIL(), this does not return, so the remaining cases still run and the folder
            // is removed at the end.
            ADD_FAILURE() << c.file << " was read";
        } catch (const hf::JsonError& e) {
            EXPECT_EQ(e.Fault(), c.fault) << e.what();
            EXPECT_EQ(std::string(e.what()).rfind(c.file.string() + ": ", 0), 0u) << e.what();
        }
    }
    fs::remove_all(dir);
}

TEST(JsonReader, FloatsBeyondAFloatAreRefused) {
    struct Case {
        const char* text;
        bool fits;
    };
    // The limit is the range, not the precision: 3.4e38 lies just under the largest float, 1e39
    // above it, and 1e-50 passes although it is too small for a float to hold.
    // 18446744073709551615 is the largest unsigned 64-bit integer and well in range. Text and
    // booleans are refused, not converted.
    for (const Case& c : {Case{"3.4e38", true}, Case{"-3.4e38", true}, Case{"1e-50", true}, Case{"7", true},
                          Case{"1e39", false}, Case{"-1e39", false}, Case{"18446744073709551615", true},
                          Case{"\"1\"", false}, Case{"true", false}}) {
        // A start value that shows whether a refused conversion wrote to the output.
        float f = -1;
        EXPECT_EQ(hf::JsonToFloat(nlohmann::json::parse(c.text), f), c.fits) << c.text;
        if (!c.fits) {
            EXPECT_EQ(f, -1) << "left as it was: " << c.text;
        }
    }
}

}  // namespace
