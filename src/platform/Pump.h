// Drives the virtual clock from real time: one precise Qt timer that wakes when
// the next tick is due, and only then.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <functional>

#include "forms/Clock.h"

namespace qm {

class Pump : public QObject {
  public:
    Pump(Clock& clock, std::function<void()> afterAdvance);

    void Start();
    // Brings the clock up to real time (call before dispatching input, so
    // timers that were due fire first), then lets the views catch up.
    void CatchUp();
    // Arms the wake-up for the next due timer; call after anything that may
    // have started or changed a timer.
    void Reschedule();

    // Ticks of real time since the start.
    Tick RealTick() const;

  private:
    void OnWake();

    Clock& clock_;
    std::function<void()> afterAdvance_;
    QElapsedTimer elapsed_;
    QTimer timer_;
    Tick origin_ = 0;
};

}  // namespace qm
