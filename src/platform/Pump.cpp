#include "platform/Pump.h"

#include <cmath>

namespace qm {

namespace {
// More than this many ticks late and the backlog is dropped, as desktop timer
// messages coalesce: each late timer then fires once.
constexpr Tick kMaxBacklog = 4;
}  // namespace

Pump::Pump(Clock& clock, std::function<void()> afterAdvance) : clock_(clock), afterAdvance_(std::move(afterAdvance)) {
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] { OnWake(); });
}

void Pump::Start() {
    elapsed_.start();
    origin_ = clock_.Now();
    Reschedule();
}

Tick Pump::RealTick() const {
    return origin_ + static_cast<Tick>(elapsed_.nsecsElapsed() * kTicksPerSecond / 1'000'000'000LL);
}

void Pump::CatchUp() {
    if (!elapsed_.isValid()) return;
    clock_.CatchUp(RealTick(), kMaxBacklog);
}

void Pump::OnWake() {
    CatchUp();
    if (afterAdvance_) afterAdvance_();
    Reschedule();
}

void Pump::Reschedule() {
    if (!elapsed_.isValid()) return;
    auto due = clock_.NextDue();
    if (!due) {
        timer_.stop();
        return;
    }
    const double dueMs = TicksToMs(*due - origin_);
    const double nowMs = elapsed_.nsecsElapsed() / 1e6;
    const int wait = std::max(0, static_cast<int>(std::ceil(dueMs - nowMs)));
    timer_.start(wait);
}

}  // namespace qm
