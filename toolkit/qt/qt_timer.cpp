// Qt 6 backend: Create_Timer_Native (backend.h), a precise timer; restarting it starts a fresh
// interval.
#include <QTimer>

#include "backend.h"

namespace toolkit {
namespace {

class Qt_Timer final : public Timer::Native {
public:
    Qt_Timer(Form& owner, Timer& timer, int interval_ms) {
        clock_.setTimerType(Qt::PreciseTimer);
        clock_.setInterval(interval_ms);
        // The lambda keeps bare references, and the connection lasts as long as clock_. The Timer
        // owns this object through native_ and so is there for its ticks, but the form must
        // outlive it too. Ticks go through the form instead of straight to On_Tick.
        QObject::connect(&clock_, &QTimer::timeout, [&owner, &timer] { owner.Tick(timer); });
    }

    bool Enabled() const override { return clock_.isActive(); }
    void Set_Enabled(bool enabled) override {
        if (enabled) {
            clock_.start();
        } else {
            clock_.stop();
        }
    }

private:
    QTimer clock_;
};

}  // namespace

std::unique_ptr<Timer::Native> Create_Timer_Native(Form& owner, Timer& timer, int interval_ms) {
    return std::make_unique<Qt_Timer>(owner, timer, interval_ms);
}

}  // namespace toolkit
