// Copies of a template are made of the objects that removed copies left behind: a reused copy
// must be indistinguishable from a new one, and a removed one must be gone for everyone.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/scene/Codecs.h"
#include "support/EngineWorld.h"

namespace {

std::vector<std::string> trace;

// Notes its hooks as "Object.Hook"; its fields come from the template.
class PoolProbe : public hf::Component {
    HF_COMPONENT(PoolProbe)
public:
    int32_t value = 0;
    std::string label;
    hf::Handle<hf::GameObject> part;
    hf::TemplateRef again;
    int updates = 0;  // not in the file: a new component starts from 0

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update(float) override {
        ++updates;
        Note("Update");
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void Note(const char* hook) { trace.push_back(gameObject().name + "." + hook); }
};

HF_DESCRIBE(PoolProbe, b) {
    HF_FIELD(b, value);
    HF_FIELD(b, label);
    HF_FIELD(b, part);
    HF_FIELD(b, again);
}

using Lines = std::vector<std::string>;

class TemplatePool : public hf::test::WorldTest {
protected:
    void SetUp() override {
        hf::Types().Add(PoolProbe::StaticType());
        trace.clear();
        pooled = world.FindTemplate("EnginePooled");
    }
    void TearDown() override { trace.clear(); }

    Lines Frame() {
        trace.clear();
        world.Frame();
        return std::exchange(trace, {});
    }
    // A copy that has lived a frame and been changed every way a game changes its objects,
    // then removed; returns its root's address, which the next copy takes.
    const hf::GameObject* UsedAndRemoved() {
        hf::GameObject& copy = world.Instantiate(pooled, {4, 5, 0});
        Frame();
        copy.name = "Renamed";
        copy.tag = "Changed";
        copy.position = {9, 9, 9};
        copy.scale = {3, 3};
        copy.picture = "other.svg";
        copy.order = -1;
        copy.flipX = true;
        copy.tint = {1, 2, 3, 4};
        copy.anim.Set("open", false);
        copy.anim.Set("extra", true);
        copy.modal = true;
        copy.Get<PoolProbe>()->value = 99;
        copy.Get<PoolProbe>()->label = "changed";
        copy.FindChild("Part")->SetActive(false);
        copy.FindChild("Hidden")->SetActive(true);
        copy.Add<PoolProbe>();  // a component the template does not have
        world.Destroy(copy);
        Frame();
        return &copy;
    }

