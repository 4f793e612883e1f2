#pragma once
// The console's tests share a probe component and a world on a scene of the test assets.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "backends/headless/Console.h"
#include "engine/Runtime.h"
#include "engine/ui/Controls.h"

namespace hf::test {

// A component with a field of every kind the console reaches, operations with and without
// numbers, a class-wide event, and hooks that write what they see of the input, contacts and
// the application into the log.
class ConsoleProbe : public Component {
    HF_COMPONENT(ConsoleProbe)
public:
    int32_t count = 0;
    float speed = 0;
    bool flag = false;
    std::string title;
    Vec3 endPoint;
    Handle<GameObject> target, empty;
    std::vector<Handle<GameObject>> items;
    Handle<Text> label;
    Handle<Slider> slider;
    Handle<AudioSource> source;
    int32_t updates = 0;
    bool started = false;
    int32_t roll = 0;
    // Named like object properties, which they hide in `ConsoleProbe.NAME`.
    int32_t anim = 0;
    std::string tag;

    static inline int32_t Total = 0;
    static inline Handle<AudioSource> Sound;
    static inline Event Paid;

    void Awake() override { Sound = source; }
    void Start() override;
    void Update(float) override;
    void OnTriggerEnter(const Contact& contact) override;
    void OnApplicationQuit() override;
    void OnApplicationPause(bool paused) override;
    void Bump() { ++count; }
    void Ding() { Sound->Play(); }
    void Roll() { roll = world().random.Range(0, 1000000); }
    void Leave() { world().app.Quit(); }
    void GoToOther() { world().LoadScene("ConsoleOther"); }
    void Add(int32_t n) { count += n; }
    void Place(float x, float y) { endPoint = {x, y, 0}; }
    static void ResetTotal() { Total = 0; }
    static void SetTotal(int32_t n) { Total = n; }
};

RuntimeOptions ConsoleOptions(const std::filesystem::path& dataDir = {});

// A world on `Scene()` with the probe registered, and a console on it.
class ConsoleFixture : public ::testing::Test {
protected:
    virtual std::string Scene() const { return "ConsoleProbe"; }
    void SetUp() override;
    void TearDown() override;

    Console::Result Run(const std::string& line) { return console->Execute(line); }
    // Runs a line that must succeed and returns what it printed.
    std::string Print(const std::string& line);
    ConsoleProbe& Probe() { return *rt->world.FindFirst<ConsoleProbe>(); }

    AudioDevice audio;
    std::unique_ptr<Runtime> rt;
    std::ostringstream out;
    std::unique_ptr<Console> console;
};

}  // namespace hf::test
