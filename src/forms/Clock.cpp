/*
 * Runs the virtual clock and its timers. A timer registers with its clock on construction and
 * deregisters on destruction. While it is enabled with a positive interval, it sits in a binary
 * min-heap keyed by (due tick, creation order) and records its own heap index, so rescheduling
 * moves it in place. AdvanceTo repeatedly takes the top timer, sets the clock to that timer's tick
 * and fires it; Fire reschedules the timer before its handler runs.
 */
#include "forms/Clock.h"

#include <algorithm>

namespace qm {

Tick MsToTicks(long long ms) {
    if (ms <= 0) return 0;
    // Rounds up to whole ticks: 570 ms gives (36480 + 999) / 1000 = 37; 15 ms gives 1959 / 1000 =
    // 1.
    return (ms * kTicksPerSecond + 999) / 1000;
}

double TicksToMs(Tick t) { return static_cast<double>(t) * 1000.0 / kTicksPerSecond; }

Timer::Timer(Clock& clock, std::function<void()> onTimer, int intervalMs)
    : clock_(clock), onTimer_(std::move(onTimer)), intervalMs_(intervalMs), order_(clock.nextOrder_++) {
    clock_.timers_.push_back(this);
}

Timer::~Timer() {
    // Lets a Fire still inside this timer's handler know not to touch the timer afterwards.
    if (destroyed_) *destroyed_ = true;
    clock_.Unschedule(this);
    auto& v = clock_.timers_;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

void Timer::Schedule(Tick due) {
    due_ = due;
    // A zero-tick period would keep the timer due at the same tick, so AdvanceTo could never pass
    // it.
    if (enabled_ && intervalMs_ > 0) clock_.Place(this);
    else clock_.Unschedule(this);
}

void Timer::SetInterval(int ms) {
    intervalMs_ = ms;
    if (enabled_) Schedule(clock_.now_ + MsToTicks(ms));
}

void Timer::SetEnabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    if (on) Schedule(clock_.now_ + MsToTicks(intervalMs_));
    else clock_.Unschedule(this);
}

void Clock::Put(std::size_t i, const Entry& e) {
    heap_[i] = e;
    // Every heap write goes through here, keeping heapPos_ exact so Place and Unschedule need no
    // search.
    e.timer->heapPos_ = i;
}

void Clock::SiftUp(std::size_t i) {
    const Entry e = heap_[i];
    while (i > 0) {
        const std::size_t parent = (i - 1) / 2;
        if (!e.Before(heap_[parent])) break;
        Put(i, heap_[parent]);
        i = parent;
    }
    Put(i, e);
}

void Clock::SiftDown(std::size_t i) {
    const Entry e = heap_[i];
    const std::size_t n = heap_.size();
    for (;;) {
        std::size_t child = 2 * i + 1;
        if (child >= n) break;
        if (child + 1 < n && heap_[child + 1].Before(heap_[child])) ++child;
        if (!heap_[child].Before(e)) break;
        Put(i, heap_[child]);
        i = child;
    }
    Put(i, e);
}

void Clock::Place(Timer* t) {
    const Entry e{t->due_, t->order_, t};
    std::size_t i = t->heapPos_;
    if (i == Timer::kNotScheduled) {
        i = heap_.size();
        heap_.push_back(e);
        SiftUp(i);
        return;
    }
    // Its due tick may have moved either way.
    const bool earlier = e.Before(heap_[i]);
    heap_[i] = e;
    if (earlier) SiftUp(i);
    else SiftDown(i);
}

void Clock::Unschedule(Timer* t) {
    const std::size_t i = t->heapPos_;
    if (i == Timer::kNotScheduled) return;
    t->heapPos_ = Timer::kNotScheduled;
    const Entry last = heap_.back();
    heap_.pop_back();
    // The removed entry was the last one, so there is no hole to fill.
    if (last.timer == t) return;
    // The moved entry may belong above or below the hole, depending on how its key compares with
    // the removed one.
    const bool earlier = last.Before(heap_[i]);
    Put(i, last);
    if (earlier) SiftUp(i);
    else SiftDown(i);
}

void Clock::Fire(Timer* t) {
    // Reschedule first, so a handler that stops the timer or changes its
    // interval has the last word.
    t->Schedule(t->due_ + MsToTicks(t->intervalMs_));
    // The reschedule above still applies, so a nested advance moves past this timer.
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
    while (!heap_.empty() && heap_.front().due <= target) {
        Timer* t = heap_.front().timer;
        // Handlers see Now() equal to their own due tick; now_ never moves backward.
        if (t->due_ > now_) now_ = t->due_;
        Fire(t);
    }
    now_ = std::max(now_, target);
}

void Clock::CatchUp(Tick target, Tick maxBacklog) {
    // Example: now 0, target 200, backlog 64, a 37-tick timer due at 37 fires once at 200 instead
    // of five times.
    if (target - now_ > maxBacklog) {
        for (Timer* t : timers_)
            if (t->enabled_ && t->due_ < target) t->Schedule(target);
    }
    AdvanceTo(target);
}

std::optional<Tick> Clock::NextDue() const {
    if (heap_.empty()) return std::nullopt;
    return heap_.front().due;
}

}  // namespace qm