    hf::TemplateRef pooled;
};

TEST_F(TemplatePool, AReusedCopyIsAsANewOneWithItsOwnParts) {
    const hf::GameObject* old = UsedAndRemoved();
    trace.clear();
    hf::GameObject& copy = world.Instantiate(pooled, {1, 2, 0});
    ASSERT_EQ(&copy, old) << "the copy was made of the removed one's objects";
    EXPECT_EQ(copy.name, "EnginePooled");
    EXPECT_EQ(copy.tag, "Pooled");
    EXPECT_FLOAT_EQ(copy.position.x, 1);
    EXPECT_FLOAT_EQ(copy.position.y, 2);
    EXPECT_FLOAT_EQ(copy.position.z, 0);
    EXPECT_FLOAT_EQ(copy.scale.x, 1);
    EXPECT_EQ(copy.picture, "probe.svg");
    EXPECT_FLOAT_EQ(copy.size.y, 3);
    EXPECT_EQ(copy.order, 5);
    EXPECT_FALSE(copy.flipX);
    EXPECT_EQ(copy.tint, hf::Color{});
    EXPECT_EQ(copy.anim.All(), (std::vector<std::pair<std::string, bool>>{{"open", true}}));
    EXPECT_FALSE(copy.modal);
    EXPECT_EQ(copy.Parent(), nullptr);
    ASSERT_EQ(copy.Components().size(), 1u);
    const PoolProbe& probe = *copy.Get<PoolProbe>();
    EXPECT_EQ(probe.value, 7);
    EXPECT_EQ(probe.label, "a label longer than a short string");
    EXPECT_EQ(probe.updates, 0);
    ASSERT_EQ(copy.Children().size(), 2u);
    EXPECT_TRUE(probe.part.Is(copy.FindChild("Part")));
    EXPECT_TRUE(copy.FindChild("Part")->ActiveInHierarchy());
    EXPECT_FALSE(copy.FindChild("Hidden")->ActiveInHierarchy());
    EXPECT_FLOAT_EQ(copy.FindChild("Part")->WorldPosition().x, 1.5f);
}

// The hooks of a reused copy, from its making to its removal, are a new copy's.
TEST_F(TemplatePool, AReusedCopyHearsTheHooksOfANewOne) {
    world.Instantiate(pooled, {});
    const Lines made = std::exchange(trace, {});
    const Lines first = Frame();
    EXPECT_EQ(made, (Lines{"EnginePooled.Awake", "EnginePooled.OnEnable", "Part.Awake", "Part.OnEnable"}));
    EXPECT_EQ(first, (Lines{"EnginePooled.Start", "Part.Start", "EnginePooled.Update", "Part.Update"}));
    world.Destroy(*world.Find("EnginePooled"));
    const Lines removed = Frame();
    EXPECT_EQ(removed, (Lines{"EnginePooled.Update", "Part.Update", "Part.OnDisable", "Part.OnDestroy",
                              "EnginePooled.OnDisable", "EnginePooled.OnDestroy"}));

    world.Instantiate(pooled, {});
    EXPECT_EQ(std::exchange(trace, {}), made);
    EXPECT_EQ(Frame(), first);
    world.Destroy(*world.Find("EnginePooled"));
    EXPECT_EQ(Frame(), removed);
}

TEST_F(TemplatePool, HandlesToARemovedCopyStayEmptyOnceItsObjectsAreReused) {
    hf::GameObject& copy = world.Instantiate(pooled, {});
    const hf::Handle<hf::GameObject> root(&copy);
    const hf::Handle<hf::GameObject> part(copy.FindChild("Part"));
    const hf::Handle<PoolProbe> probe(copy.Get<PoolProbe>());
    world.Destroy(copy);
    Frame();
    EXPECT_FALSE(root);
    hf::GameObject& again = world.Instantiate(pooled, {});
    ASSERT_EQ(&again, &copy);
    EXPECT_FALSE(root);
    EXPECT_FALSE(part);
    EXPECT_FALSE(probe);
    EXPECT_EQ(root.Get(), nullptr);
    const hf::Handle<hf::GameObject> fresh(&again);
    EXPECT_TRUE(fresh.Is(&again));
}

// A removed copy waiting to be reused is nowhere: not among the objects (which the drawing
// and the console walk), the roots, a search by path or by type.
TEST_F(TemplatePool, ARemovedCopyIsFoundNowhereUntilReused) {
    hf::GameObject& copy = world.Instantiate(pooled, {});
    Frame();
    world.Destroy(copy);
    Frame();
    EXPECT_EQ(world.Find("EnginePooled"), nullptr);
    EXPECT_EQ(world.FindFirst<PoolProbe>(), nullptr);
    EXPECT_TRUE(world.FindAll(PoolProbe::StaticType()).empty());
    EXPECT_TRUE(world.AllComponents().empty());
    const auto& objects = world.Objects();
    EXPECT_TRUE(
        std::none_of(objects.begin(), objects.end(), [&](const auto& o) { return o.get() == &copy; }));
    const std::vector<hf::GameObject*> roots = world.Roots();
    EXPECT_EQ(std::find(roots.begin(), roots.end(), &copy), roots.end());
}

// A reused copy steps after everything made before it, as a new object would.
TEST_F(TemplatePool, AReusedCopyStepsInTheOrderOfANewOne) {
    hf::GameObject& before = world.CreateObject("Before");
    before.Add<PoolProbe>();
    hf::GameObject& copy = world.Instantiate(pooled, {});
    hf::GameObject& after = world.CreateObject("After");
    after.Add<PoolProbe>();
    Frame();
    world.Destroy(copy);
    Frame();
    ASSERT_EQ(&world.Instantiate(pooled, {}), &copy);
    Frame();  // starts
    EXPECT_EQ(Frame(), (Lines{"Before.Update", "After.Update", "EnginePooled.Update", "Part.Update"}));
    const std::vector<hf::GameObject*> roots = world.Roots();
    EXPECT_EQ(roots, (std::vector<hf::GameObject*>{&before, &after, &copy}));
}

// A template whose copies name it keeps no copy of itself alive once its world has gone.
TEST_F(TemplatePool, ATemplateThatNamesItselfGoesWithItsWorld) {
    std::weak_ptr<const hf::Template> kept;
    {
        hf::Runtime other(hf::test::TestOptions(), audio);
        const hf::TemplateRef self = other.world.FindTemplate("EngineSelfCopy");
        kept = self;
        hf::GameObject& copy = other.world.Instantiate(self, {});
        EXPECT_EQ(copy.Get<PoolProbe>()->again, self);
        EXPECT_EQ(other.world.Instantiate(self, {}).Get<PoolProbe>()->again, self);
    }
    EXPECT_TRUE(kept.expired());
}

}  // namespace
