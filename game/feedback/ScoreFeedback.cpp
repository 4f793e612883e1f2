/*
 * Shows earnings and progress through four independent components. Money events start a routine
 * that resizes a label over the following frames, while the level digits and the two bars are
 * driven by their per-frame updates. The digits read SharedState::Level when a countdown runs out
 * and pass it on through the static LevelAmount; the experience bar runs on its own fields alone.
 */
#include "game/feedback/ScoreFeedback.h"

#include <array>
#include <limits>

#include "engine/core/Event.h"
#include "engine/core/Int32.h"
#include "engine/core/Routine.h"
#include "engine/scene/Codecs.h"
#include "game/ads/ReceiveMoney.h"
#include "game/floor/Product.h"
#include "game/pests/TapTarget.h"
#include "game/state/Labels.h"
#include "game/state/LevelRewards.h"
#include "game/state/SharedState.h"

namespace hf {

namespace {

// The money events the label pulses on, in the order it joins them. The other products, the
// later milestones and the chameleon pay silently.
std::array<Event*, 8> PulsingEvents() {
    return {&Product::GetMoney,
            &Touch::GetMoneybyTouch,
            &TouchRabbit::GetMoneybyTouchRabbit,
            &TouchBear::GetMoneybyTouchBear,
            &Level10::GetMoneybyTouchLevel,
            &TouchPorcupine::GetMoneybyTouchPorcupine,
            &TouchBearCat::GetMoneybyTouchBearCat,
            &ReceiveMoney::GetMoneyADS};
}

void SetScale(const Handle<Text>& label, float s) {
    if (Text* t = label.Get()) t->gameObject().scale = Vec2{s, s};
}

constexpr float kPulseGrowStep = 0.5f;
constexpr float kPulseShrinkStep = 0.05f;
constexpr float kPulseTop = 2.0f;

}  // namespace

HF_DESCRIBE(ScoreCounter, b) {
    HF_FIELD(b, scoreCounterText);
    HF_OP(b, Runco);
}

void ScoreCounter::Awake() {
    for (Event* e : PulsingEvents()) e->Add(this, this, [this] { Runco(); });
    // The money label is normally the object's own; a scene may name it elsewhere.
    if (!scoreCounterText) scoreCounterText = gameObject().Get<Text>();
}

void ScoreCounter::OnDestroy() {
    // Walks the same list as Awake, with the same keys, so an event added to PulsingEvents is both
    // joined and left.
    for (Event* e : PulsingEvents()) e->Remove(this, this);
}

void ScoreCounter::Runco() {
    StartRoutine(Pulse());
}

// The steps count frames, not seconds: 1, 1.5 and 2 on the way up, then about twenty small steps
// down, so the pulse lasts longer at a low frame rate.
Routine ScoreCounter::Pulse() {
    for (float s = 1.0f; s <= kPulseTop; s += kPulseGrowStep) {
        SetScale(scoreCounterText, s);
        co_await EndOfFrame{};
    }
    for (float s = kPulseTop; s >= 1.0f; s -= kPulseShrinkStep) {
        SetScale(scoreCounterText, s);
        co_await EndOfFrame{};
    }
    // Repeated subtraction of 0.05 is not exact in floats, so the last step may miss 1; this puts
    // the label back to exactly its normal size.
    SetScale(scoreCounterText, 1.0f);
}

HF_DESCRIBE(ScorePanel, b) {
    HF_FIELD(b, digits);
    HF_FIELD(b, characters);
    HF_STATIC(b, LevelAmount);
    HF_FIELD(b, currentTime);
    HF_FIELD(b, startingTime);
    HF_STATIC(b, TimeScore);
    HF_OP(b, AddScoreAndDisplayIt);
}

void ScorePanel::Start() {
    currentTime = startingTime;
    Show(0, 0);
    Show(1, 0);
}

void ScorePanel::Update(float dt) {
    currentTime -= dt;
    if (currentTime > 0) return;
    LevelAmount = SharedState::Level;
    AddScoreAndDisplayIt();
    // With TimeScore at 0 the countdown has run out again by the next frame; a larger value would
    // space the refreshes out by that many seconds.
    currentTime = TimeScore;
}

// Two digits, a leading 0 for one; nothing changes for zero or a negative amount, nor for the
// amount already shown.
void ScorePanel::AddScoreAndDisplayIt() {
    constexpr int32_t kShownMax = 99;
    if (LevelAmount >= kShownMax) LevelAmount = kShownMax;
    // The cap comes first, so going from level 99 to 120 counts as no change. Level 7 shows as 0
    // and 7, level 42 as 4 and 2.
    if (LevelAmount <= 0 || !shownAmount_.Changed(LevelAmount)) return;
    Show(0, static_cast<int>(LevelAmount / 10));
    Show(1, static_cast<int>(LevelAmount % 10));
}

std::vector<int> ScorePanel::GetDigitsArrayFromScoreAmount(int32_t amount) {
    std::vector<int> out;
    // Takes the units first and inserts each digit at the front: 305 yields 5, then 0 5, then 3 0
    // 5.
    for (; amount > 0; amount /= 10) out.insert(out.begin(), static_cast<int>(amount % 10));
    return out;
}

void ScorePanel::Show(size_t slot, int digit) {
    // A negative digit turns into a huge size_t in the cast, so this one comparison rejects it
    // too.
    if (slot >= characters.size() || static_cast<size_t>(digit) >= digits.size()) return;
    if (Image* image = characters[slot].Get()) image->picture = digits[static_cast<size_t>(digit)];
}

void ScorePanel::Validate(const LoadContext& ctx) {
    if (digits.size() != 10)
        ctx.Fail("digits must list 10 pictures, it lists " + std::to_string(digits.size()));
    if (characters.size() != 2)
        ctx.Fail("characters must list 2 image slots, it lists " + std::to_string(characters.size()));
}

HF_DESCRIBE(DelayScore, b) {
    HF_FIELD(b, maxExp);
    HF_FIELD(b, updatedExp);
    HF_FIELD(b, ExpBar);
    HF_FIELD(b, expIncreasedPerSecond);
    HF_FIELD(b, playerLevel);
    HF_FIELD(b, levelText);
}

void DelayScore::Start() {
    playerLevel = 1;
}

// The bar and level are written before the level-up check, so the frame that reaches the need
// still shows a full bar with the old level. Experience beyond the need is dropped, not carried
// over.
void DelayScore::Update(float dt) {
    updatedExp += expIncreasedPerSecond * dt;
    if (Image* bar = ExpBar.Get()) bar->fillAmount = updatedExp / static_cast<float>(maxExp);
    levelShown_.Write(levelText, playerLevel);
    if (updatedExp < static_cast<float>(maxExp)) return;
    constexpr int32_t kTop = std::numeric_limits<int32_t>::max();
    // Compared with half the maximum before doubling, so the product cannot overflow: 100 becomes
    // 200, then 400, and anything above 1073741823 goes straight to the maximum.
    maxExp = maxExp > kTop / 2 ? kTop : maxExp * 2;
    updatedExp = 0;
    if (playerLevel < kTop) ++playerLevel;
}

void DelayScore::Validate(const LoadContext& ctx) {
    // Update divides by maxExp, and a need of zero or less would also raise the level on every
    // frame.
    if (maxExp <= 0) ctx.Fail("maxExp must be positive");
}

HF_DESCRIBE(DelayHoney, b) {
    HF_FIELD(b, fillImg);
    HF_FIELD(b, time);
    HF_FIELD(b, HoneyText);
}

void DelayHoney::Start() {
    // Replaces whatever image the field held before with the one on this object.
    fillImg = gameObject().Get<Image>();
}

void DelayHoney::Update(float dt) {
    if (time == 0 || time <= SharedState::TotolScore) return;
    AddWrapped(time, static_cast<int32_t>(dt));
    // The bar fills in whole fifths of the time.
    if (Image* fill = fillImg.Get())
        fill->fillAmount = static_cast<float>(time / 5);  // NOLINT(bugprone-integer-division)
}

void RegisterScoreFeedbackTypes(TypeRegistry& registry) {
    registry.Add(ScoreCounter::StaticType());
    registry.Add(ScorePanel::StaticType());
    registry.Add(DelayScore::StaticType());
    registry.Add(DelayHoney::StaticType());
}

}  // namespace hf
