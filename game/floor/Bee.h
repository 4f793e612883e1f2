#pragma once
// The thirteen bee kinds. They share one behaviour and differ only in their row of the family
// table; each kind is still a class of its own with its own name in the schema.
#include <cstddef>

#include "engine/core/Component.h"
#include "engine/scene/Schema.h"
#include "game/floor/FloorTables.h"

namespace hf {

// A bee flies left at its speed and, once strictly past its delivery line, brings its load of
// honey, leaves a floating-points marker and is gone.
class BeeBase : public Component {
public:
    float _speed = 0;
    float _endPosX = 0;
    TemplateRef floatingPoints;  // named per kind in the schema: floatingPointsbee, floatingPointsbee2 …

    void StartFloating(float speed, float endPosX);
    void Update(float dt) override;
    void Validate(const LoadContext& ctx) override;

    virtual const BeeKind& Kind() const = 0;
};

template <class Self, int Level>
class BeeFamily : public BeeBase {
public:
    static_assert(Level >= 1 && Level <= static_cast<int>(kBeeKinds.size()));
    static constexpr BeeKind kKind = kBeeKinds[Level - 1];

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
    const BeeKind& Kind() const override { return kKind; }
};

class Bee final : public BeeFamily<Bee, 1> {};
class Bee2 final : public BeeFamily<Bee2, 2> {};
class Bee3 final : public BeeFamily<Bee3, 3> {};
class Bee4 final : public BeeFamily<Bee4, 4> {};
class Bee5 final : public BeeFamily<Bee5, 5> {};
class Bee6 final : public BeeFamily<Bee6, 6> {};
class Bee7 final : public BeeFamily<Bee7, 7> {};
class Bee8 final : public BeeFamily<Bee8, 8> {};
class Bee9 final : public BeeFamily<Bee9, 9> {};
class Bee10 final : public BeeFamily<Bee10, 10> {};
class Bee11 final : public BeeFamily<Bee11, 11> {};
class Bee12 final : public BeeFamily<Bee12, 12> {};
class Bee13 final : public BeeFamily<Bee13, 13> {};

// The class of family row `index` (0 is Bee, 12 is Bee13).
const TypeInfo& BeeTypeAt(size_t index);
void RegisterBeeTypes(TypeRegistry& registry);

}  // namespace hf
