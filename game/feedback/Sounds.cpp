#include "game/feedback/Sounds.h"

#include <string>

#include "engine/core/Numbers.h"
#include "engine/scene/Codecs.h"
#include "engine/world/World.h"
#include "game/frontend/Volumes.h"

namespace hf {

void SoundBase::Start() {
    source_ = gameObject().Get<AudioSource>();
    ReadVolume();
}

void SoundBase::ReadVolume() {
    AudioSource* s = source_.Get();
    readAtRevision_ = world().prefs.Revision();
    setOn_ = s;
    if (!s) return;
    s->SetVolume(StoredVolume(world().prefs, volumeKey_));
    setTo_ = s->volume;
}

void SoundBase::FollowVolume() {
    const AudioSource* s = source_.Get();
    if (!s || s != setOn_ || world().prefs.Revision() != readAtRevision_ ||
        BitsOf(s->volume) != BitsOf(setTo_))
        ReadVolume();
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
