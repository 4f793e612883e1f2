#pragma once
// A spawner copies templates on a timer: when its scene starts it records its own position as
// `startPos` and arms its attempt after `spawnInterval` seconds; every attempt re-arms itself
// with the interval as it stands at the re-arm, either before its spawn or after it (a spawn
// may change the interval). Objects go from `startPos` towards `endPoint`.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/Schema.h"

namespace hf {

class Spawner : public Component {
public:
    float spawnInterval;
    Handle<GameObject> endPoint;  // where the spawned objects end
    Vec3 startPos;

    // The attempt's name in the schema, which its timer calls; a spawner may name it otherwise.
    static constexpr std::string_view kAttemptOp = "AttemptSpawn";

    void Start() override;
    void AttemptSpawn();
    void Validate(const LoadContext& ctx) override;

protected:
    enum class Rearm { BeforeSpawn, AfterSpawn };

    Spawner(float initialInterval, Rearm rearm, std::string_view attemptOp = kAttemptOp)
        : spawnInterval(initialInterval), rearm_(rearm), attemptOp_(attemptOp) {}

    // One attempt's work between the re-arms.
    virtual void Spawn() = 0;

    // Entry `index` can be copied: it exists and there is an end to send it to.
    bool CanCopy(const std::vector<TemplateRef>& templates, size_t index) const;
    // A copy of `original` at `at`, at scale 1 in x and y.
    GameObject& CopyAtScaleOne(const TemplateRef& original, Vec3 at);
    float EndX() const;

    // Adds the three shared fields and the attempt to a spawner's schema, after its template
    // list. Callers include engine/scene/Codecs.h.
    template <class T>
    static void DescribeSpawner(TypeBuilder<T>& b) {
        HF_FIELD(b, spawnInterval);
        HF_FIELD(b, endPoint);
        HF_FIELD(b, startPos);
        b.Op(std::string(T::kAttemptOp), &Spawner::AttemptSpawn);
    }

private:
    void Arm();

    Rearm rearm_;
    std::string_view attemptOp_;
    const OpInfo* attempt_ = nullptr;  // the attempt's operation, found when the spawner starts
};

}  // namespace hf
