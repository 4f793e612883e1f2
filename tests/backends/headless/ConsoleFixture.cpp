/*
 * Gives the console's tests a component that turns engine callbacks into text and counters, and a
 * fixture that puts it in a fresh world. Input, contacts, pause and quit become log lines or
 * stored preferences, which the tests then read through the console. The description block makes
 * the probe's fields, event and operations reachable by name. SetUp builds audio-backed runtime,
 * scene and console in that order, and TearDown drops the console first because it works on the
 * runtime's world.
 */
#include "tests/backends/headless/ConsoleFixture.h"

#include <cstdio>

#include "engine/scene/Codecs.h"

namespace hf::test {

void ConsoleProbe::Start() {
    started = true;
    world().log.Info("probe started");
    // Not every scene has this button, so a missing object or component simply adds no listener.
    if (GameObject* open = world().Find("Panel/Open"))
        if (auto* b = open->Get<Button>()) b->AddListener(this, this, [] { ++Total; });
    Paid.Add(this, this, [this] { ++count; });
}

void ConsoleProbe::Update(float) {
    ++updates;
    const Input& in = world().input;
    char line[96];
    if (in.touchCount > 0) {
        std::snprintf(line, sizeof line, "touch %d %g %g", static_cast<int>(in.touch.phase),
                      in.touch.position.x, in.touch.position.y);
        world().log.Info(line);
    }
    if (in.mouseDown[0]) {
        std::snprintf(line, sizeof line, "click %g %g", in.mousePosition.x, in.mousePosition.y);
        world().log.Info(line);
    }
}

void ConsoleProbe::OnTriggerEnter(const Contact& contact) {
    world().log.Info("probe touched " + std::string(contact.tag));
}

void ConsoleProbe::OnApplicationQuit() {
    world().log.Info("probe quit");
    world().prefs.SetInt("ProbeQuit", 1);
}

void ConsoleProbe::OnApplicationPause(bool paused) {
    world().log.Info(paused ? "probe paused" : "probe resumed");
    world().prefs.SetInt("ProbePaused", paused ? 1 : 0);
}

HF_DESCRIBE(ConsoleProbe, b) {
    HF_FIELD(b, count);
    HF_FIELD(b, speed);
    HF_FIELD(b, flag);
    HF_FIELD(b, title);
    HF_FIELD(b, endPoint);
    HF_FIELD(b, target);
    HF_FIELD(b, empty);
    HF_FIELD(b, items);
    HF_FIELD(b, label);
    HF_FIELD(b, slider);
    HF_FIELD(b, source);
    HF_FIELD(b, updates);
    HF_FIELD(b, started);
    HF_FIELD(b, roll);
    HF_FIELD(b, anim);
    HF_FIELD(b, tag);
    HF_STATIC(b, Total);
    HF_STATIC(b, Sound);
    HF_EVENT(b, Paid);
    HF_OP(b, Bump);
    HF_OP(b, Ding);
    HF_OP(b, Roll);
    HF_OP(b, Leave);
    HF_OP(b, GoToOther);
    HF_OP(b, Add);
    HF_OP(b, Place);
    HF_STATIC_OP(b, ResetTotal);
    HF_STATIC_OP(b, SetTotal);
}

RuntimeOptions ConsoleOptions(const std::filesystem::path& dataDir) {
    RuntimeOptions o;
    o.assets = HF_TEST_ASSETS_DIR;
    o.dataDir = dataDir;
    o.echoLog = false;
    return o;
}

void ConsoleFixture::SetUp() {
    Types().Add(ConsoleProbe::StaticType());
    // Static members outlive a test. They must be cleared before the scene loads, because loading
    // lets the probe set Sound and join Paid; a reset afterwards would lose both.
    ConsoleProbe::StaticType().ResetClassWide();
    console.reset();
    rt = std::make_unique<Runtime>(ConsoleOptions(), audio);
    rt->world.clock.SetFixedFrameTime(1.0f / 60);  // the headless runner's default
    rt->world.LoadSceneNow(Scene());
    console = std::make_unique<Console>(rt->world, out);
}

void ConsoleFixture::TearDown() {
    console.reset();
    rt.reset();
    ConsoleProbe::StaticType().ResetClassWide();
}

std::string ConsoleFixture::Print(const std::string& line) {
    // Empties the shared stream, so the returned text belongs to this line alone.
    out.str("");
    const Console::Result r = Run(line);
    EXPECT_EQ(r.status, Console::Status::Ok) << line << ": " << r.message;
    return out.str();
}

}  // namespace hf::test
