#pragma once
// The factory scene for research, upgrades and staff: frames of 0.5 s, which sum exactly in
// floats, the sounds counted by name, and handlers called by their names in the schema.
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "tests/game/state/StateTestFixture.h"

namespace hf::state_testing {

class ProgressionTest : public StateTest {
protected:
    static constexpr float kFrame = 0.5f;

    // A factory on a new game, or on the progress stored by `before`.
    template <class Before>
    GameController& OpenFactoryAfter(Before before) {
        NewRun();
        before(prefs());
        prefs().Commit();
        world().LoadSceneNow("Game");
        world().clock.SetFixedFrameTime(kFrame);
        return Controller();
    }
    GameController& OpenNewGame() {
        return OpenFactoryAfter([](Prefs&) {});
    }

    void Call(std::string_view op) {
        const OpInfo* o = GameController::StaticType().FindOp(op);
        ASSERT_NE(o, nullptr) << op;
        o->call(&Controller());
    }
    int Plays(const std::string& sound) { return Object("Sounds/" + sound).Get<AudioSource>()->plays; }
    struct SoundCounts {
        int buy, nomoney, getnew;
        bool operator==(const SoundCounts&) const = default;
    };
    SoundCounts Sounds() { return {Plays("SoundBuy"), Plays("SoundNomoney"), Plays("SoundGetnew")}; }

    static bool Shown(const Handle<GameObject>& o) { return o.Get() && o->ActiveSelf(); }
    // Which entries of a list are shown.
    static std::vector<bool> ShownList(const std::vector<Handle<GameObject>>& list) {
        std::vector<bool> r;
        for (const auto& h : list) r.push_back(Shown(h));
        return r;
    }
    template <size_t N>
    static std::vector<bool> ShownList(const std::array<Handle<GameObject>, N>& list) {
        return ShownList(std::vector<Handle<GameObject>>(list.begin(), list.end()));
    }
    static std::vector<bool> Only(size_t n, size_t shown) {
        std::vector<bool> r(n, false);
        if (shown < n) r[shown] = true;
        return r;
    }
    // Entries [0, count) shown and the others hidden.
    static std::vector<bool> First(size_t n, size_t count) {
        std::vector<bool> r(n, false);
        for (size_t i = 0; i < count && i < n; ++i) r[i] = true;
        return r;
    }
};

}  // namespace hf::state_testing
