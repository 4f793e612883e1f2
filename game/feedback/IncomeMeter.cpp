/*
 * Keeps a ring of timed readings of SharedState::EaringMoney and, after adding one, refreshes the
 * label with the gain from the oldest to the newest reading, scaled to a minute.
 */
#include "game/feedback/IncomeMeter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "engine/scene/Codecs.h"
#include "game/state/SharedState.h"

namespace hf {

HF_DESCRIBE(IncomeMeter, b) {
    HF_FIELD(b, incomeText);
}

void IncomeMeter::Start() {
    Take();
}

void IncomeMeter::Update(float dt) {
    seconds_ += dt;
    // The small allowance keeps rounding in the summed frame times from pushing a due sample one
    // frame later.
    if (seconds_ + 1e-6 >= nextSample_) Take();
}

// A counter that went down was set back (the developer reset): the average starts over.
void IncomeMeter::Take() {
    if (taken_ > 0 && SharedState::EaringMoney < samples_[(taken_ - 1) % kSamples].earned) taken_ = 0;
    samples_[taken_ % kSamples] = {seconds_, SharedState::EaringMoney};
    ++taken_;
    nextSample_ = seconds_ + kSampleSeconds;
    Text* t = incomeText.Get();
    if (!t) return;
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, PerMinute()).ptr;
    std::string shown(digits, end);
    shown += " a minute";
    if (t->text != shown) t->text = std::move(shown);
}

int64_t IncomeMeter::PerMinute() const {
    if (taken_ < 2) return 0;
    const Sample& newest = samples_[(taken_ - 1) % kSamples];
    // Once the ring is full, the slot to be overwritten next holds the oldest sample: after 32
    // samples the newest is in slot 0, the oldest in slot 1.
    const Sample& oldest = samples_[taken_ < kSamples ? 0 : taken_ % kSamples];
    const double span = newest.seconds - oldest.seconds;
    if (span <= 0) return 0;
    const int64_t gained = int64_t{newest.earned} - oldest.earned;
    return std::llround(static_cast<double>(gained) * 60.0 / span);
}

void RegisterIncomeMeter(TypeRegistry& registry) {
    registry.Add(IncomeMeter::StaticType());
}

}  // namespace hf
