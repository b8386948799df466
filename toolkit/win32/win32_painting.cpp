// Win32 backend: Paint_Window (win32_painting.h), the form's WM_PAINT by the toolkit's paint rule,
// double-buffered so that a growing window never flickers, in device pixels at the window's DPI:
// each picture with the pixels of that scale, one to each device pixel.
#include "win32_painting.h"

#include "form_painting.h"

namespace toolkit::win32 {
namespace {

class Dc_Canvas final : public Canvas {
public:
    Dc_Canvas(HDC dc, Dpi dpi) : dc_(dc), dpi_(dpi) {}

    void Fill_White(const Rect& area) override {
        const RECT rect = dpi_.To_Device(area);
        FillRect(dc_, &rect, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }
    void Draw(Point at, const Picture& picture) override;
    void Draw_Focus_Mark(const Rect& around) override {
        RECT rect = dpi_.To_Device(around);
        InflateRect(&rect, -1, -1);
        DrawFocusRect(dc_, &rect);
    }

private:
    HDC dc_;
    Dpi dpi_;
};

void Dc_Canvas::Draw(Point own_at, const Picture& own_picture) {
    const Picture& picture = own_picture.For_Scale(dpi_.Scale());
    const Point at{dpi_.To_Device(own_at.x), dpi_.To_Device(own_at.y)};
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = picture.Width();
    info.bmiHeader.biHeight = -picture.Height();  // top row first, as the pixels are
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;  // 0xFFRRGGBB words lie in memory as B, G, R, A
    info.bmiHeader.biCompression = BI_RGB;
    StretchDIBits(dc_, at.x, at.y, picture.Width(), picture.Height(), 0, 0, picture.Width(),
                  picture.Height(), picture.Pixels(), &info, DIB_RGB_COLORS, SRCCOPY);
}

void Draw_Form(HDC dc, const RECT& area, const Form& form, Dpi dpi) {
    Dc_Canvas canvas(dc, dpi);
    toolkit::Paint_Form(form, dpi.Covering(area), canvas);
}

}  // namespace

void Paint_Window(HWND window, const Form& form, Dpi dpi) {
    PAINTSTRUCT paint{};
    const HDC screen = BeginPaint(window, &paint);
    const RECT& area = paint.rcPaint;
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    const HDC buffer = width > 0 && height > 0 ? CreateCompatibleDC(screen) : nullptr;
    const HBITMAP pixels = buffer ? CreateCompatibleBitmap(screen, width, height) : nullptr;
    if (pixels != nullptr) {
        const HGDIOBJ previous = SelectObject(buffer, pixels);
        // The buffer covers the damaged area only; it is drawn in the window's coordinates.
        SetViewportOrgEx(buffer, -area.left, -area.top, nullptr);
        Draw_Form(buffer, area, form, dpi);
        BitBlt(screen, area.left, area.top, width, height, buffer, area.left, area.top, SRCCOPY);
        SelectObject(buffer, previous);
        DeleteObject(pixels);
    } else if (width > 0 && height > 0) {
        Draw_Form(screen, area, form, dpi);  // without memory for a buffer: flicker, but a picture
    }
    if (buffer != nullptr) {
        DeleteDC(buffer);
    }
    EndPaint(window, &paint);
}

}  // namespace toolkit::win32
