#pragma once
// The ten product kinds. They share one behaviour and differ only in their row of the family
// table and in their own money event; each kind is a class of its own in the schema.
#include <cstddef>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/scene/Schema.h"
#include "game/floor/FloorTables.h"

namespace hf {

// A product rides the belt to the right at the current belt speed and, once strictly past its
// payout line, pays its amount, raises its class's money event, leaves a floating-points
// marker and is gone.
class ProductBase : public Component {
public:
    TemplateRef floatingPoints;  // named per kind in the schema: floatingPointProduct10 …
    float _speed = 0;
    float _endPosX = 0;

    void StartFloating(float speed, float endPosX);
    void Update(float dt) override;
    void Validate(const LoadContext& ctx) override;

    virtual const ProductKind& Kind() const = 0;
    virtual Event& MoneyEvent() const = 0;
};

template <class Self, int Level>
class ProductFamily : public ProductBase {
public:
    static_assert(Level >= 1 && Level <= static_cast<int>(kProductKinds.size()));
    static constexpr ProductKind kKind = kProductKinds[Level - 1];
    // Raised once per payout of this class, after the money is in.
    static inline Event GetMoney;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
    const ProductKind& Kind() const override { return kKind; }
    Event& MoneyEvent() const override { return GetMoney; }
};

class Product final : public ProductFamily<Product, 1> {};
class Product2 final : public ProductFamily<Product2, 2> {};
class Product3 final : public ProductFamily<Product3, 3> {};
class Product4 final : public ProductFamily<Product4, 4> {};
class Product5 final : public ProductFamily<Product5, 5> {};
class Product6 final : public ProductFamily<Product6, 6> {};
class Product7 final : public ProductFamily<Product7, 7> {};
class Product8 final : public ProductFamily<Product8, 8> {};
class Product9 final : public ProductFamily<Product9, 9> {};
class Product10 final : public ProductFamily<Product10, 10> {};

// The class of family row `index` (0 is Product, 9 is Product10).
const TypeInfo& ProductTypeAt(size_t index);
void RegisterProductTypes(TypeRegistry& registry);

}  // namespace hf
