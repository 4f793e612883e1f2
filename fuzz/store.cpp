// The store: each input is the whole store file. Opening it must never crash: a file that is
// not a sound store is kept aside and the game starts afresh. Then the game's kinds of use:
// reading keys of both kinds, writing, committing, and opening the result again.
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "fuzz/FuzzSupport.h"

namespace {

void Use(hf::Prefs& store) {
    (void)store.GetInt("Honey", 0);
    (void)store.GetFloat("Music", 1);
    (void)store.HasKey("Level");
    store.SetInt("Honey", 12);
    store.SetFloat("Music", 0.5f);
    store.DeleteKey("Level");
    (void)store.Commit();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace fs = std::filesystem;
    const fs::path folder = hf::fuzz::Scratch() / "data";
    fs::remove_all(folder);  // the store, its journal and whatever was kept aside last time
    fs::create_directories(folder);
    const fs::path file = folder / hf::kStoreFileName;
    hf::fuzz::WriteFile(file, hf::fuzz::AsText(data, size));
    hf::Log log;
    log.SetEcho(false);
    for (int run = 0; run < 2; ++run) {
        const std::unique_ptr<hf::Prefs> store = hf::Prefs::Open(file, log);
        if (store) Use(*store);
    }
    return 0;
}
