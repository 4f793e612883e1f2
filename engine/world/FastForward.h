#pragma once
// Frames played ahead: the game asks for a number of frames of a fixed step (the factory
// played forward for the time the game was closed), and whoever drives the world plays them
// as ordinary frames, with no one at the controls: the window a slice between its own frames,
// within a time budget, so it never freezes; a script all at once, before its next line. Each
// played frame is followed by the request's own step (the game taps the pests there). While
// frames are played ahead the store commits once a slice instead of once a frame.
#include <cstdint>
#include <functional>

namespace hf {

class Input;
class World;

class FastForward {
public:
    struct Request {
        int64_t frames = 0;
        float step = 1.0f / 60;
        std::function<void()> afterFrame;  // after each played frame
        // The window's input of a frame in which a slice is played (the played frames get
        // none): the game may stop the run on a key.
        std::function<void(const Input&)> onInput;
        std::function<void(bool stopped)> finished;  // once, after the last played frame
    };

    // Replaces a request that is running (its `finished` is not called).
    void Start(Request request);
    bool Active() const { return active_; }
    int64_t Played() const { return played_; }
    int64_t Total() const { return request_.frames; }
    // Stops after the frame being played: what has been played is kept; `finished` follows
    // at the end of the slice (or at once, between slices).
    void Stop();
    void Cancel();  // forgets the request, without `finished` (the scene that asked is gone)

    // Plays frames until all are played, Stop is called, or `budgetSeconds` of real time have
    // passed; the frame's input goes to `onInput` first. The window calls it instead of its
    // frame.
    void PlaySlice(World& world, double budgetSeconds);
    // Plays every frame left (scripts and tests, which read no clock).
    void PlayAll(World& world) { PlaySlice(world, -1); }
    // True while a slice is being played: the world's frames leave the commit to the slice.
    bool Playing() const { return playing_; }

private:
    void Finish();

    Request request_;
    bool active_ = false;
    bool stopped_ = false;
    bool playing_ = false;
    int64_t played_ = 0;
};

}  // namespace hf
