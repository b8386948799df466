// Timers forward to their native clock.
#include "timer.h"

#include "backend.h"

namespace toolkit {

Timer::Timer(Form& owner, std::string_view name, int interval_ms)
    : name_(name), native_(Create_Timer_Native(owner, *this, interval_ms)) {}
Timer::~Timer() = default;

bool Timer::Enabled() const { return native_->Enabled(); }
void Timer::Set_Enabled(bool enabled) { native_->Set_Enabled(enabled); }

}  // namespace toolkit
