#pragma once
// The thirteen bee kinds. They share one behaviour and differ only in their row; each kind is
// a class of its own with its own name in the schema, declared from the list in FloorTables.h.
#include "engine/core/Component.h"
#include "engine/scene/Schema.h"
#include "game/common/Drifter.h"
#include "game/common/Family.h"
#include "game/floor/FloorTables.h"

namespace hf {

// A bee flies left at its speed and, once strictly past its delivery line, brings its load of
// honey, leaves a floating-points marker and is gone.
class BeeBase : public Drifter<kLeftward> {
public:
    TemplateRef floatingPoints;  // named per kind in the schema: floatingPointsbee, floatingPointsbee2 …

    void Validate(const LoadContext& ctx) override;
    virtual const BeeKind& Kind() const = 0;

protected:
    void Arrive(Vec3 where) override;
};

template <class Self>
class BeeClass : public BeeBase {
public:
    const BeeKind& Kind() const override { return Self::kRow; }

protected:
    static void Describe(TypeBuilder<Self>& b);
};

#define HF_BEE_CLASS(Name, ...) HF_FAMILY_CLASS(BeeClass, BeeKind, Name, __VA_ARGS__)
HF_BEE_KINDS(HF_BEE_CLASS)
#undef HF_BEE_CLASS

// Bee … Bee13; member i is the bee of bee level i + 1.
using BeeFamily = HF_FAMILY_OF(HF_BEE_KINDS);

}  // namespace hf
