#include "game/feedback/Sounds.h"

#include <array>

#include "engine/scene/Codecs.h"
#include "engine/world/World.h"

namespace hf {
namespace {

struct SoundRow {
    const char* className;
    const char* sourceField;
    const char* volumeKey;
    bool volumeEveryFrame;  // effects follow a change of "Fx" within a frame; music reads once
    const char* playOp;
    const char* pauseOp;  // nullptr: the class has none
};

const std::array<SoundRow, 11> kSoundRows{{
    {"SoundManager", "audioSrc", "Music", false, "PlaySound", "PauseSound"},
    {"SoundBuyManager", "audioBuySrc", "Fx", true, "PlaySoundBuy", nullptr},
    {"SoundNomoney", "audioNomoneySrc", "Fx", true, "PlaySoundNomoney", nullptr},
    {"SoundCoinManager", "audioCoinSrc", "Fx", true, "PlaySoundCoin", nullptr},
    {"SoundHoneyManager", "audioHoneySrc", "Fx", true, "PlaySoundHoney", nullptr},
    {"SoundGetnew", "audioGetnew", "Fx", true, "PlaySoundGetnew", "PauseSoundGetnew"},
    {"SoundLvup", "audioLvup", "Fx", true, "PlaySoundLvup", "PauseSoundLvup"},
    {"SoundClearFirstStep", "audioClearFirstStepSrc", "Fx", true, "PlaySoundClear", "PauseSoundClear"},
    {"SoundDevilManager", "audioDevilSrc", "Fx", true, "PlayDevilSound", "PauseDevilSound"},
    {"SoundKill", "audioKill", "Fx", true, "PlaySoundKill", "PauseSoundKill"},
    {"SuondLvup", "audioLvup", "Fx", true, "PlaySoundLvup", "PauseSoundLvup"},
}};

template <class Self>
const SoundRow& RowOf() {
    static_assert(Self::kRow < kSoundRows.size());
    return kSoundRows[Self::kRow];
}

}  // namespace

template <class Self>
const TypeInfo& SoundComponent<Self>::StaticType() {
    static const TypeInfo t = [] {
        const SoundRow& row = RowOf<Self>();
        TypeBuilder<Self> b(row.className);
        b.Static(row.sourceField, &source);
        b.StaticOp(row.playOp, &Play);
        if (row.pauseOp) b.StaticOp(row.pauseOp, &Pause);
        return b.Build();
    }();
    return t;
}

template <class Self>
void SoundComponent<Self>::Start() {
    source = gameObject().template Get<AudioSource>();
    if (AudioSource* s = source.Get()) s->SetVolume(world().prefs.GetFloat(RowOf<Self>().volumeKey));
}

template <class Self>
void SoundComponent<Self>::Update(float) {
    const SoundRow& row = RowOf<Self>();
    if (!row.volumeEveryFrame) return;
    if (AudioSource* s = source.Get()) s->SetVolume(world().prefs.GetFloat(row.volumeKey));
}

template <class Self>
void SoundComponent<Self>::Validate(const LoadContext& ctx) {
    if (!gameObject().template Get<AudioSource>()) ctx.Fail("needs an AudioSource on the same object");
}

template class SoundComponent<SoundManager>;
template class SoundComponent<SoundBuyManager>;
template class SoundComponent<SoundNomoney>;
template class SoundComponent<SoundCoinManager>;
template class SoundComponent<SoundHoneyManager>;
template class SoundComponent<SoundGetnew>;
template class SoundComponent<SoundLvup>;
template class SoundComponent<SoundClearFirstStep>;
template class SoundComponent<SoundDevilManager>;
template class SoundComponent<SoundKill>;
template class SoundComponent<SuondLvup>;

void RegisterSoundTypes(TypeRegistry& registry) {
    registry.Add(SoundManager::StaticType());
    registry.Add(SoundBuyManager::StaticType());
    registry.Add(SoundNomoney::StaticType());
    registry.Add(SoundCoinManager::StaticType());
    registry.Add(SoundHoneyManager::StaticType());
    registry.Add(SoundGetnew::StaticType());
    registry.Add(SoundLvup::StaticType());
    registry.Add(SoundClearFirstStep::StaticType());
    registry.Add(SoundDevilManager::StaticType());
    registry.Add(SoundKill::StaticType());
    registry.Add(SuondLvup::StaticType());
}

}  // namespace hf
