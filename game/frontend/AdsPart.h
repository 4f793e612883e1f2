#pragma once
// The factory controller's reward handlers: watching a video from the no-money popup, and the
// reward panel's collect operation without the floating amount and the money event.
#include "game/state/PartSchema.h"

namespace hf {

struct AdsPart {
    void WatchAds();
    void ReceiveReward();

    static void Describe(ControllerBuilder& b);
};

}  // namespace hf
