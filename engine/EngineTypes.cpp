/*
 * Walks a fixed list of static type descriptions, for the controls, the sound source and the two
 * collider shapes, adding each to the caller's registry.
 */
#include "engine/EngineTypes.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/Colliders.h"
#include "engine/scene/Schema.h"
#include "engine/ui/Controls.h"

namespace hf {

void RegisterEngineTypes(TypeRegistry& registry) {
    for (const TypeInfo* t :
         {&Button::StaticType(), &Slider::StaticType(), &Image::StaticType(), &Text::StaticType(),
          &AudioSource::StaticType(), &BoxCollider2D::StaticType(), &CircleCollider2D::StaticType()})
        registry.Add(*t);
}

}  // namespace hf
