// Win32 backend: Create_Timer_Native (backend.h), a message timer of the owner form's window.
#include "backend.h"
#include "error.h"
#include "win32_backend.h"

namespace toolkit {
namespace {

class Win32_Timer final : public Timer::Native {
public:
    Win32_Timer(Form& owner, Timer& timer, int interval_ms)
        : window_(win32::Window_Of(owner)),
          timer_(timer),
          interval_ms_(static_cast<UINT>(interval_ms)) {}
    ~Win32_Timer() override { Stop(); }
    Win32_Timer(const Win32_Timer&) = delete;
    Win32_Timer& operator=(const Win32_Timer&) = delete;

    bool Enabled() const override { return running_id_ != 0; }

    // A restart gets a new id: a tick of the old interval still queued is then not taken for
    // one of the new.
    void Set_Enabled(bool enabled) override {
        Stop();
        if (enabled) {
            running_id_ = window_.Start_Timer(timer_, interval_ms_);
            if (running_id_ == 0) {
                throw Error("Not enough timers available");
            }
        }
    }

private:
    void Stop() {
        if (running_id_ != 0) {
            window_.Stop_Timer(running_id_);
            running_id_ = 0;
        }
    }

    win32::Form_Window& window_;
    Timer& timer_;
    UINT interval_ms_;
    UINT_PTR running_id_ = 0;
};

}  // namespace

std::unique_ptr<Timer::Native> Create_Timer_Native(Form& owner, Timer& timer, int interval_ms) {
    return std::make_unique<Win32_Timer>(owner, timer, interval_ms);
}

}  // namespace toolkit
