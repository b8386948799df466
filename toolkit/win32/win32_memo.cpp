// Win32 backend: Create_Memo_Native (backend.h), a read-only multi-line EDIT control that never
// wraps, with the menu's serif font and an arrow pointer, placed and lettered at its form's DPI.
#include <functional>
#include <memory>
#include <new>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "backend.h"
#include "error.h"
#include "win32_backend.h"
#include "win32_memo_accessibility.h"

namespace toolkit {
namespace {

// An edit control holds 32 K characters unless told otherwise; descriptions may be longer.
constexpr WPARAM text_limit = 0x7FFFFFFE;

struct Font_Deleter {
    void operator()(HFONT font) const { DeleteObject(font); }
};

// The control, and the font it makes the system load, come only when the memo is first placed,
// shown or filled: the menu's first frame shows no text.
class Win32_Memo final : public Memo::Native {
public:
    Win32_Memo(Form& owner, Memo& memo, const Rect& bounds, bool visible)
        : owner_(owner),
          memo_(memo),
          form_window_(win32::Window_Of(owner)),
          bounds_(bounds),
          visible_(visible) {
        if (visible) {
            Edit();
        }
    }
    ~Win32_Memo() override {
        if (edit_ != nullptr) {
            DestroyWindow(edit_);
        }
    }
    Win32_Memo(const Win32_Memo&) = delete;
    Win32_Memo& operator=(const Win32_Memo&) = delete;

