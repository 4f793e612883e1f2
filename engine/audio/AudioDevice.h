#pragma once
// What plays the sound: the SDL mixer, or nothing (headless). The world holds one; sounds
// (engine/audio/AudioSource.h) call it.
namespace hf {

class AudioSource;

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual void Play(AudioSource&) {}
    virtual void Pause(AudioSource&) {}
    virtual void Stop(AudioSource&) {}
    virtual void SetVolume(AudioSource&) {}
};

}  // namespace hf
