// The virtual clock that drives every timer of every window. Time advances in
// ticks of 1/64 s, the granularity of classic desktop timers, so a run is exactly
// repeatable: tests advance it by hand, the app's pump follows real time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace qm {

using Tick = std::int64_t;
constexpr int kTicksPerSecond = 64;

// A timer interval in whole ticks, rounded up (1-15 ms -> 1, 20 -> 2, 570 -> 37).
// 0 for an interval of 0 or less: such a timer never fires.
Tick MsToTicks(long long ms);
// Ticks to milliseconds, for the pump's real-time arithmetic.
double TicksToMs(Tick t);

class Clock;

class Timer {
  public:
    Timer(Clock& clock, std::function<void()> onTimer, int intervalMs = 0);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    int Interval() const { return intervalMs_; }
    // A new interval restarts the countdown of a running timer.
    void SetInterval(int ms);
    bool Enabled() const { return enabled_; }
    // Starting a running timer does not restart its countdown.
    void SetEnabled(bool on);
    void Start() { SetEnabled(true); }
    void Stop() { SetEnabled(false); }
    // Tick at which it fires next, while running.
    Tick Due() const { return due_; }

  private:
    friend class Clock;
    // Sets the next due tick and tells the clock.
    void Schedule(Tick due);
    Clock& clock_;
    std::function<void()> onTimer_;
    int intervalMs_;
    bool enabled_ = false;
    bool firing_ = false;
    bool* destroyed_ = nullptr;  // set while its handler runs, so a handler may destroy it
    Tick due_ = 0;
    std::uint64_t order_;
    std::size_t heapPos_ = kNotScheduled;  // its place in the clock's schedule
    static constexpr std::size_t kNotScheduled = static_cast<std::size_t>(-1);
};

class Clock {
  public:
    Clock() = default;
    Clock(const Clock&) = delete;
    Clock& operator=(const Clock&) = delete;

    Tick Now() const { return now_; }

    // Fires every due timer up to and including `target`, each at its own tick,
    // in due order and, at equal ticks, in the order the timers were made.
    void AdvanceTo(Tick target);
    void Advance(Tick ticks) { AdvanceTo(now_ + ticks); }
    void AdvanceMs(long long ms) { Advance(MsToTicks(ms)); }

    // The pump's step: like AdvanceTo, but when more than `maxBacklog` ticks
    // behind, every late timer fires once instead of once per missed period,
    // as desktop timer messages coalesce on a stalled machine.
    void CatchUp(Tick target, Tick maxBacklog);

    // The earliest tick at which some running timer fires.
    std::optional<Tick> NextDue() const;

    // Incremented by every fired timer; lets views know a repaint is due.
    std::uint64_t Fired() const { return fired_; }

  private:
    friend class Timer;
    // The schedule is a heap of the running timers, earliest (due, order) on
    // top. Each timer is in it at most once and knows its place, so a new due
    // tick moves it in place rather than leaving a stale entry behind.
    // The keys are kept in the heap itself, so ordering it touches no timer.
    struct Entry {
        Tick due;
        std::uint64_t order;
        Timer* timer;
        // The earlier due first, ties by creation order.
        bool Before(const Entry& o) const { return due != o.due ? due < o.due : order < o.order; }
    };
    void Place(Timer* t);
    void Unschedule(Timer* t);
    void SiftUp(std::size_t i);
    void SiftDown(std::size_t i);
    void Put(std::size_t i, const Entry& e);
    void Fire(Timer* t);

    std::vector<Timer*> timers_;
    std::vector<Entry> heap_;
    Tick now_ = 0;
    std::uint64_t nextOrder_ = 0;
    std::uint64_t fired_ = 0;
};

}  // namespace qm
