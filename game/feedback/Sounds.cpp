#include "game/feedback/Sounds.h"

#include <string>

#include "engine/scene/Codecs.h"
#include "engine/world/World.h"
#include "game/frontend/Volumes.h"

namespace hf {

void SoundBase::Start() {
    source_ = gameObject().Get<AudioSource>();
    ReadVolume();
}

void SoundBase::ReadVolume() {
    if (AudioSource* s = source_.Get()) s->SetVolume(StoredVolume(world().prefs, volumeKey_));
}

void SoundBase::Validate(const LoadContext& ctx) {
    if (!gameObject().Get<AudioSource>()) ctx.Fail("needs an AudioSource on the same object");
}

template <class Self>
void SoundComponent<Self>::Describe(TypeBuilder<Self>& b) {
    const SoundRow& row = Self::kRow;
    b.Static(std::string(row.sourceField), &source);
    b.StaticOp(std::string(row.playOp), &Play);
    if (!row.pauseOp.empty()) b.StaticOp(std::string(row.pauseOp), &Pause);
}

HF_FAMILY_DEFINE_TYPES(HF_SOUNDS)

void RegisterSoundTypes(TypeRegistry& registry) {
    SoundFamily::Register(registry);
}

}  // namespace hf
