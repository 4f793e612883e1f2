// The settings file: each input is written as a settings file, loaded by the settings
// (through the shared JSON reader), and every row read back.
#include "engine/services/Settings.h"
#include "engine/core/Log.h"
#include "engine/scene/JsonReader.h"
#include "fuzz/FuzzSupport.h"
#include "game/GameSettings.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    hf::RegisterGameSettings(hf::SettingRows());  // the rows a real run has
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = hf::fuzz::AsText(data, size);
    const std::filesystem::path file = hf::fuzz::Scratch() / "settings.json";
    hf::fuzz::WriteFile(file, text);
    hf::Log log;
    log.SetEcho(false);
    hf::Settings settings;
    settings.LoadFile(file, log);
    for (const hf::SettingRow& row : hf::SettingRows().Rows()) {
        switch (row.kind) {
            case hf::SettingKind::Bool:
                (void)settings.GetBool(row);
                break;
            case hf::SettingKind::Int:
                (void)settings.GetInt(row);
                break;
            case hf::SettingKind::Float:
                (void)settings.GetFloat(row);
                break;
            case hf::SettingKind::Text:
                (void)settings.GetString(row);
                break;
        }
    }
    return 0;
}
