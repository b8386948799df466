// The form at a DPI other than 96: its own pixels mapped onto device pixels without gaps or
// overlaps, and a move to a screen of another DPI that keeps the height reached, the memo's place
// and the mouse's targets in the window's own pixels.
#include <gtest/gtest.h>

#include <string>

#include "memo.h"
#include "shown_form.h"
#include "win32_dpi.h"

namespace win32_test {
namespace {

TEST(Dpi, EveryDevicePixelBelongsToTheOwnPixelThatDrawsIt) {
    for (const UINT dots : {96u, 120u, 144u, 168u, 192u}) {
        const toolkit::win32::Dpi dpi(dots);
        SCOPED_TRACE(std::to_string(dots) + " DPI");
        for (int own = -40; own < 40; ++own) {
            EXPECT_EQ(dpi.Length_To_Own(dpi.To_Device(own)), own);
            for (int device = dpi.To_Device(own); device < dpi.To_Device(own + 1); ++device) {
                ASSERT_EQ(dpi.To_Own(device), own) << "device pixel " << device;
            }
        }
        EXPECT_EQ(dpi.To_Device(10) - dpi.To_Device(0), (10 * static_cast<int>(dots) + 48) / 96);
        const toolkit::Rect covered = dpi.Covering(
            RECT{dpi.To_Device(5), dpi.To_Device(7), dpi.To_Device(9) + 1, dpi.To_Device(12)});
        EXPECT_EQ(covered, (toolkit::Rect{5, 7, 5, 5}));
    }
}

class Form_Dpi : public ::testing::Test {
protected:
    static RECT Client(HWND window) {
        RECT client{};
        GetClientRect(window, &client);
        return client;
    }
    // Tells the window what the system tells it when it is dragged onto a screen of that DPI.
    void Move_To_Screen_Of(UINT dots, POINT corner) {
        RECT suggested{corner.x, corner.y, corner.x + 1000, corner.y + 1000};
        SendMessageW(shown.Window(), WM_DPICHANGED, MAKEWPARAM(dots, dots),
                     reinterpret_cast<LPARAM>(&suggested));
    }

    Shown_Form shown;
};

TEST_F(Form_Dpi, AMoveToAScreenOfTwiceTheDpiKeepsTheHeightReachedAndDoublesTheClientArea) {
    shown.form.Set_Outer_Height(150);  // where an animation might have got to
    const RECT before = Client(shown.Window());
    Move_To_Screen_Of(192, {200, 100});

    EXPECT_EQ(shown.form.Outer_Height(), 150);
    const RECT after = Client(shown.Window());
    EXPECT_EQ(after.right, 2 * before.right);
    EXPECT_EQ(after.bottom, 2 * before.bottom);
    RECT outer{};
    GetWindowRect(shown.Window(), &outer);
    EXPECT_EQ(outer.left, 200);
    EXPECT_EQ(outer.top, 100);

    // The animation's step of 10 of the window's pixels is 20 device pixels now.
    shown.form.Set_Outer_Height(160);
    EXPECT_EQ(shown.form.Outer_Height(), 160);
    EXPECT_EQ(Client(shown.Window()).bottom, after.bottom + 20);

    // Back on a screen of 96 DPI, the window is as it was.
    Move_To_Screen_Of(96, {200, 100});
    EXPECT_EQ(shown.form.Outer_Height(), 160);
    EXPECT_EQ(Client(shown.Window()).bottom, before.bottom + 10);
}

TEST_F(Form_Dpi, AMinimisedWindowComesBackLaidOutAtTheNewDpi) {
    shown.form.Set_Outer_Height(150);
    const RECT before = Client(shown.Window());
    ShowWindow(shown.Window(), SW_SHOWMINNOACTIVE);
    Move_To_Screen_Of(192, {0, 0});
    EXPECT_EQ(shown.form.Outer_Height(), 150);
    // Restored, it has the size of the new DPI; exactly so only where the system draws its frame
    // at that DPI too, which this test's screen, still of 96 DPI, does not.
    ShowWindow(shown.Window(), SW_SHOWNOACTIVATE);
    const RECT after = Client(shown.Window());
    EXPECT_GT(after.right, 2 * before.right - 40);
    EXPECT_GT(after.bottom, 2 * before.bottom - 40);
}

TEST_F(Form_Dpi, TheMemoFollowsWithItsPlaceAndLettersInProportion) {
    Move_To_Screen_Of(144, {0, 0});
    toolkit::Memo& memo = shown.form.Find_Memo("Memo");
    EXPECT_EQ(memo.Bounds(), memo_bounds) << "in the window's own pixels";
    const HWND edit = FindWindowExW(shown.Window(), nullptr, L"EDIT", nullptr);
    ASSERT_NE(edit, nullptr);
    RECT device{};
    GetWindowRect(edit, &device);
    MapWindowPoints(nullptr, shown.Window(), reinterpret_cast<POINT*>(&device), 2);
    EXPECT_EQ(device.left, 150);
    EXPECT_EQ(device.top, 120);
    EXPECT_EQ(device.right - device.left, 225);
    EXPECT_EQ(device.bottom - device.top, 90);
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(edit, WM_GETFONT, 0, 0)), sizeof font, &font);
    EXPECT_EQ(font.lfHeight, -20) << "13 pixels at 96 DPI";

    memo.Place({32, 192, 433, 17});
    EXPECT_EQ(memo.Bounds(), (toolkit::Rect{32, 192, 433, 17}));
}

TEST_F(Form_Dpi, ThePointerPressesTheControlAtItsPlaceOnTheScreen) {
    Move_To_Screen_Of(192, {0, 0});
    std::string events;
    shown.form.Find_Image("Front").On_Mouse_Down = [&] { events += "front "; };
    shown.form.Find_Image("Back").On_Mouse_Down = [&] { events += "back "; };
    // At 96 DPI this device point lies in neither image; at 192 it is (60, 50), in the front
    // one only. The one beside it at 192 is (34, 34), where the front one lies over the back.
    Send_Mouse(shown.Window(), WM_LBUTTONDOWN, 120, 100);
    Send_Mouse(shown.Window(), WM_LBUTTONUP, 120, 100);
    Send_Mouse(shown.Window(), WM_LBUTTONDOWN, 69, 69);
    Send_Mouse(shown.Window(), WM_LBUTTONUP, 69, 69);
    // Just left of the front image's device edge, 2 * 30: the back one's.
    Send_Mouse(shown.Window(), WM_LBUTTONDOWN, 59, 45);
    Send_Mouse(shown.Window(), WM_LBUTTONUP, 59, 45);
    EXPECT_EQ(events, "front front back ");
}

}  // namespace
}  // namespace win32_test
