#include "backends/web/WebPage.h"

#include <emscripten.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "backends/headless/Console.h"
#include "engine/prefs/Prefs.h"
#include "engine/world/World.h"

namespace hf::web {
namespace {

struct Page {
    World* world = nullptr;
    Prefs* prefs = nullptr;
    uint64_t synced = 0;  // the store's commits already written back
    bool hidden = false;
    // One console for the page's life: its frame time and pointer carry from line to line.
    std::ostringstream out;
    std::unique_ptr<Console> console;
};
Page page;

void WriteBack() {
    if (page.prefs) page.synced = page.prefs->TransactionsCommitted();
    EM_ASM({ Module.hfSync(); });
}

const char* StatusName(Console::Status s) {
    switch (s) {
        case Console::Status::Ok:
            return "ok";
        case Console::Status::Failed:
            return "failed";
        case Console::Status::Error:
            return "error";
        case Console::Status::Quit:
            return "quit";
    }
    return "error";
}

}  // namespace

void Attach(World& world, Prefs& prefs) {
    page.world = &world;
    page.prefs = &prefs;
    page.synced = prefs.TransactionsCommitted();
    page.console = std::make_unique<Console>(world, page.out);
}

void Detach() {
    page.console.reset();
    page.world = nullptr;
    page.prefs = nullptr;
}

void AfterFrame() {
    if (page.prefs && page.prefs->TransactionsCommitted() != page.synced) WriteBack();
}

void ShowQuit() {
    WriteBack();
    EM_ASM({
        if (Module.hfQuit) Module.hfQuit();
    });
}

}  // namespace hf::web

using hf::web::page;

// The page is hidden (another tab, the browser minimised, the tab closing): the game saves as
// when it loses focus, and the save is written back at once, as there may be no next frame.
extern "C" EMSCRIPTEN_KEEPALIVE void hf_page_hidden() {
    if (!page.world || page.hidden) return;
    page.hidden = true;
    page.world->Pause(true);
    hf::web::WriteBack();
}

extern "C" EMSCRIPTEN_KEEPALIVE void hf_page_shown() {
    if (!page.world || !page.hidden) return;
    page.hidden = false;
    page.world->Pause(false);
}

// One console line against the running game: {"status", "message", "output"} as JSON text,
// valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* hf_console(const char* line) {
    static std::string reply;
    nlohmann::json j;
    if (!page.world) {
        j = {{"status", "not-ready"}, {"message", "the game is not running"}, {"output", ""}};
    } else {
        page.out.str("");
        const hf::Console::Result r = page.console->Execute(line ? line : "");
        j = {{"status", hf::web::StatusName(r.status)}, {"message", r.message}, {"output", page.out.str()}};
        hf::web::AfterFrame();  // a line may have run frames or changed the store
    }
    reply = j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return reply.c_str();
}
