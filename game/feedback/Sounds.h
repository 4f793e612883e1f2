#pragma once
// The sound components: one per sound, each owning the audio source on its own object and
// publishing it class-wide, so any part of the game plays or pauses it without a reference.
// All eleven share one implementation; each class is declared from the list below with its
// row: its source field, volume key and operations, all named in the schema as spelled here.
#include <string_view>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/scene/Schema.h"
#include "game/common/Family.h"

namespace hf {

// Effects follow a change of their volume within a frame; the music reads its own once.
enum class VolumeRefresh { AtStart, EveryFrame };

struct SoundRow {
    std::string_view name;         // class name
    std::string_view sourceField;  // the class-wide source
    std::string_view volumeKey;    // stored float read as the volume
    VolumeRefresh refresh;
    std::string_view playOp;
    std::string_view pauseOp;  // empty: the class has none
};

// clang-format off
#define HF_SOUNDS(X)                                                                                                    \
    /* class               source field             volume    refreshed           play               pause */           \
    X(SoundManager,         audioSrc,                "Music",  kVolumeAtStart,     PlaySound,         PauseSound)       \
    X(SoundBuyManager,      audioBuySrc,             "Fx",     kVolumeEveryFrame,  PlaySoundBuy)                        \
    X(SoundNomoney,         audioNomoneySrc,         "Fx",     kVolumeEveryFrame,  PlaySoundNomoney)                    \
    X(SoundCoinManager,     audioCoinSrc,            "Fx",     kVolumeEveryFrame,  PlaySoundCoin)                       \
    X(SoundHoneyManager,    audioHoneySrc,           "Fx",     kVolumeEveryFrame,  PlaySoundHoney)                      \
    X(SoundGetnew,          audioGetnew,             "Fx",     kVolumeEveryFrame,  PlaySoundGetnew,   PauseSoundGetnew) \
    X(SoundLvup,            audioLvup,               "Fx",     kVolumeEveryFrame,  PlaySoundLvup,     PauseSoundLvup)   \
    X(SoundClearFirstStep,  audioClearFirstStepSrc,  "Fx",     kVolumeEveryFrame,  PlaySoundClear,    PauseSoundClear)  \
    X(SoundDevilManager,    audioDevilSrc,           "Fx",     kVolumeEveryFrame,  PlayDevilSound,    PauseDevilSound)  \
    X(SoundKill,            audioKill,               "Fx",     kVolumeEveryFrame,  PlaySoundKill,     PauseSoundKill)   \
    /* spelled so in the game: a second level-up sound beside SoundLvup, with its own source */                         \
    X(SuondLvup,            audioLvup,               "Fx",     kVolumeEveryFrame,  PlaySoundLvup,     PauseSoundLvup)
// clang-format on

inline constexpr VolumeRefresh kVolumeAtStart = VolumeRefresh::AtStart;
inline constexpr VolumeRefresh kVolumeEveryFrame = VolumeRefresh::EveryFrame;

// What every sound does with its class's source: publish it at start with its volume.
// Effects then follow their stored volume through one check a frame for all of them (see
// EffectVolumes in Sounds.cpp), not a step each: nothing in a frame reads an effect's volume
// back, so setting it after the steps rather than at each sound's place among them is heard
// the same and reads the same between frames.
class SoundBase : public Component {
public:
    void Start() override;
    void OnDestroy() override;
    void Validate(const LoadContext& ctx) override;

protected:
    SoundBase(Handle<AudioSource>& source, std::string_view volumeKey, VolumeRefresh refresh)
        : source_(source), volumeKey_(volumeKey), refresh_(refresh) {}
    void ReadVolume();

private:
    class EffectVolumes;
    // Sets the volume again when the store, the class's source or the source's volume has
    // changed since the last time: the same as reading it every frame, without the look-up.
    // `revision` is the store's revision now.
    void FollowVolume(uint64_t revision);
    Handle<AudioSource>& source_;
    std::string_view volumeKey_;
    VolumeRefresh refresh_;
    EffectVolumes* followedBy_ = nullptr;
    uint64_t readAtRevision_ = 0;
    const AudioSource* setOn_ = nullptr;
    float setTo_ = 0;
};

template <class Self>
class SoundComponent : public SoundBase {
public:
    // The class-wide source: set by the instance that started last; empty once its scene
    // has gone, so a call before this scene's instance has started does nothing.
    static inline Handle<AudioSource> source;

    // Effects follow their stored volume every frame; the music keeps what it read at start.
    SoundComponent() : SoundBase(source, Self::kRow.volumeKey, Self::kRow.refresh) {}

protected:
    static void Play() {
        if (AudioSource* s = source.Get()) s->Play();
    }
    static void Pause() {
        if (AudioSource* s = source.Get()) s->Pause();
    }
    static void Describe(TypeBuilder<Self>& b);
};

#define HF_SOUND_CLASS(Name, Source, VolumeKey, Refresh, PlayOp, ...)                              \
    class Name final : public SoundComponent<Name> {                                               \
    public:                                                                                        \
        static constexpr SoundRow kRow{#Name, #Source, VolumeKey, Refresh, #PlayOp, #__VA_ARGS__}; \
        HF_FAMILY_MEMBER_TYPE()                                                                    \
        static inline Handle<AudioSource>& Source = source;                                        \
        static void PlayOp() { Play(); }                                                           \
        __VA_OPT__(static void __VA_ARGS__() { Pause(); })                                         \
    };
HF_SOUNDS(HF_SOUND_CLASS)
#undef HF_SOUND_CLASS

using SoundFamily = HF_FAMILY_OF(HF_SOUNDS);

}  // namespace hf
