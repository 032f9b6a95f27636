#include "Clock.h"

#include <algorithm>

namespace qm {

Tick MsToTicks(long long ms) {
    if (ms <= 0) return 0;
    return (ms * kTicksPerSecond + 999) / 1000;
}

double TicksToMs(Tick t) { return static_cast<double>(t) * 1000.0 / kTicksPerSecond; }

namespace {
// Heap order: the earliest due on top, ties by creation order.
struct LaterFirst {
    bool operator()(const auto& a, const auto& b) const { return a.due != b.due ? a.due > b.due : a.order > b.order; }
};
}  // namespace

Timer::Timer(Clock& clock, std::function<void()> onTimer, int intervalMs)
    : clock_(clock), onTimer_(std::move(onTimer)), intervalMs_(intervalMs), order_(clock.nextOrder_++) {
    clock_.timers_.push_back(this);
}

Timer::~Timer() {
    if (destroyed_) *destroyed_ = true;
    auto& v = clock_.timers_;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
    auto& h = clock_.heap_;
    h.erase(std::remove_if(h.begin(), h.end(), [this](const Clock::Entry& e) { return e.timer == this; }), h.end());
    std::make_heap(h.begin(), h.end(), LaterFirst{});
}

void Timer::Schedule(Tick due) {
    due_ = due;
    ++generation_;
    if (enabled_ && intervalMs_ > 0) clock_.Push(this);
}

void Timer::SetInterval(int ms) {
    intervalMs_ = ms;
    if (enabled_) Schedule(clock_.now_ + MsToTicks(ms));
}

void Timer::SetEnabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    if (on)
        Schedule(clock_.now_ + MsToTicks(intervalMs_));
    else
        ++generation_;
}

void Clock::Push(Timer* t) {
    heap_.push_back({t->due_, t->order_, t, t->generation_});
    std::push_heap(heap_.begin(), heap_.end(), LaterFirst{});
}

void Clock::DropStale() const {
    while (!heap_.empty()) {
        const Entry& top = heap_.front();
        if (top.generation == top.timer->generation_ && top.timer->enabled_) return;
        std::pop_heap(heap_.begin(), heap_.end(), LaterFirst{});
        heap_.pop_back();
    }
}

void Clock::Fire(Timer* t) {
    // Reschedule first, so a handler that stops the timer or changes its
    // interval has the last word.
    t->Schedule(t->due_ + MsToTicks(t->intervalMs_));
    if (t->firing_) return;  // still inside its own handler behind a modal window
    ++fired_;
    t->firing_ = true;
    // The handler may destroy its own timer (a window unloading); then the
    // flag tells, and t is not touched again.
    bool destroyed = false;
    t->destroyed_ = &destroyed;
    t->onTimer_();
    if (destroyed) return;
    t->destroyed_ = nullptr;
    t->firing_ = false;
}

void Clock::AdvanceTo(Tick target) {
    for (;;) {
        DropStale();
        if (heap_.empty() || heap_.front().due > target) break;
        Timer* t = heap_.front().timer;
        std::pop_heap(heap_.begin(), heap_.end(), LaterFirst{});
        heap_.pop_back();
        if (t->due_ > now_) now_ = t->due_;
        Fire(t);
    }
    now_ = std::max(now_, target);
}

void Clock::CatchUp(Tick target, Tick maxBacklog) {
    if (target - now_ > maxBacklog) {
        for (Timer* t : timers_)
            if (t->enabled_ && t->due_ < target) t->Schedule(target);
    }
    AdvanceTo(target);
}

std::optional<Tick> Clock::NextDue() const {
    DropStale();
    if (heap_.empty()) return std::nullopt;
    return heap_.front().due;
}

}  // namespace qm
