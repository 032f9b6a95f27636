#include "Clock.h"

#include <algorithm>

namespace qm {

Tick MsToTicks(long long ms) {
    if (ms <= 0) return 0;
    return (ms * kTicksPerSecond + 999) / 1000;
}

double TicksToMs(Tick t) { return static_cast<double>(t) * 1000.0 / kTicksPerSecond; }

Timer::Timer(Clock& clock, std::function<void()> onTimer, int intervalMs)
    : clock_(clock), onTimer_(std::move(onTimer)), intervalMs_(intervalMs), order_(clock.nextOrder_++) {
    clock_.timers_.push_back(this);
}

Timer::~Timer() {
    auto& v = clock_.timers_;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

void Timer::SetInterval(int ms) {
    intervalMs_ = ms;
    if (enabled_) due_ = clock_.now_ + MsToTicks(ms);
}

void Timer::SetEnabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    if (on) due_ = clock_.now_ + MsToTicks(intervalMs_);
}

Timer* Clock::NextFiring(Tick target) const {
    Timer* best = nullptr;
    for (Timer* t : timers_) {
        if (!t->enabled_ || t->intervalMs_ <= 0 || t->due_ > target) continue;
        if (!best || t->due_ < best->due_ || (t->due_ == best->due_ && t->order_ < best->order_)) best = t;
    }
    return best;
}

void Clock::Fire(Timer* t) {
    // Reschedule first, so a handler that stops the timer or changes its
    // interval has the last word.
    t->due_ += MsToTicks(t->intervalMs_);
    if (t->firing_) return;  // still inside its own handler behind a modal window
    ++fired_;
    t->firing_ = true;
    // The handler may destroy timers (a window unloading); copy what we need.
    auto fn = t->onTimer_;
    fn();
    // t may be gone now; look it up before touching it.
    if (std::find(timers_.begin(), timers_.end(), t) != timers_.end()) t->firing_ = false;
}

void Clock::AdvanceTo(Tick target) {
    while (Timer* t = NextFiring(target)) {
        if (t->due_ > now_) now_ = t->due_;
        Fire(t);
    }
    now_ = std::max(now_, target);
}

void Clock::CatchUp(Tick target, Tick maxBacklog) {
    if (target - now_ > maxBacklog) {
        for (Timer* t : timers_)
            if (t->enabled_ && t->due_ < target) t->due_ = target;
    }
    AdvanceTo(target);
}

std::optional<Tick> Clock::NextDue() const {
    std::optional<Tick> best;
    for (const Timer* t : timers_)
        if (t->enabled_ && t->intervalMs_ > 0 && (!best || t->due_ < *best)) best = t->due_;
    return best;
}

}  // namespace qm
