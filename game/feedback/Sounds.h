#pragma once
// The sound components: one per sound, each owning the audio source on its own object and
// publishing it class-wide, so any part of the game plays or pauses it without a reference.
// All eleven share one implementation; their names, volume keys and operations are rows of
// one table (Sounds.cpp).
#include <cstddef>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/scene/Schema.h"

namespace hf {

template <class Self>
class SoundComponent : public Component {
public:
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    // The class-wide source: set by the instance that started last; empty once its scene
    // has gone, so a call before this scene's instance has started does nothing.
    static inline Handle<AudioSource> source;

    void Start() override;
    void Update(float dt) override;
    void Validate(const LoadContext& ctx) override;

protected:
    static void Play() {
        if (AudioSource* s = source.Get()) s->Play();
    }
    static void Pause() {
        if (AudioSource* s = source.Get()) s->Pause();
    }
};

class SoundManager final : public SoundComponent<SoundManager> {
public:
    static constexpr size_t kRow = 0;
    static inline Handle<AudioSource>& audioSrc = source;
    static void PlaySound() { Play(); }
    static void PauseSound() { Pause(); }
};

class SoundBuyManager final : public SoundComponent<SoundBuyManager> {
public:
    static constexpr size_t kRow = 1;
    static inline Handle<AudioSource>& audioBuySrc = source;
    static void PlaySoundBuy() { Play(); }
};

class SoundNomoney final : public SoundComponent<SoundNomoney> {
public:
    static constexpr size_t kRow = 2;
    static inline Handle<AudioSource>& audioNomoneySrc = source;
    static void PlaySoundNomoney() { Play(); }
};

class SoundCoinManager final : public SoundComponent<SoundCoinManager> {
public:
    static constexpr size_t kRow = 3;
    static inline Handle<AudioSource>& audioCoinSrc = source;
    static void PlaySoundCoin() { Play(); }
};

class SoundHoneyManager final : public SoundComponent<SoundHoneyManager> {
public:
    static constexpr size_t kRow = 4;
    static inline Handle<AudioSource>& audioHoneySrc = source;
    static void PlaySoundHoney() { Play(); }
};

class SoundGetnew final : public SoundComponent<SoundGetnew> {
public:
    static constexpr size_t kRow = 5;
    static inline Handle<AudioSource>& audioGetnew = source;
    static void PlaySoundGetnew() { Play(); }
    static void PauseSoundGetnew() { Pause(); }
};

class SoundLvup final : public SoundComponent<SoundLvup> {
public:
    static constexpr size_t kRow = 6;
    static inline Handle<AudioSource>& audioLvup = source;
    static void PlaySoundLvup() { Play(); }
    static void PauseSoundLvup() { Pause(); }
};

class SoundClearFirstStep final : public SoundComponent<SoundClearFirstStep> {
public:
    static constexpr size_t kRow = 7;
    static inline Handle<AudioSource>& audioClearFirstStepSrc = source;
    static void PlaySoundClear() { Play(); }
    static void PauseSoundClear() { Pause(); }
};

class SoundDevilManager final : public SoundComponent<SoundDevilManager> {
public:
    static constexpr size_t kRow = 8;
    static inline Handle<AudioSource>& audioDevilSrc = source;
    static void PlayDevilSound() { Play(); }
    static void PauseDevilSound() { Pause(); }
};

class SoundKill final : public SoundComponent<SoundKill> {
public:
    static constexpr size_t kRow = 9;
    static inline Handle<AudioSource>& audioKill = source;
    static void PlaySoundKill() { Play(); }
    static void PauseSoundKill() { Pause(); }
};

// Spelled so in the game: a second level-up sound beside SoundLvup, with its own source.
class SuondLvup final : public SoundComponent<SuondLvup> {
public:
    static constexpr size_t kRow = 10;
    static inline Handle<AudioSource>& audioLvup = source;
    static void PlaySoundLvup() { Play(); }
    static void PauseSoundLvup() { Pause(); }
};

extern template class SoundComponent<SoundManager>;
extern template class SoundComponent<SoundBuyManager>;
extern template class SoundComponent<SoundNomoney>;
extern template class SoundComponent<SoundCoinManager>;
extern template class SoundComponent<SoundHoneyManager>;
extern template class SoundComponent<SoundGetnew>;
extern template class SoundComponent<SoundLvup>;
extern template class SoundComponent<SoundClearFirstStep>;
extern template class SoundComponent<SoundDevilManager>;
extern template class SoundComponent<SoundKill>;
extern template class SoundComponent<SuondLvup>;

}  // namespace hf
