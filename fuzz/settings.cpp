// The settings file: each input is read by the JSON reader as any settings file is, and what
// the reader accepts is then loaded by the settings themselves and its keys read back. The
// reader must refuse everything else with a JsonError.
#include "engine/services/Settings.h"
#include "engine/core/Log.h"
#include "engine/scene/JsonReader.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = hf::fuzz::AsText(data, size);
    const std::filesystem::path file = hf::fuzz::Scratch() / "settings.json";
    try {
        (void)hf::ParseJson(text, file.string());
    } catch (const hf::JsonError&) {
        return 0;  // refused with its reason
    }
    hf::fuzz::WriteFile(file, text);
    hf::Log log;
    log.SetEcho(false);
    hf::Settings settings;
    settings.LoadFile(file, log);
    (void)settings.GetFloat("autosaveSeconds", 30, log);
    (void)settings.GetString("autosaveSeconds", "");
    return 0;
}
