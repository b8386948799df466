// The application's window, message loop, minimising and error box on the real window system.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <utility>

#include "error_box_watcher.h"
#include "shown_form.h"
#include "timer.h"
#include "window_search.h"

namespace win32_test {
namespace {

// Drives an application and its form by real window messages and timer ticks and reads the results
// back from the windows themselves. Most of the work happens inside Run, which returns once the
// form is closed: a test sets the timer's handler, enables the timer and enters Run, and a tick
// then acts and has the form closed. By then the form's window is gone, so what has to be seen
// while it lives is stored in locals during the tick and checked after Run.
int Outer_Height(HWND window) {
    RECT outer{};
    GetWindowRect(window, &outer);
    return outer.bottom - outer.top;
}

// The handle still belongs to the window and must not be destroyed here.
HICON Icon_Of(HWND window, WPARAM kind) {
    return reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, kind, 0));
}

// A shared icon loaded again at the same size gives the same handle, so the handles can be
// compared directly. The size has to be the system's for that kind of icon, and a shared handle is
// not to be destroyed.
HICON Main_Icon(int size_metric) {
    const int size = GetSystemMetrics(size_metric);
    return static_cast<HICON>(
        LoadImageW(GetModuleHandleW(nullptr), L"MAINICON", IMAGE_ICON, size, size, LR_SHARED));
}

// The taskbar shows one button for the application, named after its title, and none for the
// form, whose caption is a design of its own.
TEST(Application_Window, HasTheTitleAndMainIconAndOwnsTheForm) {
    Shown_Form shown;
    const HWND application = shown.Application_Window();
    ASSERT_NE(application, nullptr);
    wchar_t text[64] = {};
    GetWindowTextW(application, text, 64);
    EXPECT_EQ(std::wstring(text), L"Quorvane v. 3");
    EXPECT_EQ(Icon_Of(application, ICON_BIG), Main_Icon(SM_CXICON));
    EXPECT_EQ(Icon_Of(application, ICON_SMALL), Main_Icon(SM_CXSMICON));
    // Whatever its size, it shows nothing.
    const HRGN region = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(GetWindowRgn(application, region), NULLREGION);
    DeleteObject(region);
    EXPECT_EQ(GetWindow(shown.Window(), GW_OWNER), application);
    EXPECT_FALSE(GetWindowLongW(shown.Window(), GWL_EXSTYLE) & WS_EX_APPWINDOW);
}

// Everything here happens inside Run, on ticks of the form's timer: the first tick runs the
// action and closes the form.
void Run_With(Shown_Form& shown, const std::function<void()>& on_tick) {
    toolkit::Timer& timer = shown.form.Find_Timer("Timer");
    // The action is copied into the handler, which stays on the timer after this function returns.
    timer.On_Tick = [&shown, &timer, on_tick] {
        // Stopped before the action, because an error box runs a message loop of its own, in which
        // further ticks would start the action again.
        timer.Set_Enabled(false);
        on_tick();
        // Posted, not sent, so the form is closed only after this handler has returned and not
        // while its own timer is still calling it.
        PostMessageW(shown.Window(), WM_CLOSE, 0, 0);
    };
    // Has to come before Run, which does not return until a tick has closed the form.
    timer.Set_Enabled(true);
    shown.application.Run(shown.form);
}

class Running_Application : public ::testing::Test {
protected:
    // This member hides the free function of the same name, so the call must be qualified to reach
    // it.
    void Run_With(const std::function<void()>& on_tick) { win32_test::Run_With(shown, on_tick); }

    Shown_Form shown;
    toolkit::Timer& timer = shown.form.Find_Timer("Timer");
};

TEST_F(Running_Application, RunShowsTheFormAndItsButtonUntilTheFormIsClosed) {
    const HWND application = shown.Application_Window();
    // Hidden first, so that being visible during the tick can only be the work of Run.
    ShowWindow(shown.Window(), SW_HIDE);
    bool form_visible = false;
    bool button_visible = false;
    Run_With([&] {
        form_visible = IsWindowVisible(shown.Window()) != FALSE;
        button_visible = IsWindowVisible(application) != FALSE;
    });
    EXPECT_TRUE(form_visible);
    EXPECT_TRUE(button_visible);
    // The form's window is destroyed, while the application's is merely hidden.
    EXPECT_FALSE(IsWindow(shown.Window()));
    EXPECT_FALSE(IsWindowVisible(application)) << "the button outlived the main form";
}

