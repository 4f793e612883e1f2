/*
 * Builds each sound as a list of notes and then mixes the notes into one buffer of samples. A
 * clip's name selects its notes: short effects are written out in seconds, while the two tunes are
 * built from lines of semitones and beats. The note list also yields a length in seconds, which
 * has to be known before mixing because it fixes the size of the buffer. Mixing gives each note
 * its own phase and envelope and adds it over the others. Nothing is kept between calls except the
 * constant list of names, so the same name and rate give the same samples.
 */
#include "backends/sdl/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace hf::sdl {
namespace {

constexpr double kTau = 6.283185307179586;

// Equal-tempered pitch of a note name's semitone from A4.
float Pitch(int semitonesFromA4) {
    // Twelve semitones double the frequency: C5 is 3, so 440 * 2^(3/12) is about 523 Hz, and A2 at
    // -24 is 110 Hz.
    return 440.0f * std::pow(2.0f, static_cast<float>(semitonesFromA4) / 12.0f);
}
// Semitones from A4 of the notes the tunes use.
enum : int {
    A2 = -24,
    C3 = -21,
    D3 = -19,
    E3 = -17,
    F3 = -16,
    G3 = -14,
    A3 = -12,
    B3 = -10,
    C4 = -9,
    D4 = -7,
    E4 = -5,
    F4 = -4,
    G4 = -2,
    A4 = 0,
    B4 = 2,
    C5 = 3,
    D5 = 5,
    E5 = 7,
    F5 = 8,
    G5 = 10,
    A5 = 12,
    B5 = 14,
    C6 = 15,
    E6 = 19,
    G6 = 22
};

// Phase counts whole cycles, not radians, and only its fraction selects the point in the wave.
// Each result lies in -1..1, so a note's gain is its peak level.
float Voice(Wave wave, double phase, uint32_t& noise) {
    const double f = phase - std::floor(phase);
    switch (wave) {
        case Wave::Sine:
            return static_cast<float>(std::sin(kTau * f));
        case Wave::Square:
            return f < 0.5 ? 1.0f : -1.0f;
        case Wave::Pulse:
            return f < 0.25 ? 1.0f : -1.0f;
        case Wave::Triangle:
            // Rises from -1 at f = 0 to 1 at f = 0.5, then falls back: f = 0.75 gives 0.
            return static_cast<float>(f < 0.5 ? 4 * f - 1 : 3 - 4 * f);
        case Wave::Saw:
            return static_cast<float>(2 * f - 1);
        case Wave::Noise:
            // The multiplication relies on unsigned wrap-around at 32 bits. The upper 24 bits,
            // divided by 2^23, give 0 to just under 2, which is then shifted to -1..1. Phase plays
            // no part, so a noise note's frequency does not change its sound.
            noise = noise * 1664525u + 1013904223u;
            return static_cast<float>(noise >> 8) / 8388608.0f - 1.0f;
    }
    return 0;
}

// A tune: a melody line and a bass line of (semitone, beats) pairs, 0 beats length skipped;
// semitone 99 is a rest.
constexpr int kRest = 99;
struct Step {
    int note;
    float beats;
};

// Appends to the list, so several lines can be laid over each other, each starting at time 0.
void AddLine(std::vector<Note>& out, const std::vector<Step>& line, float beat, Wave wave, float gain,
             float decay) {
    float t = 0;
    for (const Step& s : line) {
        const float length = s.beats * beat;
        // A note sounds for 92% of its slot and the rest is a gap, so repeated notes stay
        // distinct. Time still advances by the whole slot, also for a rest, which keeps the lines
        // in step.
        if (s.note != kRest) out.push_back({t, length * 0.92f, Pitch(s.note), 0, wave, gain, decay});
        t += length;
    }
}

std::vector<Note> NormalTune(float& seconds) {
    const float beat = 60.0f / 132;  // 132 beats a minute, 16 beats
    std::vector<Note> n;
    AddLine(n,
            {{C5, 1},
             {E5, 0.5f},
             {G5, 0.5f},
             {E5, 1},
             {C5, 1},
             {D5, 1},
             {F5, 0.5f},
             {A5, 0.5f},
             {G5, 2},
             {E5, 1},
             {G5, 0.5f},
             {C6, 0.5f},
             {A5, 1},
             {F5, 1},
             {G5, 0.5f},
             {F5, 0.5f},
             {E5, 0.5f},
             {D5, 0.5f},
             {C5, 2}},
            beat, Wave::Pulse, 0.11f, 0.35f);
    AddLine(n,
            {{C3, 1},
             {G3, 1},
             {C3, 1},
             {G3, 1},
             {D3, 1},
             {A3, 1},
             {G3, 1},
             {B3, 1},
             {C3, 1},
             {G3, 1},
             {F3, 1},
             {A3, 1},
             {G3, 1},
             {D3, 1},
             {C3, 2}},
            beat, Wave::Triangle, 0.22f, 0.5f);
    // Both lines add up to 16 beats, about 7.27 seconds. Keep this number equal to their sum when
    // editing: a longer line would be cut off in Render, and a shorter one would leave silence
    // before the loop.
    seconds = 16 * beat;
    return n;
}

std::vector<Note> DevilTune(float& seconds) {
    const float beat = 60.0f / 96;  // slower and in a minor key, 16 beats
    std::vector<Note> n;
    AddLine(n,
            {{A4, 1},
             {C5, 1},
             {B4, 0.5f},
             {A4, 0.5f},
             {G4, 1},
             {F4, 1},
             {E4, 1},
             {F4, 0.5f},
             {G4, 0.5f},
             {E4, 1},
             {A4, 1},
             {C5, 1},
             {E5, 1},
             {D5, 0.5f},
             {C5, 0.5f},
             {B4, 1},
             {G4, 1},
             {A4, 2}},
            beat, Wave::Square, 0.08f, 0.5f);
    AddLine(n, {{A2, 2}, {A2, 2}, {F3, 2}, {E3, 2}, {A2, 2}, {C3, 2}, {E3, 2}, {A2, 2}}, beat, Wave::Saw,
            0.16f, 0.9f);
    seconds = 16 * beat;
    return n;
}

}  // namespace

