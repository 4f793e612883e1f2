#pragma once
// The ten product kinds. They share one behaviour and differ only in their row and in their
// own money event; each kind is a class of its own in the schema, declared from the list in
// FloorTables.h.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/scene/Schema.h"
#include "game/common/Drifter.h"
#include "game/common/Family.h"
#include "game/floor/FloorTables.h"

namespace hf {

// A product rides the belt to the right at the current belt speed and, once strictly past its
// payout line, pays its amount, raises its class's money event, leaves a floating-points
// marker and is gone.
class ProductBase : public Drifter<kRightward> {
public:
    TemplateRef floatingPoints;  // named per kind in the schema: floatingPointProduct10 …

    void Update(float dt) override;
    void Validate(const LoadContext& ctx) override;

    virtual const ProductKind& Kind() const = 0;
    virtual Event& MoneyEvent() const = 0;

protected:
    void Arrive(Vec3 where) override;
};

template <class Self>
class ProductClass : public ProductBase {
public:
    // Raised once per payout of this class, after the money is in.
    static inline Event GetMoney;

    const ProductKind& Kind() const override { return Self::kRow; }
    Event& MoneyEvent() const override { return GetMoney; }

protected:
    static void Describe(TypeBuilder<Self>& b);
};

#define HF_PRODUCT_CLASS(Name, ...) HF_FAMILY_CLASS(ProductClass, ProductKind, Name, __VA_ARGS__)
HF_PRODUCT_KINDS(HF_PRODUCT_CLASS)
#undef HF_PRODUCT_CLASS

// Product … Product10; member i is the product of product level i + 1.
using ProductFamily = HF_FAMILY_OF(HF_PRODUCT_KINDS);

}  // namespace hf
