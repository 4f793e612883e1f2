#pragma once
// The monster spawner: one pest at a time, picked at random from its templates. Its tick runs
// at once when the scene starts and then every 15 s whatever the state; an open spawner sends a
// pest and closes, and the ending pest (a paying tap, or an animal's exit) opens it again.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/scene/Schema.h"

namespace hf {

class MonsterSpawnerControl : public Component {
    HF_COMPONENT(MonsterSpawnerControl)
public:
    std::vector<TemplateRef> monsters;  // the pest templates, each with one tap target
    int32_t randomSpawnMonster = 0;     // the template the last spawn chose
    // True while a new pest may come. Class-wide, so it keeps its value across scenes; each
    // start of the spawner opens it again.
    static inline bool spawnAllowed = false;

    void Start() override;
    void SpawnAMonster();
    void Validate(const LoadContext& ctx) override;
};

}  // namespace hf