// Each name here needs a branch in ClipNotes, otherwise its clip comes out empty.
const std::vector<std::string>& ClipNames() {
    static const std::vector<std::string> names{"coin",   "honey",        "buy",        "nomoney",
                                                "getnew", "levelup",      "clear",      "kill",
                                                "devil",  "music_normal", "music_devil"};
    return names;
}

// Only the prefix decides, so a new looping clip must be named to match.
bool ClipLoops(std::string_view name) {
    return name.starts_with("music_");
}

std::vector<Note> ClipNotes(std::string_view name, float& seconds) {
    seconds = 0;
    // The tunes return early with their own length. The maximum taken at the end would stop at the
    // last note's 92%, 7.2 seconds instead of 7.27, and the loop would come round early.
    if (name == "music_normal") return NormalTune(seconds);
    if (name == "music_devil") return DevilTune(seconds);
    std::vector<Note> n;
    if (name == "coin") {
        n = {{0, 0.07f, Pitch(B5), 0, Wave::Square, 0.22f, 0},
             {0.07f, 0.25f, Pitch(E6), 0, Wave::Square, 0.22f, 0.12f}};
    } else if (name == "honey") {
        n = {{0, 0.22f, 330, 660, Wave::Sine, 0.5f, 0.12f},
             {0.05f, 0.2f, 660, 990, Wave::Triangle, 0.18f, 0.08f}};
    } else if (name == "buy") {
        n = {{0, 0.08f, Pitch(C5), 0, Wave::Triangle, 0.4f, 0.1f},
             {0.08f, 0.08f, Pitch(E5), 0, Wave::Triangle, 0.4f, 0.1f},
             {0.16f, 0.22f, Pitch(G5), 0, Wave::Triangle, 0.4f, 0.15f},
             {0.16f, 0.22f, Pitch(C6), 0, Wave::Pulse, 0.1f, 0.15f}};
    } else if (name == "nomoney") {
        n = {{0, 0.13f, 156, 0, Wave::Square, 0.2f, 0}, {0.16f, 0.22f, 117, 0, Wave::Square, 0.2f, 0.2f}};
    } else if (name == "getnew") {
        const int notes[] = {C5, E5, G5, C6, E6, G6};
        for (int i = 0; i < 6; ++i)
            n.push_back(
                {0.06f * static_cast<float>(i), 0.3f, Pitch(notes[i]), 0, Wave::Triangle, 0.3f, 0.15f});
    } else if (name == "levelup") {
        n = {{0, 0.12f, Pitch(G4), 0, Wave::Pulse, 0.16f, 0},
             {0.12f, 0.12f, Pitch(C5), 0, Wave::Pulse, 0.16f, 0},
             {0.24f, 0.12f, Pitch(E5), 0, Wave::Pulse, 0.16f, 0},
             {0.36f, 0.5f, Pitch(G5), 0, Wave::Pulse, 0.16f, 0.3f},
             {0.36f, 0.5f, Pitch(C4), 0, Wave::Triangle, 0.3f, 0.3f}};
    } else if (name == "clear") {
        const int run[] = {C5, D5, E5, G5, A5, C6};
        for (int i = 0; i < 6; ++i)
            n.push_back({0.1f * static_cast<float>(i), 0.12f, Pitch(run[i]), 0, Wave::Pulse, 0.15f, 0});
        for (int chord : {C5, E5, G5, C6})
            n.push_back({0.65f, 0.9f, Pitch(chord), 0, Wave::Triangle, 0.2f, 0.5f});
        n.push_back({0.65f, 0.9f, Pitch(C3), 0, Wave::Triangle, 0.3f, 0.5f});
    } else if (name == "kill") {
        n = {{0, 0.06f, 1000, 0, Wave::Noise, 0.35f, 0.03f}, {0, 0.16f, 880, 180, Wave::Square, 0.2f, 0.08f}};
    } else if (name == "devil") {
        // The two glides start 6 Hz apart and end 3 Hz apart, so they beat against each other.
        n = {{0, 1.3f, 110, 52, Wave::Saw, 0.28f, 0.8f},
             {0, 1.3f, 116, 55, Wave::Square, 0.12f, 0.8f},
             {0.5f, 0.8f, Pitch(A2), 0, Wave::Noise, 0.05f, 0.3f}};
    } else {
        return {};
    }
    // The clip lasts until its latest note ends, which need not be the last in the list.
    for (const Note& note : n) seconds = std::max(seconds, note.start + note.length);
    return n;
}

