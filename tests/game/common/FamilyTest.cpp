// Families: one list gives distinct classes with their own rows, schema names and class-wide
// events; the family finds a member's class and row by index and registers every member.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/Runtime.h"
#include "engine/core/Event.h"
#include "engine/scene/Codecs.h"
#include "game/common/Family.h"
#include "game/feedback/Sounds.h"
#include "game/floor/Bee.h"
#include "game/floor/Product.h"

namespace {

// A small family of its own, shaped like the game's: a common base, a class template over the
// member with a class-wide event, and a list of members with their rows.
struct ChimeRow {
    // Taken from the class name in the list, not from the values after it: an entry supplies only
    // the pitch and the bell field, and the static_assert on ProbeChime2 holds this.
    std::string_view name;
    int32_t pitch;
    // The schema name for this member's bell. The C++ field is one and the same in the base, but
    // each member may spell it differently in a scene.
    std::string_view bellField;
};

// Lets a test read a member's row without knowing its class, as it must for a component made from
// its schema.
class ChimeBase : public hf::Component {
public:
    hf::TemplateRef bell;
    virtual const ChimeRow& Row() const = 0;
};

template <class Self>
class ChimeClass : public ChimeBase {
public:
    // A static of a class template exists once per Self, so each member gets an event of its own.
    // Moved to ChimeBase it would be one event shared by them all.
    static inline hf::Event Rung;
    const ChimeRow& Row() const override { return Self::kRow; }

protected:
    static void Describe(hf::TypeBuilder<Self>& b) {
        HF_EVENT(b, Rung);
        // The pointer names the base's field while the name comes from the row, so ProbeChime2
        // describes the same member as "bellChime2".
        b.Field(std::string(Self::kRow.bellField), &ChimeBase::bell);
    }
};

// The order of the entries is the index order: ProbeChime is index 0 and level 1, ProbeChimeHigh
// index 2 and level 3. The arrays and indices in the tests below follow it, so a new or moved
// entry changes them too.
#define TEST_CHIMES(X)              \
    X(ProbeChime, 3, "bellChime")   \
    X(ProbeChime2, 5, "bellChime2") \
    X(ProbeChimeHigh, 8, "bellHigh")

#define TEST_CHIME_CLASS(Name, ...) HF_FAMILY_CLASS(ChimeClass, ChimeRow, Name, __VA_ARGS__)
TEST_CHIMES(TEST_CHIME_CLASS)
#undef TEST_CHIME_CLASS
HF_FAMILY_DEFINE_TYPES(TEST_CHIMES)
using Chimes = HF_FAMILY_OF(TEST_CHIMES);

// Checked while compiling, so these also require that the size and the rows stay usable in
// constant expressions.
static_assert(Chimes::kSize == 3);
static_assert(Chimes::RowAt(2).pitch == 8);
static_assert(ProbeChime2::kRow.name == "ProbeChime2");

TEST(FamilyTest, EachMemberIsAClassOfItsOwnWithItsRowNameAndEvent) {
    // A registry of its own, so that the count of three at the end is of this family's members
    // alone.
    hf::TypeRegistry registry;
    Chimes::Register(registry);
    const char* const names[] = {"ProbeChime", "ProbeChime2", "ProbeChimeHigh"};
    const char* const bells[] = {"bellChime", "bellChime2", "bellHigh"};
    const int32_t pitches[] = {3, 5, 8};
    // A set of addresses: an event shared by two members would leave fewer than three entries.
    std::set<const hf::Event*> events;
    for (size_t i = 0; i < Chimes::kSize; ++i) {
        const hf::TypeInfo& type = Chimes::TypeAt(i);
        EXPECT_EQ(type.name, names[i]);
        EXPECT_EQ(registry.Find(names[i]), &type);
        // Asserted rather than expected, because the next line reads the first field.
        ASSERT_EQ(type.fields.size(), 1u);
        EXPECT_EQ(type.fields[0].name, bells[i]);
        events.insert(type.FindEvent("Rung"));
        // A member made from its schema behaves through the common base with its own row.
        const std::unique_ptr<hf::Component> made = type.create();
        EXPECT_EQ(&made->Type(), &type);
        EXPECT_EQ(static_cast<ChimeBase&>(*made).Row().pitch, pitches[i]);
    }
    EXPECT_EQ(registry.All().size(), 3u);
    EXPECT_EQ(events.size(), 3u);
    EXPECT_EQ(Chimes::TypeAt(1).FindEvent("Rung"), &ProbeChime2::Rung);
    EXPECT_NE(&ProbeChime::Rung, &ProbeChime2::Rung);
    // Three members have indices 0 to 2, so 3 is the first index out of range and must throw
    // instead of falling back as a level does.
    EXPECT_THROW(Chimes::TypeAt(3), std::out_of_range);
}

TEST(FamilyTest, LevelsOutsideTheFamilyFallBackToTheFirstMember) {
    struct Case {
        int32_t level;
        size_t index;
    };
    // Inside the family the index is the level less one; 4, 0 and anything further out give 0.
    // INT32_MIN is here because taking one from it would overflow.
    const Case cases[] = {{1, 0}, {2, 1}, {3, 2}, {4, 0}, {0, 0}, {-1, 0}, {INT32_MAX, 0}, {INT32_MIN, 0}};
    for (const Case& c : cases) EXPECT_EQ(Chimes::IndexOfLevel(c.level), c.index) << "level " << c.level;
    // Each pair checks the last level of a family and the one just past it: 13 gives 12 and 14
    // gives 0.
    EXPECT_EQ(hf::BeeFamily::IndexOfLevel(13), 12u);
    EXPECT_EQ(hf::BeeFamily::IndexOfLevel(14), 0u);
    EXPECT_EQ(hf::ProductFamily::IndexOfLevel(10), 9u);
    EXPECT_EQ(hf::ProductFamily::IndexOfLevel(11), 0u);
}

TEST(FamilyTest, ComponentOfFindsOnlyTheMemberAtThatIndex) {
    hf::AudioDevice audio;
    hf::RuntimeOptions o;
    o.assets = HF_SOURCE_ASSETS;
    o.echoLog = false;
    hf::Runtime rt(o, audio);
    hf::GameObject& object = rt.world.CreateObject("Chimes");
    ProbeChime2& chime = object.Add<ProbeChime2>();
    // The object holds only the second member. Asking for index 0 or 2 gives null although that
    // component is a ChimeBase too, so the match is by the member's own class and not by the base.
    EXPECT_EQ(Chimes::ComponentOf<ChimeBase>(object, 1), &chime);
    EXPECT_EQ(Chimes::ComponentOf<ChimeBase>(object, 0), nullptr);
    EXPECT_EQ(Chimes::ComponentOf<ChimeBase>(object, 2), nullptr);
}

// The game's families: every member registered under the name of its row, in level order.
template <class Family>
void ExpectRegisteredInRowOrder(const char* first, const char* last) {
    for (size_t i = 0; i < Family::kSize; ++i) {
        const hf::TypeInfo& type = Family::TypeAt(i);
        EXPECT_EQ(type.name, Family::RowAt(i).name);
        // Comparing addresses shows that the registry holds the family's own type, not another one
        // under the same name.
        EXPECT_EQ(hf::Types().Find(type.name), &type) << type.name;
    }
    // The loop would pass for any order of rows, so the two ends are pinned by name.
    EXPECT_EQ(Family::TypeAt(0).name, first);
    EXPECT_EQ(Family::TypeAt(Family::kSize - 1).name, last);
}

TEST(FamilyTest, TheGamesFamiliesAreRegisteredInRowOrder) {
    ExpectRegisteredInRowOrder<hf::BeeFamily>("Bee", "Bee13");
    ExpectRegisteredInRowOrder<hf::ProductFamily>("Product", "Product10");
    ExpectRegisteredInRowOrder<hf::SoundFamily>("SoundManager", "SuondLvup");
    EXPECT_EQ(hf::BeeFamily::kSize, 13u);
    EXPECT_EQ(hf::ProductFamily::kSize, 10u);
    EXPECT_EQ(hf::SoundFamily::kSize, 11u);
    // Index 6 is the seventh member. The addresses are compared, so RowAt must hand out the
    // class's own row and not a copy.
    EXPECT_EQ(&hf::BeeFamily::RowAt(6), &hf::Bee7::kRow);
    EXPECT_EQ(hf::Bee7().Kind().load, 12);
    EXPECT_EQ(hf::Product3().Kind().cost, 15);
}

}  // namespace
