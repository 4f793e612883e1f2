#pragma once
// A factory scene on a fresh run of the application: a temporary data folder (so the store
// is a real file that a second run can open), class-wide state back to its initial values,
// fixed frames of 1/60 s.
#include <gtest/gtest.h>

#include <unistd.h>
#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Runtime.h"
#include "engine/scene/Schema.h"
#include "game/factory/GameController.h"

namespace hf::state_testing {

class DataFolder {
public:
    DataFolder() {
        static std::atomic<int> counter{0};
        path_ = std::filesystem::temp_directory_path() /
                ("hf-state-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~DataFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

class StateTest : public ::testing::Test {
protected:
    void SetUp() override { Types().ResetClassWide(); }

    // A new run of the application on the same data folder; the previous run ends first.
    // `settings` entries are "key=value".
    World& NewRun(std::initializer_list<const char*> settings = {}) {
        run_.reset();
        RuntimeOptions o;
        o.assets = HF_SOURCE_ASSETS;
        o.dataDir = data_.Path();
        o.echoLog = false;
        for (const char* s : settings) o.settings.SetFromArgument(s);
        run_ = std::make_unique<Runtime>(o, audio_);
        run_->world.clock.SetFixedFrameTime(1.0f / 60);
        return run_->world;
    }
    // A run that starts in the factory scene.
    GameController& OpenFactory(std::initializer_list<const char*> settings = {}) {
        NewRun(settings).LoadSceneNow("Game");
        return Controller();
    }
    // The application closes between two runs: class-wide state starts over too.
    void EndRun() {
        run_.reset();
        Types().ResetClassWide();
    }

    World& world() { return run_->world; }
    Prefs& prefs() { return *run_->prefs; }
    GameController& Controller() {
        GameController* gc = world().FindFirst<GameController>();
        EXPECT_NE(gc, nullptr);
        return *gc;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world().Frame();
    }
    // A field of the controller by its schema name, for the numbered ones (StaffHire2) that
    // are array elements in C++.
    template <class V>
    static V& Named(GameController& gc, std::string_view name) {
        const FieldInfo* f = GameController::StaticType().FindField(name);
        EXPECT_NE(f, nullptr) << name;
        static V missing{};
        return f ? *static_cast<V*>(f->Address(&gc)) : missing;
    }
    GameObject& Object(const std::string& path) {
        GameObject* o = world().Find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }

    AudioDevice audio_;
    DataFolder data_;
    std::unique_ptr<Runtime> run_;
};

}  // namespace hf::state_testing
