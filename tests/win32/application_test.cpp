// The application's message loop, minimising and error box on the real window system.
#include <gtest/gtest.h>

#include "error_box_watcher.h"
#include "shown_form.h"
#include "timer.h"

namespace win32_test {
namespace {

// Everything here happens inside Run, on ticks of the form's timer.
class Running_Application : public ::testing::Test {
protected:
    void Run_With(std::function<void()> on_tick) {
        timer.On_Tick = [this, on_tick] {
            timer.Set_Enabled(false);
            on_tick();
            PostMessageW(shown.Window(), WM_CLOSE, 0, 0);
        };
        timer.Set_Enabled(true);
        shown.application.Run(shown.form);
    }

    Shown_Form shown;
    toolkit::Timer& timer = shown.form.Find_Timer("Timer");
};

TEST_F(Running_Application, RunShowsTheFormAndEndsWhenItIsClosed) {
    ShowWindow(shown.Window(), SW_HIDE);
    bool visible_while_running = false;
    Run_With([&] { visible_while_running = IsWindowVisible(shown.Window()) != FALSE; });
    EXPECT_TRUE(visible_while_running);
    EXPECT_FALSE(IsWindow(shown.Window()));
}

TEST_F(Running_Application, MinimiseSendsTheFormToTheTaskbarOnce) {
    bool minimised = false;
    bool still_minimised = false;
    Run_With([&] {
        shown.application.Minimise();
        minimised = shown.form.Minimised();
        shown.application.Minimise();
        still_minimised = shown.form.Minimised();
    });
    EXPECT_TRUE(minimised);
    EXPECT_TRUE(still_minimised);
}

TEST_F(Running_Application, TheErrorBoxBelongsToTheShownForm) {
    const HWND form_window = shown.Window();
    Error_Box_Watcher watcher;
    Run_With([&] { shown.application.Show_Error("Cannot open file qvn4.dll"); });
    const Seen_Box& box = watcher.Box();
    ASSERT_TRUE(box.seen);
    EXPECT_EQ(box.caption, L"Quorvane v. 3");
    EXPECT_EQ(box.text, L"Cannot open file qvn4.dll.");
    EXPECT_TRUE(box.stop_icon);
    EXPECT_EQ(box.owner, form_window);
}

}  // namespace
}  // namespace win32_test