std::vector<float> Render(const std::vector<Note>& notes, float seconds, int rate) {
    const size_t total = static_cast<size_t>(std::ceil(seconds * static_cast<float>(rate)));
    std::vector<float> out(total, 0.0f);
    const double dt = 1.0 / rate;
    // The seed is set anew for each call and then runs on from note to note.
    uint32_t noise = 12345;
    for (const Note& note : notes) {
        const size_t first = static_cast<size_t>(note.start * static_cast<float>(rate));
        const size_t count = static_cast<size_t>(note.length * static_cast<float>(rate));
        // Short notes get shorter ramps: at 0.07 seconds the release is about 0.023 instead of
        // 0.03. Together the ramps take at most 7/12 of a note, so they never overlap.
        const double attack = std::min(0.005, note.length / 4.0), release = std::min(0.03, note.length / 3.0);
        double phase = 0;
        // A note running past the end of the buffer is cut there, not wrapped to the start.
        for (size_t i = 0; i < count && first + i < total; ++i) {
            const double t = static_cast<double>(i) * dt;
            const double freq =
                note.freqEnd > 0 ? note.freq + (note.freqEnd - note.freq) * t / note.length : note.freq;
            // Summing the frequency step by step keeps the wave continuous during a glide;
            // multiplying the current frequency by t would sweep too far.
            phase += freq * dt;
            double level = note.decay > 0 ? std::exp(-t / note.decay) : 1.0;
            if (t < attack) level *= t / attack;
            const double left = note.length - t;
            if (left < release) level *= std::max(0.0, left / release);
            out[first + i] += static_cast<float>(level * note.gain) * Voice(note.wave, phase, noise);
        }
    }
    // Overlapping notes can exceed full scale: the five chord notes of "clear" have gains adding
    // up to 1.1.
    for (float& s : out) s = std::clamp(s, -1.0f, 1.0f);
    return out;
}

std::vector<float> SynthesiseClip(std::string_view name, int rate) {
    float seconds = 0;
    const std::vector<Note> notes = ClipNotes(name, seconds);
    if (notes.empty()) return {};
    return Render(notes, seconds, rate);
}

}  // namespace hf::sdl