    void Place(const Rect& b) override {
        bounds_ = b;
        const RECT r = form_window_.Window_Dpi().To_Device(b);
        MoveWindow(Edit(), r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
    }

    Rect Bounds() const override {
        if (edit_ == nullptr) {
            return bounds_;
        }
        RECT r{};
        GetWindowRect(edit_, &r);
        MapWindowPoints(nullptr, GetParent(edit_), reinterpret_cast<POINT*>(&r), 2);
        const win32::Dpi dpi = form_window_.Window_Dpi();
        return {dpi.Length_To_Own(r.left), dpi.Length_To_Own(r.top),
                dpi.Length_To_Own(r.right - r.left), dpi.Length_To_Own(r.bottom - r.top)};
    }

    // The memo's own flag, whether or not its form is on screen yet.
    bool Visible() const override {
        return edit_ == nullptr ? visible_ : (GetWindowLongW(edit_, GWL_STYLE) & WS_VISIBLE) != 0;
    }
    void Set_Visible(bool visible) override {
        visible_ = visible;
        if (visible || edit_ != nullptr) {
            ShowWindow(Edit(), visible ? SW_SHOWNA : SW_HIDE);
        }
    }

    // Taking the keyboard would activate a form that is not the active window; the form hands it
    // on once it is activated.
    void Take_Focus(bool show_caret) override {
        hide_caret_ = !show_caret;
        const HWND edit = Edit();
        if (GetActiveWindow() == GetParent(edit) && GetFocus() != edit && IsWindowVisible(edit)) {
            SetFocus(edit);
        }
    }

    void Clear() override {
        if (edit_ != nullptr) {
            SetWindowTextW(edit_, L"");
            Announce_Text();
        }
    }

    // The control measures every line it takes in, some 60 microseconds each under Wine, and each
    // part costs it some milliseconds more for every 100 000 lines it holds: a part of some 230
    // lines stays within about 25 ms.
    std::size_t Part_Units() const override { return 16 * 1024; }

    void Append_Lines(std::span<const std::u16string> lines) override {
        std::wstring text;
        for (const std::u16string& line : lines) {
            text.append(line.begin(), line.end());
            text += L"\r\n";
        }
        const HWND edit = Edit();
        SendMessageW(edit, EM_SETLIMITTEXT, text_limit, 0);
        const auto before = static_cast<std::size_t>(GetWindowTextLengthW(edit));
        if (before == 0) {
            // Setting the text leaves the caret and the view at the top.
            SetWindowTextW(edit, text.c_str());
        } else {
            // Replacing the selection scrolls the caret into view; the caret and the view go back.
            const Kept_View kept(edit);
            const auto end = static_cast<WPARAM>(GetWindowTextLengthW(edit));
            SendMessageW(edit, EM_SETSEL, end, static_cast<LPARAM>(end));
            SendMessageW(edit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
            kept.Restore(edit);
        }
        // A control short of memory keeps its text as it was and tells only its parent.
        if (static_cast<std::size_t>(GetWindowTextLengthW(edit)) != before + text.size()) {
            throw std::bad_alloc();
        }
        // Readers read the value again at each announcement: a long text is announced when its
        // first part is in and when the whole is, not at every part.
        if (before == 0) {
            Announce_Text();
        }
    }

    // A keyboard user's Down, and a reader's next line, go on from the caret: it starts on the
    // first line in view, which the view shows from its top.
    void Place_Caret_After_Fill() override {
        const HWND edit = Edit();
        const LRESULT first_line = SendMessageW(edit, EM_GETFIRSTVISIBLELINE, 0, 0);
        const auto start = static_cast<WPARAM>(
            SendMessageW(edit, EM_LINEINDEX, static_cast<WPARAM>(first_line), 0));
        SendMessageW(edit, EM_SETSEL, start, static_cast<LPARAM>(start));
        Scroll_To(edit, first_line);
        Announce_Text();
    }

    // A timer rather than a posted message: posted messages come before paints and timers, so a
    // chain of them would hold both back. It keeps running through the call, so that the next
    // call, asked for by this one, waits for nothing but the events then due.
    void Call_Soon(std::function<void()> call) override {
        soon_ = std::move(call);
        SetTimer(Edit(), soon_timer, USER_TIMER_MINIMUM, nullptr);
    }

    std::vector<std::u16string> Lines() const override {
        if (edit_ == nullptr) {
            return {};
        }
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
    HWND Edit() {
        if (edit_ != nullptr) {
            return edit_;
        }
        // ES_AUTOHSCROLL without WS_HSCROLL: a multi-line edit without it wraps its lines.
        const DWORD style = WS_CHILD | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL |
                            ES_AUTOHSCROLL | (visible_ ? WS_VISIBLE : 0);
        const RECT r = form_window_.Window_Dpi().To_Device(bounds_);
        const HWND edit = CreateWindowExW(0, L"EDIT", L"", style, r.left, r.top, r.right - r.left,
                                          r.bottom - r.top, form_window_.Handle(), nullptr,
                                          GetModuleHandleW(nullptr), nullptr);
        if (edit == nullptr) {
            throw Error("Cannot create the text view of the window");
        }
        Set_Font(edit, FALSE);
        SendMessageW(edit, EM_SETLIMITTEXT, text_limit, 0);
        SetWindowLongPtrW(edit, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        edit_procedure_ = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
            edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Win32_Memo::Procedure)));
        accessibility_ = std::make_unique<win32::Memo_Accessibility>(edit);
        edit_ = edit;
        return edit_;
    }

    // Times New Roman of 13 pixels at 96 DPI, in proportion at the form's.
    void Set_Font(HWND edit, BOOL redraw) {
        const int height = form_window_.Window_Dpi().To_Device(13);
        std::unique_ptr<std::remove_pointer_t<HFONT>, Font_Deleter> font(
            CreateFontW(-height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, EASTEUROPE_CHARSET,
                        OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                        DEFAULT_PITCH | FF_ROMAN, L"Times New Roman"));
        SendMessageW(edit, WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), redraw);
        font_ = std::move(font);  // the old one only once the control has let go of it
    }

    static void Scroll_To(HWND edit, LRESULT first_line) {
        const LRESULT now = SendMessageW(edit, EM_GETFIRSTVISIBLELINE, 0, 0);
        SendMessageW(edit, EM_LINESCROLL, 0, first_line - now);
    }

    // The selection and the first line in view.
    class Kept_View {
    public:
        explicit Kept_View(HWND edit)
            : first_line_(SendMessageW(edit, EM_GETFIRSTVISIBLELINE, 0, 0)) {
            SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start_),
                         reinterpret_cast<LPARAM>(&end_));
        }
        void Restore(HWND edit) const {
            SendMessageW(edit, EM_SETSEL, start_, static_cast<LPARAM>(end_));
            Scroll_To(edit, first_line_);
        }

