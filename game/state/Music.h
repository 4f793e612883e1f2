#pragma once
// The background music of the factory: the normal or the devil-mode music, whichever is
// heard, at the volume of the music slider.
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Controls.h"
#include "game/state/PartSchema.h"

namespace hf {

struct MusicPart {
    Handle<AudioSource> music;  // the music that is heard; its volume follows Musicvolume
    Handle<Slider> Musicvolume;
    Handle<Slider> Fxvolume;
    Handle<GameObject> SoundNormal;  // one of the two is shown, the other hidden
    Handle<GameObject> SoundDevil;

    // Devil mode: the devil music is shown and becomes the music that follows the slider.
    void PlayDevilMusic();
    void FollowMusicVolume();

    static void Describe(PartBuilder<MusicPart>& b);
};

}  // namespace hf
