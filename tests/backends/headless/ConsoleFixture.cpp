#include "tests/backends/headless/ConsoleFixture.h"

#include <cstdio>

#include "engine/scene/Codecs.h"

namespace hf::test {

void ConsoleProbe::Start() {
    started = true;
    world().log.Info("probe started");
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

const TypeInfo& ConsoleProbe::StaticType() {
    static const TypeInfo t = TypeBuilder<ConsoleProbe>("ConsoleProbe")
                                  .Field("count", &ConsoleProbe::count)
                                  .Field("speed", &ConsoleProbe::speed)
                                  .Field("flag", &ConsoleProbe::flag)
                                  .Field("title", &ConsoleProbe::title)
                                  .Field("endPoint", &ConsoleProbe::endPoint)
                                  .Field("target", &ConsoleProbe::target)
                                  .Field("empty", &ConsoleProbe::empty)
                                  .Field("items", &ConsoleProbe::items)
                                  .Field("label", &ConsoleProbe::label)
                                  .Field("slider", &ConsoleProbe::slider)
                                  .Field("source", &ConsoleProbe::source)
                                  .Field("updates", &ConsoleProbe::updates)
                                  .Field("started", &ConsoleProbe::started)
                                  .Field("roll", &ConsoleProbe::roll)
                                  .Field("anim", &ConsoleProbe::anim)
                                  .Field("tag", &ConsoleProbe::tag)
                                  .Static("Total", &ConsoleProbe::Total)
                                  .Static("Sound", &ConsoleProbe::Sound)
                                  .StaticEvent("Paid", &ConsoleProbe::Paid)
                                  .Op("Bump", &ConsoleProbe::Bump)
                                  .Op("Ding", &ConsoleProbe::Ding)
                                  .Op("Roll", &ConsoleProbe::Roll)
                                  .Op("Leave", &ConsoleProbe::Leave)
                                  .Op("GoToOther", &ConsoleProbe::GoToOther)
                                  .Op("Add", &ConsoleProbe::Add)
                                  .Op("Place", &ConsoleProbe::Place)
                                  .StaticOp("ResetTotal", &ConsoleProbe::ResetTotal)
                                  .StaticOp("SetTotal", &ConsoleProbe::SetTotal)
                                  .Build();
    return t;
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
    out.str("");
    const Console::Result r = Run(line);
    EXPECT_EQ(r.status, Console::Status::Ok) << line << ": " << r.message;
    return out.str();
}

}  // namespace hf::test
