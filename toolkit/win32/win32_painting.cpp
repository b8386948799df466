// Win32 backend: the form's WM_PAINT, double-buffered so that a growing window never flickers.
#include "win32_painting.h"

namespace toolkit::win32 {
namespace {

void Draw_Picture(HDC dc, const Rect& at, const Picture& picture) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = picture.Width();
    info.bmiHeader.biHeight = -picture.Height();  // top row first, as the pixels are
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;  // 0xFFRRGGBB words lie in memory as B, G, R, A
    info.bmiHeader.biCompression = BI_RGB;
    StretchDIBits(dc, at.left, at.top, picture.Width(), picture.Height(), 0, 0, picture.Width(),
                  picture.Height(), picture.Pixels(), &info, DIB_RGB_COLORS, SRCCOPY);
}

void Draw_Form(HDC dc, const RECT& area, const Form& form) {
    FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    for (const auto& image : form.Images()) {
        const Picture& picture = image->Current_Picture();
        if (!image->Visible() || picture.Empty()) {
            continue;
        }
        const Rect& at = image->Bounds();
        const RECT bounds{at.left, at.top, at.left + picture.Width(), at.top + picture.Height()};
        RECT overlap{};
        if (IntersectRect(&overlap, &bounds, &area)) {
            Draw_Picture(dc, at, picture);
        }
    }
}

}  // namespace

void Paint_Form(HWND window, const Form& form) {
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
        Draw_Form(buffer, area, form);
        BitBlt(screen, area.left, area.top, width, height, buffer, area.left, area.top, SRCCOPY);
        SelectObject(buffer, previous);
        DeleteObject(pixels);
    } else if (width > 0 && height > 0) {
        Draw_Form(screen, area, form);  // without memory for a buffer: flicker, but a picture
    }
    if (buffer != nullptr) {
        DeleteDC(buffer);
    }
    EndPaint(window, &paint);
}

}  // namespace toolkit::win32
