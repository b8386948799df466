// Win32 backend: Create_Memo_Native (backend.h), a read-only multi-line EDIT control that never
// wraps, with the menu's serif font and an arrow pointer.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "backend.h"
#include "error.h"
#include "win32_backend.h"

namespace toolkit {
namespace {

// An edit control holds 32 K characters unless told otherwise; descriptions may be longer.
constexpr WPARAM text_limit = 0x7FFFFFFE;

struct Font_Deleter {
    void operator()(HFONT font) const { DeleteObject(font); }
};

class Win32_Memo final : public Memo::Native {
public:
    Win32_Memo(Form& owner, const Rect& bounds, bool visible) {
        // ES_AUTOHSCROLL without WS_HSCROLL: a multi-line edit without it wraps its lines.
        const DWORD style = WS_CHILD | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL |
                            ES_AUTOHSCROLL | (visible ? WS_VISIBLE : 0);
        edit_ = CreateWindowExW(0, L"EDIT", L"", style, bounds.left, bounds.top, bounds.width,
                                bounds.height, win32::Window_Of(owner).Handle(), nullptr,
                                GetModuleHandleW(nullptr), nullptr);
        if (edit_ == nullptr) {
            throw Error("Cannot create the text view of the window");
        }
        font_.reset(CreateFontW(-13, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, EASTEUROPE_CHARSET,
                                OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                DEFAULT_PITCH | FF_ROMAN, L"Times New Roman"));
        SendMessageW(edit_, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
        SendMessageW(edit_, EM_SETLIMITTEXT, text_limit, 0);
        SetWindowLongPtrW(edit_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        edit_procedure_ = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
            edit_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Win32_Memo::Procedure)));
    }
    ~Win32_Memo() override { DestroyWindow(edit_); }
    Win32_Memo(const Win32_Memo&) = delete;
    Win32_Memo& operator=(const Win32_Memo&) = delete;

    void Place(const Rect& b) override {
        MoveWindow(edit_, b.left, b.top, b.width, b.height, TRUE);
    }

    Rect Bounds() const override {
        RECT r{};
        GetWindowRect(edit_, &r);
        MapWindowPoints(nullptr, GetParent(edit_), reinterpret_cast<POINT*>(&r), 2);
        return {r.left, r.top, r.right - r.left, r.bottom - r.top};
    }

    // The memo's own flag, whether or not its form is on screen yet.
    bool Visible() const override { return (GetWindowLongW(edit_, GWL_STYLE) & WS_VISIBLE) != 0; }
    void Set_Visible(bool visible) override { ShowWindow(edit_, visible ? SW_SHOWNA : SW_HIDE); }

    void Clear() override {
        SetWindowTextW(edit_, L"");
        Announce_Text();
    }

    void Set_Lines(const std::vector<std::u16string>& lines) override {
        std::wstring text;
        for (const std::u16string& line : lines) {
            text.append(line.begin(), line.end());
            text += L"\r\n";
        }
        SendMessageW(edit_, EM_SETLIMITTEXT, text_limit, 0);
        SetWindowTextW(edit_, text.c_str());
        // The caret goes after the last line; the reader starts at the top.
        const auto end = static_cast<WPARAM>(text.size());
        SendMessageW(edit_, EM_SETSEL, end, static_cast<LPARAM>(end));
        SendMessageW(edit_, WM_VSCROLL, SB_TOP, 0);
        Announce_Text();
    }

    std::vector<std::u16string> Lines() const override {
        std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(edit_)) + 1, L'\0');
        text.resize(static_cast<std::size_t>(
            GetWindowTextW(edit_, text.data(), static_cast<int>(text.size()))));
        std::vector<std::u16string> lines;
        std::size_t start = 0;
        for (;;) {
            const std::size_t end = text.find(L"\r\n", start);
            const std::size_t stop = end == std::wstring::npos ? text.size() : end;
            lines.emplace_back(text.begin() + static_cast<std::ptrdiff_t>(start),
                               text.begin() + static_cast<std::ptrdiff_t>(stop));
            if (end == std::wstring::npos) {
                break;
            }
            start = end + 2;
        }
        if (lines.back().empty()) {
            lines.pop_back();  // after the last break, or the empty text
        }
        return lines;
    }

private:
    // Screen readers learn of the new text from this; not every system's edit control says so.
    void Announce_Text() const {
        NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, edit_, OBJID_CLIENT, CHILDID_SELF);
    }

    // The view is for reading: it shows the arrow, not the text cursor.
    static LRESULT CALLBACK Procedure(HWND edit, UINT message, WPARAM wparam, LPARAM lparam) {
        const auto* memo =
            reinterpret_cast<const Win32_Memo*>(GetWindowLongPtrW(edit, GWLP_USERDATA));
        if (message == WM_SETCURSOR) {
            SetCursor(LoadCursorA(nullptr, IDC_ARROW));
            return TRUE;
        }
        return CallWindowProcW(memo->edit_procedure_, edit, message, wparam, lparam);
    }

    HWND edit_ = nullptr;
    std::unique_ptr<std::remove_pointer_t<HFONT>, Font_Deleter> font_;
    WNDPROC edit_procedure_ = nullptr;
};

}  // namespace

std::unique_ptr<Memo::Native> Create_Memo_Native(Form& owner, const Rect& bounds, bool visible) {
    return std::make_unique<Win32_Memo>(owner, bounds, visible);
}

}  // namespace toolkit
