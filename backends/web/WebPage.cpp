#include "backends/web/WebPage.h"

#include <emscripten.h>
#include <sqlite3.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "backends/headless/Console.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/services/AppServices.h"
#include "engine/world/World.h"

namespace hf::web {
namespace {

// The log's notice the page's storage problems are shown under: the store's own ("progress")
// clears when its commits work again, which says nothing of the browser's storage.
constexpr const char* kStorageNotice = "storage";

struct Page {
    World* world = nullptr;
    Prefs* prefs = nullptr;
    uint64_t committed = 0;    // the store's commits the page was told of
    uint64_t snapshotted = 0;  // the store's commits in the page's last snapshot
    bool hidden = false;
    bool stopped = false;  // another tab plays: nothing more is written from here
    // One console for the page's life: its frame time and pointer carry from line to line.
    std::ostringstream out;
    std::unique_ptr<Console> console;
};
Page page;

// The store's database as SQLite serialises it (what the file would hold, its write-ahead log
// included) to the page, with the folder's other files; none when nothing new was committed
// and `force` is false.
void Snapshot(bool force) {
    if (!page.prefs || page.stopped) return;
    const uint64_t commits = page.prefs->TransactionsCommitted();
    if (!force && commits == page.snapshotted) return;
    page.prefs->Commit();
    page.snapshotted = page.prefs->TransactionsCommitted();
    sqlite3* db = page.prefs->Connection();
    sqlite3_int64 size = 0;
    unsigned char* bytes = db ? sqlite3_serialize(db, "main", &size, 0) : nullptr;
    const std::string file = bytes ? page.prefs->File().string() : std::string();
    EM_ASM({ Module.hfSnapshot($0, $1, $2 ? UTF8ToString($2) : ""); }, bytes, static_cast<int>(size),
           file.empty() ? nullptr : file.c_str());
    sqlite3_free(bytes);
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

std::string Notices(const World& world) {
    std::string all;
    for (const auto& [source, text] : world.log.Notices()) all += (all.empty() ? "" : "\n") + text;
    return all;
}

}  // namespace

void Attach(World& world, Prefs& prefs) {
    page.world = &world;
    page.prefs = &prefs;
    page.committed = page.snapshotted = prefs.TransactionsCommitted();
    page.console = std::make_unique<Console>(world, page.out);
    EM_ASM({
        if (Module.hfGameStarted) Module.hfGameStarted();
    });
}

void Detach() {
    Snapshot(true);
    page.console.reset();
    page.world = nullptr;
    page.prefs = nullptr;
}

void AfterFrame() {
    if (!page.prefs || page.stopped) return;
    const uint64_t commits = page.prefs->TransactionsCommitted();
    if (commits == page.committed) return;
    page.committed = commits;
    EM_ASM({ Module.hfCommitted(); });
}

void ShowQuit() {
    EM_ASM({
        if (Module.hfQuit) Module.hfQuit();
    });
}

}  // namespace hf::web

using hf::web::page;

// The page is hidden (another tab, the browser minimised, a reload, the tab closing): the game
// saves as when it loses focus; the page takes its snapshot right after.
extern "C" EMSCRIPTEN_KEEPALIVE void hf_page_hidden() {
    if (!page.world || page.hidden || page.stopped) return;
    page.hidden = true;
    page.world->Pause(true);
    if (page.prefs) page.prefs->Commit();
}

extern "C" EMSCRIPTEN_KEEPALIVE void hf_page_shown() {
    if (!page.world || !page.hidden || page.stopped) return;
    page.hidden = false;
    page.world->Pause(false);
}

// The page's snapshot of the store: now (force) or only when a commit wrote something since.
extern "C" EMSCRIPTEN_KEEPALIVE void hf_snapshot(int force) {
    hf::web::Snapshot(force != 0);
}

// Another tab took the game over: this one saved (hf_page_hidden) and stops for good.
extern "C" EMSCRIPTEN_KEEPALIVE void hf_stop() {
    if (!page.world) return;
    page.world->Pause(true);
    page.stopped = true;
    emscripten_pause_main_loop();
}

// What the page found of the browser's storage, for the red strip ('' when all is well).
extern "C" EMSCRIPTEN_KEEPALIVE void hf_storage_notice(const char* text) {
    if (page.world) page.world->log.SetNotice(hf::web::kStorageNotice, text ? text : "");
}

// The file the player picked to import is in place (ok) or could not be read: the game's own
// import runs again and now reads it.
extern "C" EMSCRIPTEN_KEEPALIVE void hf_file_picked(int ok) {
    if (!page.world || !page.console) return;
    if (!ok) {
        page.world->log.Error("The file picked to import could not be read");
        return;
    }
    page.world->app.FilePicked();
    page.out.str("");
    const hf::Console::Result r = page.console->Execute("call GameController.ImportProgress");
    if (r.status != hf::Console::Status::Ok) page.world->log.Error("The import did not run: " + r.message);
}

// One console line against the running game, for the browser tests (a page opened with
// ?debug): {"status", "message", "output", "notices"} as JSON text, valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* hf_console(const char* line) {
    static std::string reply;
    nlohmann::json j;
    if (!EM_ASM_INT({ return Module.hfDebug ? 1 : 0; })) {
        j = {{"status", "error"}, {"message", "the console is open only with ?debug"}, {"output", ""}};
    } else if (!page.world) {
        j = {{"status", "not-ready"}, {"message", "the game is not running"}, {"output", ""}};
    } else {
        page.out.str("");
        const hf::Console::Result r = page.console->Execute(line ? line : "");
        j = {{"status", hf::web::StatusName(r.status)},
             {"message", r.message},
             {"output", page.out.str()},
             {"notices", hf::web::Notices(*page.world)}};
        hf::web::AfterFrame();  // a line may have run frames or changed the store
    }
    reply = j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return reply.c_str();
}
