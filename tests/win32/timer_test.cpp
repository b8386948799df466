// The form's message timers: ticks through the window's WM_TIMER and the form's error catching,
// and a restart that no tick of the old interval can reach.
#include <gtest/gtest.h>

#include <stdexcept>

#include "error_box_watcher.h"
#include "shown_form.h"
#include "timer.h"

namespace win32_test {
namespace {

class Form_Timer : public ::testing::Test {
protected:
    Shown_Form shown;
    toolkit::Timer& timer = shown.form.Find_Timer("Timer");
    int ticks = 0;
};

TEST_F(Form_Timer, TicksWhileEnabled) {
    timer.On_Tick = [this] { ++ticks; };
    EXPECT_FALSE(timer.Enabled());
    timer.Set_Enabled(true);
    EXPECT_TRUE(timer.Enabled());
    EXPECT_TRUE(Pump_Until([this] { return ticks >= 2; }));
    timer.Set_Enabled(false);
    EXPECT_FALSE(timer.Enabled());
}

// KillTimer leaves a WM_TIMER already queued where it is.
TEST_F(Form_Timer, ATickQueuedBeforeARestartIsNotDelivered) {
    WPARAM first_id = 0;
    timer.On_Tick = [this] { ++ticks; };
    timer.Set_Enabled(true);
    MSG message{};
    ASSERT_TRUE(Pump_Until([&] {
        if (PeekMessageW(&message, shown.Window(), WM_TIMER, WM_TIMER, PM_REMOVE)) {
            first_id = message.wParam;
        }
        return first_id != 0;
    }));
    // The wait itself dispatches the ticks that came before the one it caught.
    ticks = 0;
    timer.Set_Enabled(false);
    timer.Set_Enabled(true);
    PostMessageW(shown.Window(), WM_TIMER, first_id, 0);
    timer.Set_Enabled(false);
    Dispatch_Pending();
    EXPECT_EQ(ticks, 0);
}

TEST_F(Form_Timer, AFailingTickIsReportedAndTheTimerGoesOn) {
    timer.On_Tick = [this] {
        if (++ticks == 1) {
            throw std::runtime_error("Tick failed");
        }
    };
    Error_Box_Watcher watcher;
    timer.Set_Enabled(true);
    ASSERT_TRUE(Pump_Until([this] { return ticks >= 3; }));
    timer.Set_Enabled(false);
    const Seen_Box& box = watcher.Box();
    ASSERT_TRUE(box.seen);
    EXPECT_EQ(box.text, L"Tick failed.");
}

}  // namespace
}  // namespace win32_test
