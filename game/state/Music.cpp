#include "game/state/Music.h"

#include "engine/scene/Codecs.h"

namespace hf {

void MusicPart::Describe(PartBuilder<MusicPart>& b) {
    HF_FIELD(b, music);
    HF_FIELD(b, Musicvolume);
    HF_FIELD(b, Fxvolume);
    HF_FIELD(b, SoundNormal);
    HF_FIELD(b, SoundDevil);
}

void MusicPart::PlayDevilMusic() {
    if (SoundNormal) SoundNormal->SetActive(false);
    if (!SoundDevil) return;
    SoundDevil->SetActive(true);
    // The devil music plays on its own object: unless it becomes `music`, nothing sets its
    // volume and it plays at full volume whatever the slider says.
    if (AudioSource* devil = SoundDevil->Get<AudioSource>()) music = devil;
}

void MusicPart::FollowMusicVolume() {
    if (music && Musicvolume) music->SetVolume(Musicvolume->value);
}

}  // namespace hf
