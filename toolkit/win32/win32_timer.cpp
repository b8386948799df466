// Win32 backend: Create_Timer_Native (backend.h), a message timer of the owner form's window that
// keeps its schedule.
#include <algorithm>
#include <chrono>

#include "backend.h"
#include "error.h"
#include "win32_backend.h"

namespace toolkit {
namespace {

using Clock = std::chrono::steady_clock;

class Win32_Timer final : public Timer::Native, private win32::Timer_Ticks {
public:
    Win32_Timer(Form& owner, Timer& timer, int interval_ms)
        : owner_(owner), window_(win32::Window_Of(owner)), timer_(timer), interval_(interval_ms) {}
    ~Win32_Timer() override { Stop(); }
    Win32_Timer(const Win32_Timer&) = delete;
    Win32_Timer& operator=(const Win32_Timer&) = delete;

    bool Enabled() const override { return running_id_ != 0; }

    // A restart gets a new id: a tick of the old interval still queued is then not taken for
    // one of the new.
    void Set_Enabled(bool enabled) override {
        Stop();
        if (!enabled) {
            return;
        }
        const UINT_PTR id = window_.Take_Timer_Id(*this);
        if (SetTimer(window_.Handle(), id, static_cast<UINT>(interval_.count()), nullptr) == 0) {
            window_.Give_Back_Timer_Id(id);
            throw Error("Not enough timers available");
        }
        running_id_ = id;
        next_due_ = Clock::now() + interval_;
    }

private:
    void Tick() override {
        Keep_Schedule();
        owner_.Tick(timer_);
    }

    // A message timer may start its next period only when its tick is taken (Wine's do), so a
    // tick that had to wait would put every later one off by as much. Each tick therefore sets the
    // wait for the next one from when it was due, as Qt's precise timers do, and the ticks keep
    // their schedule.
    void Keep_Schedule() {
        const auto now = Clock::now();
        next_due_ += interval_;
        if (next_due_ < now) {
            next_due_ = now;  // more than a period late: the next tick comes at once
        }
        const auto wait = std::chrono::ceil<std::chrono::milliseconds>(next_due_ - now).count();
        SetTimer(window_.Handle(), running_id_,
                 static_cast<UINT>(std::max<long long>(wait, USER_TIMER_MINIMUM)), nullptr);
    }

    void Stop() {
        if (running_id_ != 0) {
            KillTimer(window_.Handle(), running_id_);
            window_.Give_Back_Timer_Id(running_id_);
            running_id_ = 0;
        }
    }

    Form& owner_;
    win32::Form_Window& window_;
    Timer& timer_;
    std::chrono::milliseconds interval_;
    UINT_PTR running_id_ = 0;
    Clock::time_point next_due_{};
};

}  // namespace

std::unique_ptr<Timer::Native> Create_Timer_Native(Form& owner, Timer& timer, int interval_ms) {
    return std::make_unique<Win32_Timer>(owner, timer, interval_ms);
}

}  // namespace toolkit