    private:
        LRESULT first_line_;
        DWORD start_ = 0;
        DWORD end_ = 0;
    };

    // Tab and Escape are the form's, and so is the focus; the caret shows once a key or a click
    // has reached the view. True when the message is taken here.
    bool Keyboard_Message(HWND edit, UINT message, WPARAM wparam, LPARAM lparam) {
        const bool form_key = wparam == VK_TAB || wparam == VK_ESCAPE;
        switch (message) {
            case WM_KEYDOWN:
            case WM_KEYUP:
                if (form_key) {
                    win32::Deliver_Key(owner_, message, lparam,
                                       wparam == VK_TAB ? Key::Tab : Key::Escape);
                    return true;
                }
                if (message == WM_KEYDOWN) {
                    owner_.Key_In_Memo();
                    Show_Caret(edit);
                }
                return false;
            case WM_CHAR:
                return wparam == L'\t' || wparam == 0x1B;  // no beep for the form's keys
            case WM_LBUTTONDOWN:
            case WM_RBUTTONDOWN:
            case WM_MBUTTONDOWN:
                hide_caret_ = false;
                Show_Caret(edit);
                return false;
            case WM_SETFOCUS:
                CallWindowProcW(edit_procedure_, edit, message, wparam, lparam);
                if (hide_caret_) {
                    HideCaret(edit);
                    caret_hidden_ = true;
                }
                owner_.Memo_Focused(memo_);
                return true;
            case WM_KILLFOCUS:
                caret_hidden_ = false;
                return false;
            default:
                return false;
        }
    }
    void Show_Caret(HWND edit) {
        hide_caret_ = false;
        if (caret_hidden_) {
            ShowCaret(edit);
            caret_hidden_ = false;
        }
    }

    // The view is for reading: it shows the arrow, not the text cursor.
    static LRESULT CALLBACK Procedure(HWND edit, UINT message, WPARAM wparam, LPARAM lparam) {
        auto* memo = reinterpret_cast<Win32_Memo*>(GetWindowLongPtrW(edit, GWLP_USERDATA));
        if (memo->Keyboard_Message(edit, message, wparam, lparam)) {
            return 0;
        }
        if (message == WM_SETCURSOR) {
            SetCursor(LoadCursorA(nullptr, IDC_ARROW));
            return TRUE;
        }
        if (message == WM_TIMER && wparam == soon_timer) {
            memo->Serve_Soon();
            return 0;
        }
        if (message == WM_GETOBJECT && static_cast<LONG>(lparam) == OBJID_CLIENT) {
            return memo->accessibility_->Get_Object(wparam);
        }
        if (message == win32::dpi_changed_message) {
            memo->Set_Font(edit, TRUE);
            memo->Place(memo->bounds_);
            return 0;
        }
        return CallWindowProcW(memo->edit_procedure_, edit, message, wparam, lparam);
    }

    void Serve_Soon() {
        std::function<void()> call = std::move(soon_);
        soon_ = nullptr;
        if (call) {
            call();
        }
        if (!soon_) {
            KillTimer(edit_, soon_timer);
        }
    }

    static constexpr UINT_PTR soon_timer = 1;

    Form& owner_;
    Memo& memo_;
    win32::Form_Window& form_window_;
    Rect bounds_;
    bool visible_;
    HWND edit_ = nullptr;
    // Whether the caret waits for a key or a click, and whether it is hidden now.
    bool hide_caret_ = false;
    bool caret_hidden_ = false;
    std::unique_ptr<std::remove_pointer_t<HFONT>, Font_Deleter> font_;
    WNDPROC edit_procedure_ = nullptr;
    std::unique_ptr<win32::Memo_Accessibility> accessibility_;
    std::function<void()> soon_;
};

}  // namespace

std::unique_ptr<Memo::Native> Create_Memo_Native(Form& owner, Memo& memo, const Rect& bounds,
                                                 bool visible) {
    return std::make_unique<Win32_Memo>(owner, memo, bounds, visible);
}

}  // namespace toolkit
