// The Windows menu's real window under wine, driven by the mouse messages the system sends it:
// the sections the menu buttons ask for, the program each program button chooses, the History and
// About panes, the window itself, and the menu left behind by a launch.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "accessible_calls.h"
#include "cp1250.h"
#include "error_box_watcher.h"
#include "files.h"
#include "form_main.h"
#include "memo.h"
#include "program_table.h"
#include "shown_form.h"
#include "temporary_folder.h"
#include "win32_accessibility.h"
#include "win32_backend.h"

namespace win32_test {
namespace {

using quorvane::Section;

struct Mouse_Messages {
    const char* name;
    UINT down;
    UINT up;
};
constexpr Mouse_Messages left{"left", WM_LBUTTONDOWN, WM_LBUTTONUP};
constexpr Mouse_Messages right{"right", WM_RBUTTONDOWN, WM_RBUTTONUP};
constexpr Mouse_Messages middle{"middle", WM_MBUTTONDOWN, WM_MBUTTONUP};

bool Shows(const toolkit::Image& image, const std::string& resource) {
    const toolkit::Picture expected = toolkit::Picture::From_Resource(resource);
    const toolkit::Picture& shown = image.Current_Picture();
    const std::size_t count = static_cast<std::size_t>(shown.Width()) * shown.Height();
    return shown.Width() == expected.Width() && shown.Height() == expected.Height() &&
           std::equal(shown.Pixels(), shown.Pixels() + count, expected.Pixels());
}

std::string Normal_Picture_Of(const toolkit::Image& button) {
    std::string word = button.Name().substr(4);
    std::transform(word.begin(), word.end(), word.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return "BMP_" + word;
}

// A disk laid out as the menu expects it: its six texts (each naming its file) in the menu's
// folder, which is the current one, and the demo program as Ovu beside it.
class Menu_Window : public ::testing::Test {
protected:
    Menu_Window() {
        for (const std::string_view name : quorvane::Description_Files) {
            const std::string file(name);
            disk.Write_File("menu\\" + file, "Text of " + file + "\r\n");
        }
        CopyFileA(QUORVANE_DEMO_PROGRAM, (disk.Make_Folder("ovu") + "\\ovu.exe").c_str(), FALSE);
        SetEnvironmentVariableA("QUORVANE_DEMO_RECORD", record.c_str());
        SetEnvironmentVariableA("QUORVANE_DEMO_EXIT", "1");
        application.Set_Title("Quorvane v. 3");
        Remake();
    }
    ~Menu_Window() override {
        ReleaseCapture();
        SetEnvironmentVariableA("QUORVANE_DEMO_RECORD", nullptr);
        SetEnvironmentVariableA("QUORVANE_DEMO_EXIT", nullptr);
    }

    // A fresh window, as the application makes it; the last one goes first.
    void Remake() {
        form.reset();
        form = std::make_unique<Tform_main>(application);
    }

    // As the application shows it, but without entering its message loop.
    void Show() {
        form->Deliver(form->On_Show);
        ShowWindow(Window(), SW_SHOWNOACTIVATE);
        UpdateWindow(Window());
    }

    HWND Window() const { return toolkit::win32::Window_Of(*form).Handle(); }
    HWND Memo_Window() const { return FindWindowExW(Window(), nullptr, L"EDIT", nullptr); }

    static POINT Centre_Of(const toolkit::Image& image) {
        const toolkit::Rect& at = image.Bounds();
        return {at.left + at.width / 2, at.top + at.height / 2};
    }
    void Send(UINT message, const toolkit::Image& image) const {
        const POINT at = Centre_Of(image);
        Send_Mouse(Window(), message, at.x, at.y);
    }
    void Click(const toolkit::Image& image) const {
        Send(WM_LBUTTONDOWN, image);
        Send(WM_LBUTTONUP, image);
    }

    // Clicks the menu button and runs the animation's ticks at once instead of waiting.
    void Open_At_Once(const toolkit::Image& button) {
        Click(button);
        for (int tick = 0; form->Timer.Enabled() && tick < 100; ++tick) {
            form->Deliver(form->Timer.On_Tick);
        }
    }

    std::vector<std::string> Records() const {
        std::vector<std::string> lines;
        const std::string text = toolkit::Read_File(record).value_or("");
        for (std::size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos;
             at = end + 1) {
            lines.push_back(text.substr(at, end - at));
        }
        return lines;
    }

    Temporary_Folder disk;
    std::string menu_folder = disk.Make_Folder("menu");
    std::string record = disk.Path() + "\\record.txt";
    In_Folder inside{menu_folder};
    int argc = 0;
    char* argv[1] = {nullptr};
    toolkit::Application application{argc, argv};
    std::unique_ptr<Tform_main> form;
};

TEST_F(Menu_Window, MenuButtonsRequestTheirSectionWithAnyMouseButton) {
    const struct {
        const char* button;
        Section section;
    } menu[] = {
        {"Img_Programy", Section::Programs},
        {"Img_Historia", Section::History},
        {"Img_Oautorze", Section::About},
    };
    for (const auto& item : menu) {
        for (const Mouse_Messages& mouse : {left, right, middle}) {
            SCOPED_TRACE(std::string(item.button) + " " + mouse.name);
            Remake();
            Show();
            const toolkit::Image& button = form->Find_Image(item.button);
            Send(mouse.down, button);
            EXPECT_TRUE(Shows(button, Normal_Picture_Of(button) + "_WCISK"));
            EXPECT_EQ(form->Controller().State().Mode, item.section);
            EXPECT_TRUE(form->Timer.Enabled());
            Send(mouse.up, button);
            EXPECT_TRUE(Shows(button, Normal_Picture_Of(button)));
        }
    }
}

TEST_F(Menu_Window, ProgramButtonsChooseTheirProgram) {
    const struct {
        const char* button;
        Mouse_Messages mouse;
        int program;  // 0: none chosen
        const char* file;
    } cases[] = {
        {"Img_Lumbo", left, 1, "qvn5.dll"}, {"Img_Lumbo", right, 0, ""},
        {"Img_Lumbo", middle, 0, ""},       {"Img_Ketrix", left, 4, "qvn6.dll"},
        {"Img_Ovu", left, 2, "qvn3.dll"},   {"Img_Ovu", right, 2, "qvn3.dll"},
        {"Img_Tovel", left, 3, "qvn4.dll"}, {"Img_Brelo", middle, 5, "qvn2.dll"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " " + c.mouse.name);
        Remake();
        Show();
        Open_At_Once(form->Img_Programy);
        const toolkit::Image& button = form->Find_Image(c.button);
        Send(c.mouse.down, button);
        EXPECT_TRUE(Shows(button, Normal_Picture_Of(button) + "_WCISK"));
        Send(c.mouse.up, button);
        EXPECT_TRUE(Shows(button, Normal_Picture_Of(button)));
        EXPECT_EQ(form->Catalogue().Selected_Program(), c.program);
        EXPECT_EQ(form->Memo.Visible(), c.program != 0);
        EXPECT_EQ(form->Img_RunProgram.Visible(), c.program != 0);
        if (c.program != 0) {
            const std::string file = c.file;
            EXPECT_EQ(form->Memo.Lines(),
                      std::vector<std::u16string>{u"Text of " +
                                                  std::u16string(file.begin(), file.end())});
        }
    }
}

// Five of the six files cannot be read, in three ways: one box names them all, a line each in
// the order they are read, before the window shows, and the file that can be read is there.
TEST_F(Menu_Window, ADamagedDiskGivesOneErrorBox) {
    for (const char* missing : {"qvn1.dll", "qvn4.dll", "qvn6.dll"}) {
        DeleteFileA((menu_folder + "\\" + missing).c_str());
    }
    DeleteFileA((menu_folder + "\\qvn2.dll").c_str());
    CreateDirectoryA((menu_folder + "\\qvn2.dll").c_str(), nullptr);
    const HANDLE held = CreateFileA((menu_folder + "\\qvn3.dll").c_str(), GENERIC_READ, 0, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    Remake();
    {
        Error_Box_Watcher watcher;
        form->Deliver(form->On_Show);
        const Seen_Box& box = watcher.Box();
        ASSERT_TRUE(box.seen);
        EXPECT_EQ(box.text,
                  L"Cannot open file qvn1.dll.\nCannot open file qvn2.dll.\nCannot open file "
                  L"qvn3.dll.\nCannot open file qvn4.dll.\nCannot open file qvn6.dll.");
        EXPECT_EQ(box.caption, L"Quorvane v. 3");
        EXPECT_FALSE(IsWindowVisible(Window()));
    }
    CloseHandle(held);
    EXPECT_EQ(form->Catalogue().Program_Text(1), quorvane::Description_Text{"Text of qvn5.dll"});
    EXPECT_TRUE(form->Catalogue().Program_Text(2).empty());
}

TEST_F(Menu_Window, HistoryShowsItsTextAtItsPlaceOverTheArrowsEdge) {
    // Windows-1250 letters that Latin-1 has elsewhere or not at all.
    disk.Write_File("menu\\qvn1.dll",
                    "Historia \x96 \x8C\x9C\x8F\x9F \xA3\xB3\xAF\xBF\r\n\xE6\xEA");
    Remake();
    Show();
    Open_At_Once(form->Img_Historia);
    EXPECT_TRUE(form->Memo.Visible());
    EXPECT_EQ(form->Memo.Bounds(), (toolkit::Rect{32, 176, 609, 233}));
    EXPECT_EQ(form->Memo.Lines(), (std::vector<std::u16string>{u"Historia – ŚśŹź ŁłŻż", u"ćę"}));
    // The system gives a press where the text lies over the arrow to the text view.
    EXPECT_EQ(ChildWindowFromPointEx(Window(), {34, 220}, CWP_SKIPINVISIBLE), Memo_Window());
}

// The memo's longest line is shown whole and exactly; one character more makes the file one the
// menu cannot open, and its program then shows an empty view.
TEST_F(Menu_Window, LinesUpToTheLongestAreShownAndLongerOnesReported) {
    std::string longest;
    while (longest.size() < toolkit::Memo::Longest_Line) {
        longest += "Za\xBF\xF3\xB3\xE6 ";  // Polish letters in Windows-1250
    }
    longest.resize(toolkit::Memo::Longest_Line);
    disk.Write_File("menu\\qvn3.dll", "Before\r\n" + longest + "\r\nAfter\r\n");
    disk.Write_File("menu\\qvn4.dll", "Before\r\n" + longest + "x\r\nAfter\r\n");
    Remake();
    {
        Error_Box_Watcher watcher;
        Show();
        const Seen_Box& box = watcher.Box();
        ASSERT_TRUE(box.seen);
        EXPECT_EQ(box.text, L"Cannot open file qvn4.dll.");
    }
    Open_At_Once(form->Img_Programy);

    Click(form->Img_Ovu);
    const std::u16string shown = quorvane::Cp1250_To_Utf16(longest);
    const std::size_t length = 6 + 2 + shown.size() + 2 + 5 + 2;
    ASSERT_TRUE(Pump_Until(
        [&] { return static_cast<std::size_t>(GetWindowTextLengthW(Memo_Window())) == length; }));
    EXPECT_EQ(form->Memo.Lines(), (std::vector<std::u16string>{u"Before", shown, u"After"}));
    EXPECT_EQ(SendMessageW(Memo_Window(), EM_GETLINECOUNT, 0, 0), 4) << "the long line unwrapped";

    Click(form->Img_Tovel);
    EXPECT_EQ(GetWindowTextLengthW(Memo_Window()), 0);
    EXPECT_TRUE(form->Memo.Visible());
}

TEST_F(Menu_Window, AboutShowsItsPicture) {
    Show();
    Open_At_Once(form->Img_Oautorze);
    EXPECT_TRUE(form->Img_About.Visible());
    EXPECT_TRUE(Shows(form->Img_About, "ABOUT"));
    EXPECT_FALSE(form->Memo.Visible());
}

TEST_F(Menu_Window, HasItsCaptionPlaceAndFixedFrameAndTheApplicationsTaskbarButton) {
    Show();
    wchar_t caption[80] = {};
    GetWindowTextW(Window(), caption, 80);
    EXPECT_EQ(std::wstring(caption), std::wstring(51, L' ') + L"Quorvane vol. 3");
    RECT outer{};
    GetWindowRect(Window(), &outer);
    EXPECT_EQ(outer.left, 92);
    EXPECT_EQ(outer.top, 0);
    const auto style = static_cast<DWORD>(GetWindowLongW(Window(), GWL_STYLE));
    EXPECT_TRUE(style & WS_MINIMIZEBOX);
    EXPECT_FALSE(style & WS_MAXIMIZEBOX);
    EXPECT_FALSE(style & WS_THICKFRAME);
    // The button is the application's window's, which carries the title and owns the form.
    const HWND owner = GetWindow(Window(), GW_OWNER);
    ASSERT_EQ(owner, toolkit::win32::Application_Window(application));
    wchar_t title[32] = {};
    GetWindowTextW(owner, title, 32);
    EXPECT_EQ(std::wstring(title), L"Quorvane v. 3");
    EXPECT_FALSE(GetWindowLongW(Window(), GWL_EXSTYLE) & WS_EX_APPWINDOW);
}

// The run button's press hides the menu before any release can come. Run inside the
// application's own loop, since only a running application minimises.
TEST_F(Menu_Window, ALaunchLeavesNothingPressed) {
    for (const Mouse_Messages& mouse : {left, right}) {
        SCOPED_TRACE(mouse.name);
        Remake();
        const HWND application_window = toolkit::win32::Application_Window(application);
        static std::function<void()> script;
        script = [&] {
            Open_At_Once(form->Img_Programy);
            Click(form->Img_Ovu);
            Send(mouse.down, form->Img_RunProgram);
            EXPECT_TRUE(form->Minimised());
            EXPECT_FALSE(form->Holding());
            EXPECT_NE(GetCapture(), Window());
            EXPECT_TRUE(Shows(form->Img_RunProgram, "BMP_RUNPROGRAM"));

            // The release is lost with the window; it is restored later.
            SendMessageW(application_window, WM_SYSCOMMAND, SC_RESTORE, 0);
            EXPECT_TRUE(IsWindowVisible(Window()));
            EXPECT_TRUE(Shows(form->Img_RunProgram, "BMP_RUNPROGRAM"));
            Click(form->Img_StrzalkaUp);
            EXPECT_EQ(form->Controller().State().Mode, Section::Closing);
            EXPECT_FALSE(form->Minimised());
            EXPECT_TRUE(Pump_Until([&] { return !Records().empty(); }));
            PostMessageW(Window(), WM_CLOSE, 0, 0);
        };
        SetTimer(nullptr, 0, 10, [](HWND, UINT, UINT_PTR id, DWORD) {
            KillTimer(nullptr, id);
            script();
        });
        application.Run(*form);
        EXPECT_EQ(Records().size(), 1u);
        DeleteFileA(record.c_str());
    }
}

// The events of the kind a test hooks, as a screen reader's WinEvent hook receives them from this
// process: the window and the child, 0 for the window's own object.
std::vector<std::pair<HWND, LONG>>& Events_Heard() {
    static std::vector<std::pair<HWND, LONG>> events;
    return events;
}

void CALLBACK On_Event(HWINEVENTHOOK, DWORD, HWND window, LONG object_id, LONG child_id, DWORD,
                       DWORD) {
    if (object_id == OBJID_CLIENT) {
        Events_Heard().emplace_back(window, child_id);
    }
}

HWINEVENTHOOK Hook(DWORD event) {
    return SetWinEventHook(event, event, nullptr, &On_Event, GetCurrentProcessId(), 0,
                           WINEVENT_OUTOFCONTEXT);
}

// The key as the system sends it: a first press, or its release.
void Send_Key(HWND window, WPARAM key, bool down) {
    const LPARAM released = down ? 0 : static_cast<LPARAM>(0xC0000000u);
    SendMessageW(window, down ? WM_KEYDOWN : WM_KEYUP, key, 1 | released);
}

LONG Child_Id_Of(const toolkit::Form& form, const toolkit::Image& image) {
    const auto& images = form.Images();
    const auto found = std::find_if(images.begin(), images.end(),
                                    [&](const auto& each) { return each.get() == &image; });
    return static_cast<LONG>(found - images.begin()) + 1;
}

// The test programs of a run share one wine desktop, where another's window may take the
// activation, and with it the keyboard, at any time: what needs the keyboard is tried again with a
// fresh window when the menu lost the activation meanwhile.
TEST_F(Menu_Window, KeysPressAsClicksAndMoveTheFocusThatScreenReadersHear) {
    const HWINEVENTHOOK hook = Hook(EVENT_OBJECT_FOCUS);
    std::vector<std::string> problems;
    bool kept_activation = false;
    for (int attempt = 0; attempt < 3 && !kept_activation; ++attempt) {
        Remake();
        Show();
        SetForegroundWindow(Window());
        ASSERT_TRUE(Pump_Until([&] { return GetFocus() == Window(); }))
            << "waited for the menu to have the keyboard; the focus is on " << GetFocus();
        Events_Heard().clear();
        problems.clear();
        kept_activation = true;
        // What only the active window does: it takes the keyboard, and readers hear of it.
        const auto expect_focus = [&](HWND window, LONG child, const std::string& what) {
            const std::pair<HWND, LONG> expected{window, child};
            const bool heard = Pump_Until(
                [&] { return !Events_Heard().empty() && Events_Heard().back() == expected; });
            kept_activation = kept_activation && GetActiveWindow() == Window();
            if (GetFocus() != window) {
                problems.push_back(what + ": the keyboard is not where it should be");
            }
            if (!heard) {
                problems.push_back(what + ": no focus event came for child " +
                                   std::to_string(child) + " of its window; the last of " +
                                   std::to_string(Events_Heard().size()) + " was for child " +
                                   (Events_Heard().empty()
                                        ? std::string("none")
                                        : std::to_string(Events_Heard().back().second)));
            }
            Events_Heard().clear();
        };

        Send_Key(Window(), VK_TAB, true);
        Send_Key(Window(), VK_TAB, false);
        EXPECT_EQ(form->Focused_Image(), &form->Img_Historia);
        expect_focus(Window(), Child_Id_Of(*form, form->Img_Historia), "Tab");

        Send_Key(Window(), VK_SPACE, true);
        EXPECT_TRUE(Shows(form->Img_Historia, "BMP_HISTORIA_WCISK"));
        EXPECT_EQ(form->Controller().State().Mode, Section::History);
        Send_Key(Window(), VK_SPACE, false);
        EXPECT_TRUE(Shows(form->Img_Historia, "BMP_HISTORIA"));
        for (int tick = 0; form->Timer.Enabled() && tick < 100; ++tick) {
            form->Deliver(form->Timer.On_Tick);
        }
        expect_focus(Memo_Window(), CHILDID_SELF, "the opened section's text");

        // Escape reaches the form from the text too, and the focus comes back to the menu
        // button.
        Send_Key(Memo_Window(), VK_ESCAPE, true);
        EXPECT_TRUE(Shows(form->Img_StrzalkaUp, "BMP_STRZALKAUP_WCISK"));
        Send_Key(Memo_Window(), VK_ESCAPE, false);
        EXPECT_EQ(form->Controller().State().Mode, Section::Closing);
        for (int tick = 0; form->Timer.Enabled() && tick < 100; ++tick) {
            form->Deliver(form->Timer.On_Tick);
        }
        EXPECT_EQ(form->Focused_Image(), &form->Img_Historia);
        expect_focus(Window(), Child_Id_Of(*form, form->Img_Historia), "the closed section");

        Send_Key(Window(), VK_RETURN, true);
        Send_Key(Window(), VK_RETURN, false);
        EXPECT_EQ(form->Controller().State().Mode, Section::History) << "Enter presses it too";
        for (int tick = 0; form->Timer.Enabled() && tick < 100; ++tick) {
            form->Deliver(form->Timer.On_Tick);
        }
        expect_focus(Memo_Window(), CHILDID_SELF, "the section opened again");

        // A press takes the keyboard from the text, as a push button's does, and Tab goes on
        // from the pressed button; released off it, it closes nothing.
        Send(WM_LBUTTONDOWN, form->Img_StrzalkaUp);
        Send(WM_LBUTTONUP, form->Img_Historia);
        EXPECT_EQ(form->Controller().State().Mode, Section::History);
        EXPECT_EQ(form->Focused_Image(), &form->Img_StrzalkaUp);
        expect_focus(Window(), Child_Id_Of(*form, form->Img_StrzalkaUp), "the pressed up arrow");
        Send_Key(Window(), VK_TAB, true);
        Send_Key(Window(), VK_TAB, false);
        EXPECT_EQ(form->Focused_Image(), &form->Img_Programy);
        expect_focus(Window(), Child_Id_Of(*form, form->Img_Programy), "Tab after the press");
    }
    UnhookWinEvent(hook);
    EXPECT_TRUE(kept_activation) << "another window took the activation in each attempt";
    for (const std::string& problem : problems) {
        ADD_FAILURE() << problem;
    }
}

// A reader on a program's button hears what choosing it brought into the view: the button's
// description changes to the description's first line, and goes back to none when the section
// closes.
TEST_F(Menu_Window, ChoosingAProgramTellsReadersItsButtonsNewDescription) {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const HWINEVENTHOOK hook = Hook(EVENT_OBJECT_DESCRIPTIONCHANGE);
    Show();
    Open_At_Once(form->Img_Programy);
    IAccessible* object = nullptr;
    ASSERT_EQ(AccessibleObjectFromWindow(Window(), static_cast<DWORD>(OBJID_CLIENT),
                                         toolkit::win32::accessible_interface,
                                         reinterpret_cast<void**>(&object)),
              S_OK);
    const std::pair<HWND, LONG> ovu_changed{Window(), Child_Id_Of(*form, form->Img_Ovu)};
    const auto heard = [&] {
        return Pump_Until([&] {
            return std::find(Events_Heard().begin(), Events_Heard().end(), ovu_changed) !=
                   Events_Heard().end();
        });
    };
    Events_Heard().clear();
    Click(form->Img_Ovu);
    EXPECT_TRUE(heard()) << "no description change came for Ovu's button; " << Events_Heard().size()
                         << " came for other objects";
    EXPECT_EQ(accessible_calls::Text(*object, ovu_changed.second, &IAccessible::get_accDescription),
              L"Text of qvn3.dll");

    Events_Heard().clear();
    Click(form->Img_StrzalkaUp);
    for (int tick = 0; form->Timer.Enabled() && tick < 100; ++tick) {
        form->Deliver(form->Timer.On_Tick);
    }
    EXPECT_TRUE(heard()) << "no description change came for Ovu's button as Programs closed";
    EXPECT_EQ(accessible_calls::Text(*object, ovu_changed.second, &IAccessible::get_accDescription)
                  .value_or(L""),
              L"");
    object->Release();
    UnhookWinEvent(hook);
    CoUninitialize();
}

}  // namespace
}  // namespace win32_test
