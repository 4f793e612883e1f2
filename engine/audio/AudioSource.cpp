/*
 * Keeps a sound's playing state and passes starts, pauses, stops and volume changes on to the
 * world's audio device. The enable and disable hooks tie the sound to its object being shown.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/scene/Codecs.h"
#include "engine/world/World.h"

namespace hf {

void AudioSource::Play() {
    if (!IsActive()) return;
    isPlaying = true;
    playedFor_ = 0;
    ++plays;
    world().audio.Play(*this);
}

void AudioSource::Pause() {
    if (!isPlaying) return;
    isPlaying = false;
    world().audio.Pause(*this);
}

// Tests isPlaying rather than IsActive, so the call from OnDisable still reaches the device once
// the object is hidden.
void AudioSource::Stop() {
    if (!isPlaying) return;
    isPlaying = false;
    world().audio.Stop(*this);
}

void AudioSource::SetVolume(float v) {
    v = std::clamp(v, 0.0f, 1.0f);
    if (v == volume) return;
    volume = v;
    world().audio.SetVolume(*this);
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::Update(float dt) {
    if (!isPlaying || loop || length <= 0) return;
    playedFor_ += dt;
    // Only the flag falls here; the device is not called, and a later Stop returns early.
    if (playedFor_ >= length) isPlaying = false;
}

HF_DESCRIBE(AudioSource, b) {
    HF_FIELD(b, clip);
    HF_FIELD(b, volume);
    HF_FIELD(b, loop);
    HF_FIELD(b, playOnAwake);
    HF_FIELD(b, length);
    HF_FIELD(b, isPlaying);
    HF_FIELD(b, plays);
    HF_OP(b, Play);
    HF_OP(b, Pause);
    HF_OP(b, Stop);
}

}  // namespace hf
