// The shown form of the Win32 backend tests and the ways they drive it.
#include "shown_form.h"

#include <chrono>
#include <cstdint>
#include <vector>

#include "win32_backend.h"

namespace win32_test {

Shown_Form::Shown_Form() : Form_Holder({caption, {92, 0}, 300, 200, "WINDOWICON", components}) {
    application.Set_Title(title);
    // Shown without activation, so a test never takes the focus from the one beside it.
    ShowWindow(Window(), SW_SHOWNOACTIVATE);
    UpdateWindow(Window());
    // As the message loop would, before a test looks: the icons are set from it.
    Dispatch_Pending();
}

Shown_Form::~Shown_Form() { ReleaseCapture(); }

HWND Shown_Form::Window() const { return toolkit::win32::Window_Of(form).Handle(); }

HWND Shown_Form::Application_Window() const {
    return toolkit::win32::Application_Window(application);
}

void Dispatch_Pending() {
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

bool Pump_Until(const std::function<bool()>& done) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done() && std::chrono::steady_clock::now() < limit) {
        Dispatch_Pending();
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    return done();
}

void Send_Mouse(HWND window, UINT message, int x, int y) {
    const auto bits = static_cast<std::uint32_t>(static_cast<std::uint16_t>(y)) << 16 |
                      static_cast<std::uint16_t>(x);
    SendMessageW(window, message, 0, static_cast<LPARAM>(bits));
}

toolkit::Picture Two_Colour_Picture(int width, int height, COLORREF top_row, COLORREF rest) {
    // A bottom-up 24-bit DIB: the last row in the file is the top one on screen.
    const int stride = (width * 3 + 3) / 4 * 4;
    std::vector<std::uint8_t> dib(40 + static_cast<std::size_t>(stride * height), 0);
    const auto put32 = [&dib](std::size_t at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i) {
            dib[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
        }
    };
    put32(0, 40);
    put32(4, static_cast<std::uint32_t>(width));
    put32(8, static_cast<std::uint32_t>(height));
    dib[12] = 1;
    dib[14] = 24;
    for (int row = 0; row < height; ++row) {
        const COLORREF colour = row == height - 1 ? top_row : rest;
        for (int x = 0; x < width; ++x) {
            const std::size_t at = 40 + static_cast<std::size_t>(row * stride + x * 3);
            dib[at] = GetBValue(colour);
            dib[at + 1] = GetGValue(colour);
            dib[at + 2] = GetRValue(colour);
        }
    }
    return toolkit::Picture::From_Dib(dib);
}

}  // namespace win32_test
