#pragma once
// The report's income: money earned a minute (products and tapped pests, as EaringMoney counts
// them), averaged over the last five minutes of play, or over all of it in the first five.
// Time is the factory's own, frame by frame, so a script sees the same figure every run.
#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/scene/Schema.h"
#include "engine/ui/Controls.h"

namespace hf {

class IncomeMeter final : public Component {
    HF_COMPONENT(IncomeMeter)
public:
    static constexpr float kSampleSeconds = 10;
    static constexpr size_t kSamples = 31;  // five minutes of samples, both ends included

    Handle<Text> incomeText;  // "1234 a minute"

    void Start() override;
    void Update(float dt) override;
    int64_t PerMinute() const;

private:
    struct Sample {
        double seconds;
        int32_t earned;
    };
    void Take();
    std::array<Sample, kSamples> samples_{};
    size_t taken_ = 0;  // samples taken in all; the ring holds the newest kSamples
    double seconds_ = 0, nextSample_ = 0;
};

}  // namespace hf
