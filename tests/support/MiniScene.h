#pragma once
// A scene of a test's own, written beside the game's templates and art: the smallest set of
// objects that shows a behaviour, run at a frame time that sums exactly in floats.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include "engine/Runtime.h"
#include "engine/scene/Schema.h"

namespace hf::test {

class MiniSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        Types().ResetClassWide();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        assets_ = std::filesystem::temp_directory_path() / ("hf-mini-" + std::to_string(::getpid()) + "-" +
                                                            info->test_suite_name() + "-" + info->name());
        std::filesystem::remove_all(assets_);
        std::filesystem::create_directories(assets_ / "scenes");
        for (const char* shared : {"templates", "art"})
            std::filesystem::create_directory_symlink(std::filesystem::path(HF_SOURCE_ASSETS) / shared,
                                                      assets_ / shared);
    }
    void TearDown() override {
        rt_.reset();
        Types().ResetClassWide();
        std::filesystem::remove_all(assets_);
    }
    // Writes `name` with `objects` (a JSON list's inside) as its objects.
    void WriteScene(const std::string& name, const std::string& objects) {
        std::ofstream(assets_ / "scenes" / (name + ".json")) << R"({"objects": [)" << objects << "]}";
    }
    // A fresh run on this test's assets, entering `scene`.
    void Start(const std::string& scene, float frameTime = 0.25f) {
        RuntimeOptions o;
        o.assets = assets_;
        o.echoLog = false;
        rt_ = std::make_unique<Runtime>(o, audio_);
        world().clock.SetFixedFrameTime(frameTime);
        world().LoadSceneNow(scene);
    }
    World& world() { return rt_->world; }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world().Frame();
    }
    template <class T>
    T& Only() {
        const auto all = world().FindAll(T::StaticType());
        EXPECT_EQ(all.size(), 1u);
        return *static_cast<T*>(all.at(0));
    }

    AudioDevice audio_;
    std::unique_ptr<Runtime> rt_;
    std::filesystem::path assets_;
};

}  // namespace hf::test
