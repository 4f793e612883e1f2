#pragma once
// Feedback on earnings and progress: the money label's pulse, the level digits and the
// self-contained bars of the factory scene.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/scene/Schema.h"
#include "engine/ui/Controls.h"
#include "game/state/Labels.h"
#include "game/state/Looks.h"

namespace hf {

class Routine;

// Sits on the money label and makes it grow and shrink on each of the money events it listens
// to. It leaves every event when it goes, so a payout after a change of scene never reaches it.
class ScoreCounter : public Component {
    HF_COMPONENT(ScoreCounter)
public:
    Handle<Text> scoreCounterText;  // the label on the same object, unless the scene names one

    void Awake() override;
    void OnDestroy() override;
    // Starts one pulse; overlapping pulses each write the scale, the last in a frame wins.
    void Runco();

private:
    Routine Pulse();
};

// The player's level as two digit pictures: 0 0 for the first seconds, then every frame.
class ScorePanel : public Component {
    HF_COMPONENT(ScorePanel)
public:
    std::vector<std::string> digits;        // entry d is the picture of digit d
    std::vector<Handle<Image>> characters;  // slot 0 the tens, slot 1 the units
    static inline int32_t LevelAmount = 0;
    float currentTime = 0;
    float startingTime = 2;
    static inline float TimeScore = 0;

    void Start() override;
    void Update(float dt) override;
    void Validate(const LoadContext& ctx) override;
    void AddScoreAndDisplayIt();
    // Decimal digits, most significant first; none for zero or a negative number.
    static std::vector<int> GetDigitsArrayFromScoreAmount(int32_t amount);

private:
    void Show(size_t slot, int digit);
    LooksFrom<int32_t> shownAmount_;
};

// An experience bar with its own level: it fills at a steady pace and doubles its need on
// each level. The need stops doubling at the integer maximum.
class DelayScore : public Component {
    HF_COMPONENT(DelayScore)
public:
    int32_t maxExp = 100;
    float updatedExp = 0;
    Handle<Image> ExpBar;
    float expIncreasedPerSecond = 0;
    int32_t playerLevel = 1;
    Handle<Text> levelText;

    void Start() override;
    void Update(float dt) override;
    void Validate(const LoadContext& ctx) override;

private:
    FigureText levelShown_;
};

// A fill bar counting whole seconds up towards the total score.
class DelayHoney : public Component {
    HF_COMPONENT(DelayHoney)
public:
    Handle<Image> fillImg;  // the fill image on the same object
    int32_t time = 0;
    Handle<Text> HoneyText;  // not shown

    void Start() override;
    void Update(float dt) override;
};

}  // namespace hf
