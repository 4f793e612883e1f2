#pragma once
#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Component.h"
#include "engine/scene/Schema.h"

namespace hf {

// A sound on an object: a clip (by name, synthesised by the backend), volume 0..1, loop, and
// play-when-shown. `plays` counts the starts, for tests and the console.
class AudioSource : public Component {
    HF_COMPONENT(AudioSource)
public:
    std::string clip;
    float volume = 1;
    bool loop = false;
    bool playOnAwake = false;
    float length = 0;  // seconds; 0 for unknown. A clip that does not loop stops after it.

    bool isPlaying = false;
    int plays = 0;

    // Play and pause do nothing on a hidden object, as on any engine of this kind.
    void Play();
    void Pause();
    void Stop();
    void SetVolume(float v);

    void OnEnable() override;
    void OnDisable() override;
    void Update(float dt) override;

    int channel = -1;  // backend's bookkeeping

private:
    float playedFor_ = 0;
};

}  // namespace hf
