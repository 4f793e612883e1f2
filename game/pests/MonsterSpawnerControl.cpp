/*
 * Spawns pests from a list of templates on a repeating tick, gated by one static flag. Validate
 * checks the templates, Start opens the gate and schedules the tick, and SpawnAMonster draws a
 * template, instantiates it and closes the gate. Between starts nothing here reopens it.
 */
#include "game/pests/MonsterSpawnerControl.h"

#include <string>

#include "engine/scene/Codecs.h"
#include "engine/scene/SceneFile.h"
#include "engine/world/World.h"
#include "game/pests/PestTables.h"
#include "game/pests/TapTarget.h"

namespace hf {

HF_DESCRIBE(MonsterSpawnerControl, b) {
    HF_FIELD(b, monsters);
    HF_FIELD(b, randomSpawnMonster);
    HF_STATIC(b, spawnAllowed);
    HF_OP(b, SpawnAMonster);
}

void MonsterSpawnerControl::Start() {
    // A pest still alive when the previous scene ended would otherwise leave this false.
    spawnAllowed = true;
    InvokeRepeating("SpawnAMonster", 0, kMonsterTickPeriod);
}

// An empty list sends nothing (and leaves the spawner open).
void MonsterSpawnerControl::SpawnAMonster() {
    if (!spawnAllowed || monsters.empty()) return;
    // The index is used unchecked, so this relies on an exclusive upper bound: three templates
    // give 0, 1 or 2.
    randomSpawnMonster = world().random.Range(0, static_cast<int>(monsters.size()));
    const TemplateRef& chosen = monsters[static_cast<size_t>(randomSpawnMonster)];
    // Returning before the flag is cleared lets the next tick draw again.
    if (!chosen) return;
    world().Instantiate(chosen, chosen->root.position);
    spawnAllowed = false;
}

// Every pest ends through its tap target; one without would close the spawner for good.
void MonsterSpawnerControl::Validate(const LoadContext& ctx) {
    for (size_t i = 0; i < monsters.size(); ++i) {
        const std::string entry = "monsters[" + std::to_string(i) + "]";
        if (!monsters[i]) ctx.Fail(entry + " must name a template");
        bool carries = false;
        // A tap target on a child object does not count.
        for (const ComponentSpec& c : monsters[i]->root.components)
            for (size_t k = 0; k < TapTargetFamily::kSize; ++k)
                carries = carries || c.type == TapTargetFamily::TypeAt(k).name;
        if (!carries) ctx.Fail(entry + " must be a template whose root carries a tap target");
    }
}

}  // namespace hf
