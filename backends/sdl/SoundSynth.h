#pragma once
// Every sound of the game, synthesised from a few notes: square, triangle, sine and noise
// voices with short envelopes. No recorded files are needed.
#include <string>
#include <string_view>
#include <vector>

namespace hf::sdl {

enum class Wave { Sine, Square, Pulse, Triangle, Saw, Noise };

struct Note {
    float start = 0, length = 0;    // seconds
    float freq = 440, freqEnd = 0;  // Hz; a glide to freqEnd when it is set
    Wave wave = Wave::Square;
    float gain = 0.3f;
    float decay = 0;  // seconds for the level to fall to a third; 0 holds the level
};

// The clips the game names: "coin", "honey", "buy", "nomoney", "getnew", "levelup",
// "clear", "kill", "devil", and the looping tunes "music_normal" and "music_devil".
const std::vector<std::string>& ClipNames();
bool ClipLoops(std::string_view name);
// The notes of a clip, and its length in seconds (a tune's loop length); empty if unknown.
std::vector<Note> ClipNotes(std::string_view name, float& seconds);
// Mono samples in -1..1. Every note starts and ends at silence, so a looping tune has no
// click where it wraps.
std::vector<float> Render(const std::vector<Note>& notes, float seconds, int rate);
std::vector<float> SynthesiseClip(std::string_view name, int rate);

}  // namespace hf::sdl
