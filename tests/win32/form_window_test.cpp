// The form's native window: its frame, geometry, caption and icon, and its outer height, also
// while it is minimised.
#include <gtest/gtest.h>

#include "error.h"
#include "shown_form.h"
#include "win32_backend.h"

namespace win32_test {
namespace {

RECT Outer(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return r;
}

TEST(Form_Window, HasAFixedFrameWithCaptionMenuAndMinimiseBoxOnly) {
    Shown_Form shown;
    const auto style = static_cast<DWORD>(GetWindowLongW(shown.Window(), GWL_STYLE));
    EXPECT_TRUE(style & WS_CAPTION);
    EXPECT_TRUE(style & WS_SYSMENU);
    EXPECT_TRUE(style & WS_MINIMIZEBOX);
    EXPECT_FALSE(style & WS_MAXIMIZEBOX);
    EXPECT_FALSE(style & WS_THICKFRAME);
    EXPECT_TRUE(GetClassLongW(shown.Window(), GCL_STYLE) & CS_DBLCLKS);
}

TEST(Form_Window, TakesTheDesignedPositionClientSizeCaptionAndIcons) {
    Shown_Form shown;
    const RECT outer = Outer(shown.Window());
    EXPECT_EQ(outer.left, 92);
    EXPECT_EQ(outer.top, 0);
    RECT client{};
    GetClientRect(shown.Window(), &client);
    EXPECT_EQ(client.right, 300);
    EXPECT_EQ(client.bottom, 200);
    wchar_t text[64] = {};
    GetWindowTextW(shown.Window(), text, 64);
    EXPECT_EQ(std::wstring(text), L"Żółw — test");
    EXPECT_NE(SendMessageW(shown.Window(), WM_GETICON, ICON_BIG, 0), 0);
    EXPECT_NE(SendMessageW(shown.Window(), WM_GETICON, ICON_SMALL, 0), 0);
}

TEST(Form_Window, AMissingIconIsReportedByName) {
    int argc = 0;
    char* argv[1] = {nullptr};
    toolkit::Application application(argc, argv);
    const toolkit::Form_Description description{"x", {0, 0}, 10, 10, "NO_SUCH_ICON", {}};
    try {
        toolkit::Form form(application, description);
        FAIL() << "the form was made without its icon";
    } catch (const toolkit::Error& error) {
        EXPECT_STREQ(error.what(), "Resource NO_SUCH_ICON not found");
    }
}

// The menu's show handler gives the window its first height before the window is shown, and so
// before it is made.
TEST(Form_Window, AHeightGivenBeforeTheWindowIsMadeIsTheOneItIsMadeAt) {
    int argc = 0;
    char* argv[1] = {nullptr};
    toolkit::Application application(argc, argv);
    const toolkit::Form_Description description{"x", {40, 30}, 200, 300, "", {}};
    toolkit::Form form(application, description);
    form.Set_Outer_Height(120);
    EXPECT_EQ(form.Outer_Height(), 120);
    const RECT outer = Outer(toolkit::win32::Window_Of(form).Handle());
    EXPECT_EQ(outer.bottom - outer.top, 120);
    EXPECT_EQ(outer.left, 40);
    EXPECT_EQ(outer.top, 30);
}

// The menu animates by reading and setting the outer height; the frame is inside it.
TEST(Form_Window, OuterHeightIsTheWholeWindowFrameIncluded) {
    Shown_Form shown;
    const RECT before = Outer(shown.Window());
    shown.form.Set_Outer_Height(150);
    const RECT after = Outer(shown.Window());
    EXPECT_EQ(after.bottom - after.top, 150);
    EXPECT_EQ(shown.form.Outer_Height(), 150);
    EXPECT_EQ(after.right - after.left, before.right - before.left);
    EXPECT_EQ(after.top, before.top);
    RECT client{};
    GetClientRect(shown.Window(), &client);
    EXPECT_LT(client.bottom, 150);
}

// Minimised on its own, by whatever else minimises windows, in the middle of an animation, the
// window must come back at the height reached.
TEST(Form_Window, HeightChangesWhileMinimisedApplyToTheRestoredWindow) {
    Shown_Form shown;
    shown.form.Set_Outer_Height(300);
    ShowWindow(shown.Window(), SW_SHOWMINNOACTIVE);
    ASSERT_TRUE(shown.form.Minimised());
    EXPECT_EQ(shown.form.Outer_Height(), 300);
    shown.form.Set_Outer_Height(310);
    EXPECT_TRUE(shown.form.Minimised());
    EXPECT_EQ(shown.form.Outer_Height(), 310);
    ShowWindow(shown.Window(), SW_SHOWNOACTIVATE);
    ASSERT_FALSE(shown.form.Minimised());
    const RECT outer = Outer(shown.Window());
    EXPECT_EQ(outer.bottom - outer.top, 310);
}

}  // namespace
}  // namespace win32_test
