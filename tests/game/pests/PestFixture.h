#pragma once
// The pests on a fresh run of the application, with frames of 1/64 s (they sum exactly): the
// pests' own scene part alone, or the whole factory. Touches and clicks reach the game's input
// at world points, as a finger or the mouse would.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/scene/SceneFile.h"
#include "game/pests/MonsterSpawnerControl.h"
#include "game/pests/TapTarget.h"
#include "game/state/SharedState.h"

namespace hf::test {

class PestTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 64;

    // `scene` on a fresh run; `only` (a template name) makes it the spawner's one pest kind.
    void Load(const char* scene = "GamePests", const char* only = nullptr) {
        Types().ResetClassWide();
        RuntimeOptions o;
        o.assets = HF_SOURCE_ASSETS;
        o.echoLog = false;
        rt_ = std::make_unique<Runtime>(o, audio_);
        world().clock.SetFixedFrameTime(kFrame);
        world().LoadSceneNow(scene);
        // The spawner's first tick comes with the first frame.
        if (only) Spawner().monsters = {world().FindTemplate(only)};
    }
    World& world() { return rt_->world; }
    MonsterSpawnerControl& Spawner() {
        auto* s = world().FindFirst<MonsterSpawnerControl>();
        EXPECT_NE(s, nullptr);
        return *s;
    }
    // Keeps the spawner from sending pests of its own.
    void StopSpawner() { Spawner().CancelInvoke(); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world().Frame();
    }
    void Run(double seconds) { Frames(static_cast<int>(seconds * 64 + 0.5)); }

    // Live pests (objects carrying a tap target whose removal is not pending), oldest first.
    std::vector<GameObject*> Pests() const {
        std::vector<GameObject*> out;
        for (const auto& o : rt_->world.Objects())
            if (o && !o->DestroyPending() && TapTargetOf(*o)) out.push_back(o.get());
        return out;
    }
    GameObject* Pest() const {
        const auto all = Pests();
        return all.size() == 1 ? all.front() : nullptr;
    }
    static TapTargetBase* TapTargetOf(const GameObject& o) {
        for (size_t i = 0; i < TapTargetFamily::kSize; ++i)
            if (auto* t = TapTargetFamily::ComponentOf<TapTargetBase>(const_cast<GameObject&>(o), i))
                return t;
        return nullptr;
    }
    // A copy of a pest template, placed by its walker when it starts in the next frame.
    GameObject& Copy(const std::string& name) {
        const TemplateRef t = world().FindTemplate(name);
        return world().Instantiate(t, t->root.position);
    }

    // One frame with the first finger in `phase` at a world point.
    void Touch(Vec3 at, TouchPhase phase = TouchPhase::Began) {
        world().input.touchCount = 1;
        world().input.touch.phase = phase;
        world().input.touch.position = world().camera.WorldToScreen(at);
        world().Frame();
    }
    // One frame with the primary mouse button going down at a world point.
    void Click(Vec3 at) {
        world().input.mouseDown[0] = true;
        world().input.mousePosition = world().camera.WorldToScreen(at);
        world().Frame();
    }

    size_t LogCount(const std::string& line) const {
        size_t n = 0;
        for (const Log::Line& l : rt_->world.log.Lines()) n += l.text == line;
        return n;
    }

    AudioDevice audio_;
    std::unique_ptr<Runtime> rt_;
};

}  // namespace hf::test