// The taskbar button's Close.
TEST_F(Running_Application, ClosingTheApplicationWindowClosesTheForm) {
    // Sets its own handler, since Run_With would close the form itself and hide whether closing
    // the application window does.
    timer.On_Tick = [this] {
        timer.Set_Enabled(false);
        PostMessageW(shown.Application_Window(), WM_CLOSE, 0, 0);
    };
    timer.Set_Enabled(true);
    shown.application.Run(shown.form);
    EXPECT_FALSE(IsWindow(shown.Window()));
    EXPECT_TRUE(IsWindow(shown.Application_Window())) << "it goes with the application object";
}

// Minimised by the application's own call, as after a launch, or by the form's minimise box, the
// application goes down whole, and a second minimise changes nothing; the taskbar button's
// restore brings the form back as it was.
TEST(Minimised_Application, GoesDownWholeAndComesBackAsItWas) {
    // Both ways must end in the same state, so they share one set of checks.
    const std::array<std::pair<const char*, std::function<void(Shown_Form&)>>, 2> ways = {{
        {"Minimise", [](Shown_Form& shown) { shown.application.Minimise(); }},
        {"the form's minimise box",
         [](Shown_Form& shown) { SendMessageW(shown.Window(), WM_SYSCOMMAND, SC_MINIMIZE, 0); }},
    }};
    for (const auto& [way, minimise] : ways) {
        // A new form for each way, because Run ends with the form closed.
        Shown_Form shown;
        const HWND application = shown.Application_Window();
        const int height = Outer_Height(shown.Window());
        bool minimised = false, iconic = false, form_hidden = false, still_minimised = false;
        bool restored = false, form_back = false;
        int height_back = 0;
        Run_With(shown, [&] {
            // The calls and sent messages in this action have done their work when they return, so
            // each state can be read on the next line.
            minimise(shown);
            minimised = shown.form.Minimised();
            iconic = IsIconic(application) != FALSE;
            // Only the application window becomes iconic; the form is hidden.
            form_hidden = !IsWindowVisible(shown.Window());
            shown.application.Minimise();
            still_minimised = shown.form.Minimised() && IsIconic(application);
            // The message that the taskbar button sends, to the application window and not to the
            // form.
            SendMessageW(application, WM_SYSCOMMAND, SC_RESTORE, 0);
            restored = !shown.form.Minimised() && !IsIconic(application);
            form_back = IsWindowVisible(shown.Window()) != FALSE;
            height_back = Outer_Height(shown.Window());
        });
        EXPECT_TRUE(minimised) << way;
        EXPECT_TRUE(iconic) << way;
        EXPECT_TRUE(form_hidden) << way;
        EXPECT_TRUE(still_minimised) << way;
        EXPECT_TRUE(restored) << way;
        EXPECT_TRUE(form_back) << way;
        EXPECT_EQ(height_back, height) << way;
    }
}

// Minimised in the middle of an animation, the form goes on ticking and comes back at the height
// reached meanwhile.
TEST(Minimised_Application, TicksOnAndShowsTheHeightReachedOnRestore) {
    Shown_Form shown;
    const HWND application = shown.Application_Window();
    toolkit::Timer& timer = shown.form.Find_Timer("Timer");
    const int height = shown.form.Outer_Height();
    int ticks = 0;
    int height_while_minimised = 0;
    int height_back = 0;
    timer.On_Tick = [&] {
        // The first tick minimises, the second and third add 10 each, and the fourth restores, so
        // the form comes back 20 higher than it began.
        if (++ticks == 1) {
            shown.application.Minimise();
        } else if (ticks <= 3) {
            shown.form.Set_Outer_Height(shown.form.Outer_Height() + 10);
            height_while_minimised = shown.form.Outer_Height();
        } else {
            // Stopped before restoring, so the count stays at 4.
            timer.Set_Enabled(false);
            SendMessageW(application, WM_SYSCOMMAND, SC_RESTORE, 0);
            // Read from the window, to show that the height kept by the form has reached the
            // screen.
            height_back = Outer_Height(shown.Window());
            PostMessageW(shown.Window(), WM_CLOSE, 0, 0);
        }
    };
    timer.Set_Enabled(true);
    shown.application.Run(shown.form);
    EXPECT_EQ(ticks, 4);
    EXPECT_EQ(height_while_minimised, height + 20);
    EXPECT_EQ(height_back, height + 20);
}

