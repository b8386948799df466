// The Windows build's answer to the Linux memo_responsiveness, run under Wine: the real main window
// on a disk of its own, its Programs section open, and a program with a long description chosen
// from its own message loop. A 10 ms timer (the shortest the system keeps) beats meanwhile. From
// the press on it measures when the memo has painted its first screen, when the whole text is in,
// and the longest wait between two beats until then; a second round opens the History section
// right after the press and measures how far behind its schedule the latest of the menu's 75 ms
// ticks came meanwhile. Single lines longer than the memo takes are each reported when the window
// is first shown, and choosing their program shows an empty view.
//   memo_responsiveness_win32 <runs per text>
//   prints: <text> <first screen ms> <whole text ms> <longest beat wait ms> <latest 75 ms tick
//           behind its schedule, ms>
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "application.h"
#include "fill_timing.h"
#include "form_main.h"
#include "memo_texts.h"
#include "program_table.h"
#include "text_samples.h"
#include "win32/win32_backend.h"

namespace {

using bench::Clock;
using bench::Milliseconds;

constexpr UINT beat_ms = USER_TIMER_MINIMUM;
constexpr auto give_up = std::chrono::seconds(120);

void Write(std::string_view name, const std::string& bytes) {
    std::ofstream(std::string(name), std::ios::binary) << bytes;
}

// The text's length in the view, where every line ends in CR LF: the bench texts break their
// lines by CR LF alone.
std::size_t View_Length(const std::string& bytes) {
    const bool ends_in_break = bytes.size() >= 2 && bytes.compare(bytes.size() - 2, 2, "\r\n") == 0;
    return bytes.size() + (ends_in_break ? 0 : 2);
}

void Dispatch_Pending() {
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

void Finish_Animation(Tform_main& form) {
    for (int tick = 0; form.Timer.Enabled() && tick < 100; ++tick) {
        form.Deliver(form.Timer.On_Tick);
    }
}

struct Run {
    double first_screen_ms;
    double whole_ms;
    double longest_wait_ms;
    double latest_tick_ms;  // 0 without an animation
};

Run Measure(Tform_main& form, HWND edit, void (Tform_main::*press)(), std::size_t length,
            bool animate) {
    // Back to the Programs section, open, showing a short text.
    Finish_Animation(form);
    if (form.Controller().State().Mode != quorvane::Section::Programs) {
        form.Deliver([&form] { form.Img_ProgramyMouseDown(); });
        Finish_Animation(form);
    }
    form.Deliver([&form] { form.Img_KetrixMouseDown(); });
    Dispatch_Pending();

    std::vector<Clock::time_point> beats;
    std::vector<Clock::time_point> menu_ticks;
    const std::function<void()> tick = form.Timer.On_Tick;
    form.Timer.On_Tick = [&] {
        menu_ticks.push_back(Clock::now());
        tick();
    };
    const UINT_PTR beat = SetTimer(nullptr, 0, beat_ms, nullptr);

    const Clock::time_point pressed = Clock::now();
    form.Deliver([&form, press] { (form.*press)(); });
    Clock::time_point requested{};
    if (animate) {
        requested = Clock::now();
        form.Deliver([&form] { form.Img_HistoriaMouseDown(); });
    }
    Clock::time_point painted{};
    Clock::time_point whole{};
    MSG message{};
    // With an animation, the opened History section replaces the text at its end.
    const auto ended = [&] { return animate && !form.Timer.Enabled(); };
    while ((painted == Clock::time_point{} || (whole == Clock::time_point{} && !ended())) &&
           Clock::now() - pressed < give_up && GetMessageW(&message, nullptr, 0, 0) > 0) {
        const bool paint = message.message == WM_PAINT && message.hwnd == edit;
        if (message.message == WM_TIMER && message.hwnd == nullptr && message.wParam == beat) {
            beats.push_back(Clock::now());
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
        if (paint && painted == Clock::time_point{}) {
            painted = Clock::now();
        }
        if (whole == Clock::time_point{} &&
            static_cast<std::size_t>(GetWindowTextLengthW(edit)) == length) {
            whole = Clock::now();
        }
    }
    KillTimer(nullptr, beat);
    form.Timer.On_Tick = tick;
    if (whole == Clock::time_point{} && ended()) {
        whole = Clock::now();
    }
    if (painted == Clock::time_point{} || whole == Clock::time_point{}) {
        std::fprintf(stderr,
                     "memo_responsiveness_win32: the text never came in whole and painted\n");
        std::exit(1);
    }
    const Clock::time_point done = std::max(painted, whole);
    double longest = 0;
    Clock::time_point previous = pressed;
    for (const Clock::time_point at : beats) {
        longest = std::max(longest, Milliseconds(at - previous));
        previous = at;
    }
    longest = std::max(longest, Milliseconds(done - previous));
    const double latest_tick = bench::Latest_Tick_Lateness(menu_ticks, requested, done);
    return {Milliseconds(painted - pressed), Milliseconds(done - pressed), longest, latest_tick};
}

// A text the menu cannot show is reported when the window is first shown: the box is closed as
// soon as it is up, from a timer that the box's own message loop serves.
void Show_Closing_Boxes(Tform_main& form) {
    const UINT_PTR closer = SetTimer(nullptr, 0, beat_ms, [](HWND, UINT, UINT_PTR, DWORD) {
        EnumThreadWindows(
            GetCurrentThreadId(),
            [](HWND window, LPARAM) {
                wchar_t name[16] = {};
                GetClassNameW(window, name, 16);
                if (std::wstring_view(name) == L"#32770") {
                    PostMessageW(window, WM_COMMAND, IDOK, 0);
                }
                return TRUE;
            },
            0);
    });
    form.Deliver(form.On_Show);
    KillTimer(nullptr, closer);
}

struct Round {
    void (Tform_main::*press)();
    std::size_t length;  // of the text in the view; 0 for an empty view
    bool animate;
    std::string name;
};

// A fresh window on the disk as it is now, shown, with its Programs section open.
void Measure_Rounds(toolkit::Application& application, std::initializer_list<Round> rounds,
                    int runs) {
    Tform_main form(application);
    Show_Closing_Boxes(form);
    const HWND window = toolkit::win32::Window_Of(form).Handle();
    ShowWindow(window, SW_SHOWNOACTIVATE);
    UpdateWindow(window);
    form.Deliver([&form] { form.Img_ProgramyMouseDown(); });
    Finish_Animation(form);
    const HWND edit = FindWindowExW(window, nullptr, L"EDIT", nullptr);
    if (edit == nullptr) {
        std::fprintf(stderr, "memo_responsiveness_win32: the Programs section did not open\n");
        std::exit(1);
    }
    for (const Round& round : rounds) {
        for (int run = 0; run < runs; ++run) {
            const Run r = Measure(form, edit, round.press, round.length, round.animate);
            std::printf("%s %.3f %.3f %.3f %.3f\n", round.name.c_str(), r.first_screen_ms,
                        r.whole_ms, r.longest_wait_ms, r.latest_tick_ms);
            std::fflush(stdout);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::atoi(argv[1]) : 3;
    wchar_t temporary[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temporary);
    const std::wstring disk = std::wstring(temporary) + L"quorvane-memo-bench";
    CreateDirectoryW(disk.c_str(), nullptr);
    if (!SetCurrentDirectoryW(disk.c_str())) {
        std::fprintf(stderr, "memo_responsiveness_win32: cannot make a disk folder\n");
        return 1;
    }
    const std::string many_lines = bench::Description_Of_Lines(bench::Memo_Line_Count);
    const std::string longest_lines =
        bench::Description_Of_Lines(bench::Memo_Longest_Line_Count, toolkit::Memo::Longest_Line);
    for (const std::string_view file : quorvane::Description_Files) {
        Write(file, "Opis.\r\n");
    }
    const std::string_view ovu = quorvane::Catalogue_Row(2).description_file;
    const std::string_view tovel = quorvane::Catalogue_Row(3).description_file;
    Write(ovu, many_lines);
    Write(tovel, longest_lines);

    toolkit::Application application(argc, argv);
    application.Set_Title("Quorvane v. 3");
    Measure_Rounds(
        application,
        {{&Tform_main::Img_OvuMouseDown, View_Length(many_lines), false, "lines"},
         {&Tform_main::Img_OvuMouseDown, View_Length(many_lines), true, "lines_animating"},
         {&Tform_main::Img_TovelMouseDown, View_Length(longest_lines), false, "longest_lines"}},
        runs);
    // Each is reported as a file that cannot be opened, and its program shows an empty view.
    Write(ovu, "Opis.\r\n");
    for (const std::size_t mebibytes : bench::Memo_Single_Line_Mebibytes) {
        Write(tovel, bench::Single_Line_Of_Size(mebibytes * bench::Mebibyte));
        Measure_Rounds(application,
                       {{&Tform_main::Img_TovelMouseDown, 0, false,
                         "single_line_" + std::to_string(mebibytes)}},
                       runs);
    }
    return 0;
}
