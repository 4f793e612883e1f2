// Every component type the game's scenes and console can name: its names as C++ spells a
// member, each once, and a made component that reports its own type.
#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/EngineTypes.h"
#include "engine/core/Component.h"
#include "engine/scene/Schema.h"
#include "game/GameTypes.h"

namespace {

using namespace hf;

bool IsIdentifier(std::string_view s) {
    if (s.empty() || std::isdigit(static_cast<unsigned char>(s.front()))) return false;
    for (char c : s)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    return true;
}

// A member's name, or a member of a member ("latestGameData.Url").
bool IsMemberPath(std::string_view s) {
    for (size_t dot = s.find('.'); dot != std::string_view::npos; dot = s.find('.')) {
        if (!IsIdentifier(s.substr(0, dot))) return false;
        s.remove_prefix(dot + 1);
    }
    return IsIdentifier(s);
}

// Fields, operations with and without numbers, and events: one name space, as the console
// reads `Class.name`.
std::vector<std::string> NamesOf(const TypeInfo& t) {
    std::vector<std::string> names;
    for (const FieldInfo& f : t.fields) names.push_back(f.name);
    for (const OpInfo& o : t.ops) names.push_back(o.name);
    for (const NumberOpInfo& o : t.numberOps) names.push_back(o.name);
    for (const EventInfo& e : t.events) names.push_back(e.name);
    return names;
}

class GameTypes : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterEngineTypes(registry_);
        RegisterGameTypes(registry_);
    }
    TypeRegistry registry_;
};

TEST_F(GameTypes, MemberPathsOnlyAndEachNameOncePerType) {
    ASSERT_FALSE(registry_.All().empty());
    for (const auto& [typeName, type] : registry_.All()) {
        EXPECT_TRUE(IsIdentifier(typeName)) << '"' << typeName << '"';
        std::set<std::string, std::less<>> seen;
        for (const std::string& name : NamesOf(*type)) {
            EXPECT_TRUE(IsMemberPath(name)) << typeName << ": \"" << name << '"';
            EXPECT_TRUE(seen.insert(name).second) << typeName << "." << name << " twice";
        }
    }
}

TEST_F(GameTypes, AMadeComponentReportsTheTypeThatMadeIt) {
    for (const auto& [typeName, type] : registry_.All()) {
        if (!type->create) continue;  // class-wide members only
        const std::unique_ptr<Component> made = type->create();
        EXPECT_EQ(&made->Type(), type) << typeName;
    }
}

TEST(GameTypeNames, WhatCountsAsAMemberPath) {
    struct Case {
        const char* name;
        bool member;
    };
    for (const Case& c : {Case{"Money", true}, Case{"_endPosX", true}, Case{"getLv10", true},
                          Case{"latestGameData.Url", true}, Case{"", false}, Case{"10getLv", false},
                          Case{"Staff Hire", false}, Case{"latestGameData.", false}, Case{".Url", false},
                          Case{"a..b", false}, Case{"Money-", false}})
        EXPECT_EQ(IsMemberPath(c.name), c.member) << '"' << c.name << '"';
}

}  // namespace