TEST_F(Running_Application, TheErrorBoxBelongsToTheShownForm) {
    // Taken before Run, after which the window no longer exists.
    const HWND form_window = shown.Window();
    // Has to be watching before the box comes up inside Run_With.
    Error_Box_Watcher watcher;
    Run_With([&] { shown.application.Show_Error("Cannot open file qvn4.dll"); });
    const Seen_Box& box = watcher.Box();
    // Fatal, because the other fields say nothing if no box appeared.
    ASSERT_TRUE(box.seen);
    EXPECT_EQ(box.caption, L"Quorvane v. 3");
    // The full stop is not in the message given above; Show_Error adds it.
    EXPECT_EQ(box.text, L"Cannot open file qvn4.dll.");
    EXPECT_TRUE(box.stop_icon);
    EXPECT_EQ(box.owner, form_window);
}

// Shows an error box and runs the look at it from a message timer that the box's own message
// loop runs once the box is up, then closes the box with its OK button.
void While_The_Box_Is_Up(toolkit::Application& application, std::function<void(HWND)> look) {
    // A timer procedure takes no context: what it needs is kept here for it.
    static std::function<void(HWND)> pending;
    pending = std::move(look);
    SetTimer(nullptr, 0, 20, [](HWND, UINT, UINT_PTR id, DWORD) {
        HWND box = nullptr;
        EnumThreadWindows(
            GetCurrentThreadId(),
            [](HWND window, LPARAM found) -> BOOL {
                if (IsWindowVisible(window) && Class_Of(window) == L"#32770") {
                    *reinterpret_cast<HWND*>(found) = window;
                    return FALSE;
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&box));
        if (box == nullptr) {
            return;
        }
        KillTimer(nullptr, id);
        pending(box);
        PostMessageW(box, WM_COMMAND, IDOK, 0);
    });
    application.Show_Error("Cannot start program ..\\ovu\\ovu.exe");
}

// Minimised while its box is up, the application takes the box down with the form, and brings it
// back over the form and active: the form waits on the box, which has no taskbar button of its
// own to come back by.
TEST_F(Running_Application, ABoxOfTheFormGoesDownAndComesBackWithTheApplication) {
    bool hidden_while_minimised = false, shown_after_restore = false;
    bool active_after_restore = false;
    HWND owner = nullptr;
    const HWND form_window = shown.Window();
    Run_With([&] {
        While_The_Box_Is_Up(shown.application, [&](HWND box) {
            owner = GetWindow(box, GW_OWNER);
            shown.application.Minimise();
            hidden_while_minimised = !IsWindowVisible(box);
            SendMessageW(shown.Application_Window(), WM_SYSCOMMAND, SC_RESTORE, 0);
            shown_after_restore = IsWindowVisible(box) != FALSE;
            active_after_restore = GetActiveWindow() == box;
        });
    });
    ASSERT_EQ(owner, form_window);
    EXPECT_TRUE(hidden_while_minimised);
    EXPECT_TRUE(shown_after_restore);
    EXPECT_TRUE(active_after_restore);
}

// A box before the form is shown, as the show handler's, stands for the application on the
// taskbar: the application's window, which has the button, shows with it. Without it the box had
// no button at all, and once covered by another window nothing brought it back. The window goes
// with the box, to be shown afresh with the form.
TEST(Application_Window, ShowsForABoxBeforeTheForm) {
    Shown_Form shown;
    ShowWindow(shown.Window(), SW_HIDE);
    bool button_shown = false;
    HWND owner = nullptr;
    While_The_Box_Is_Up(shown.application, [&](HWND box) {
        owner = GetWindow(box, GW_OWNER);
        button_shown = IsWindowVisible(shown.Application_Window()) != FALSE;
    });
    EXPECT_EQ(owner, shown.Application_Window());
    EXPECT_TRUE(button_shown);
    EXPECT_FALSE(IsWindowVisible(shown.Application_Window()));
}

// The form is hidden while minimised, so the box is owned by the application window instead.
TEST_F(Running_Application, WhileMinimisedTheErrorBoxBelongsToTheApplicationWindow) {
    Error_Box_Watcher watcher;
    Run_With([&] {
        shown.application.Minimise();
        shown.application.Show_Error("Cannot start program ..\\ovu\\ovu.exe");
    });
    const Seen_Box& box = watcher.Box();
    ASSERT_TRUE(box.seen);
    EXPECT_EQ(box.owner, shown.Application_Window());
}

}  // namespace
}  // namespace win32_test
