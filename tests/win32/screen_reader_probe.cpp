// A screen reader's view of a program's window (window_search.h), through Active Accessibility
// alone, for the end-to-end test:
//   tree                  prints the window's accessible object and each of its children
//   press NAME SECONDS    does the default action of the push button of that name, then prints
//                         the show, hide, focus and value events of the program for that many
//                         seconds, each numbered in the order it came
//   keys KEYS SECONDS     types the keys, as a person does, to the program's window that has the
//                         keyboard: tab, space, return or escape, separated by spaces; then
//                         prints the program's events, as press does
// Lines are tab-separated UTF-8; line breaks and tabs in texts are written as \r, \n and \t.
// Exits with 1 when there is no such window or object, 3 when a call fails.
#include <oleacc.h>
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "accessible_calls.h"
#include "window_search.h"

namespace {

using accessible_calls::Child;
using accessible_calls::Number;

// mingw-w64's import library hands IID_IAccessible over as data that links to the wrong bytes;
// the header's own constant for the interface is used instead.
const IID& accessible_interface = __uuidof(IAccessible);

void Print(const std::string& line) {
    const std::string out = line + "\n";
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), out.data(), static_cast<DWORD>(out.size()), &written,
              nullptr);
}

std::string Escaped(const std::wstring& text) {
    std::wstring escaped;
    for (const wchar_t c : text) {
        escaped += c == L'\r'   ? L"\\r"
                   : c == L'\n' ? L"\\n"
                   : c == L'\t' ? L"\\t"
                                : std::wstring(1, c);
    }
    return Utf8(escaped);
}

std::string Text(IAccessible& object, long id,
                 HRESULT (STDMETHODCALLTYPE IAccessible::*getter)(VARIANT, BSTR*)) {
    return Escaped(accessible_calls::Text(object, id, getter).value_or(L""));
}

// role, name, state, location, default action, description, value
std::string Facts(IAccessible& object, long id) {
    long left = 0, top = 0, width = 0, height = 0;
    object.accLocation(&left, &top, &width, &height, Child(id));
    char state[16];
    std::snprintf(state, sizeof state, "%#lx", Number(object, id, &IAccessible::get_accState));
    return std::to_string(Number(object, id, &IAccessible::get_accRole)) + "\t" +
           Text(object, id, &IAccessible::get_accName) + "\t" + state + "\t" +
           std::to_string(left) + " " + std::to_string(top) + " " + std::to_string(width) + " " +
           std::to_string(height) + "\t" + Text(object, id, &IAccessible::get_accDefaultAction) +
           "\t" + Text(object, id, &IAccessible::get_accDescription) + "\t" +
           Text(object, id, &IAccessible::get_accValue);
}

// The child's own object, when it is one rather than an element of its parent.
IAccessible* Object_Of(IAccessible& parent, long id) {
    IDispatch* dispatch = nullptr;
    if (parent.get_accChild(Child(id), &dispatch) != S_OK || dispatch == nullptr) {
        return nullptr;
    }
    IAccessible* object = nullptr;
    dispatch->QueryInterface(accessible_interface, reinterpret_cast<void**>(&object));
    dispatch->Release();
    return object;
}

int Print_Tree(IAccessible& window) {
    Print("window\t" + Facts(window, CHILDID_SELF));
    long count = 0;
    if (window.get_accChildCount(&count) != S_OK) {
        return 3;
    }
    for (long id = 1; id <= count; ++id) {
        if (IAccessible* object = Object_Of(window, id)) {
            Print("object\t" + std::to_string(id) + "\t" + Facts(*object, CHILDID_SELF));
            object->Release();
        } else {
            Print("child\t" + std::to_string(id) + "\t" + Facts(window, id));
        }
    }
    return 0;
}

void CALLBACK On_Event(HWINEVENTHOOK, DWORD event, HWND window, LONG object_id, LONG child_id,
                       DWORD, DWORD) {
    const char* kind = event == EVENT_OBJECT_SHOW          ? "show"
                       : event == EVENT_OBJECT_HIDE        ? "hide"
                       : event == EVENT_OBJECT_FOCUS       ? "focus"
                       : event == EVENT_OBJECT_VALUECHANGE ? "value"
                                                           : nullptr;
    if (kind == nullptr || (object_id != OBJID_CLIENT && object_id != OBJID_WINDOW)) {
        return;
    }
    // The object's questions go to the program, and events that come meanwhile are served inside
    // them: each is numbered as it comes.
    static int count = 0;
    const int order = ++count;
    IAccessible* object = nullptr;
    VARIANT child;
    VariantInit(&child);
    if (AccessibleObjectFromEvent(window, static_cast<DWORD>(object_id),
                                  static_cast<DWORD>(child_id), &object, &child) != S_OK) {
        return;
    }
    const long id = child.vt == VT_I4 ? child.lVal : CHILDID_SELF;
    Print(std::string("event\t") + std::to_string(order) + "\t" + kind + "\t" + Facts(*object, id));
    object->Release();
}

// Serves this thread's messages for that long, which hands the hook its events.
void Listen(double seconds) {
    const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(seconds * 1000);
    while (GetTickCount64() < end) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessageW(&message);
        }
    }
}

HWINEVENTHOOK Hook_Events_Of(HWND window) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    return SetWinEventHook(EVENT_OBJECT_SHOW, EVENT_OBJECT_VALUECHANGE, nullptr, &On_Event, process,
                           0, WINEVENT_OUTOFCONTEXT);
}

int Press(HWND window, IAccessible& object, const std::string& name, double seconds) {
    long count = 0;
    object.get_accChildCount(&count);
    long found = 0;
    for (long id = 1; id <= count && found == 0; ++id) {
        if (Number(object, id, &IAccessible::get_accRole) == ROLE_SYSTEM_PUSHBUTTON &&
            Text(object, id, &IAccessible::get_accName) == name) {
            found = id;
        }
    }
    if (found == 0) {
        return 1;
    }
    const HWINEVENTHOOK hook = Hook_Events_Of(window);
    char result[32];
    std::snprintf(result, sizeof result, "pressed\t%#lx",
                  static_cast<unsigned long>(object.accDoDefaultAction(Child(found))));
    Print(result);
    Listen(seconds);
    UnhookWinEvent(hook);
    return 0;
}

// To the window that has the keyboard in the program's thread, as the system sends a key: other
// programs of the wine desktop, tests run side by side, may be in the foreground meanwhile.
void Send_Key(HWND window, WORD key, bool up) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info);
    const HWND focused = info.hwndFocus != nullptr ? info.hwndFocus : window;
    const LPARAM released = up ? static_cast<LPARAM>(0xC0000000u) : 0;
    PostMessageW(focused, up ? WM_KEYUP : WM_KEYDOWN, key, 1 | released);
}

int Type(HWND window, const std::wstring& keys, double seconds) {
    const HWINEVENTHOOK hook = Hook_Events_Of(window);
    std::size_t start = 0;
    while (start < keys.size()) {
        std::size_t end = keys.find(L' ', start);
        end = end == std::wstring::npos ? keys.size() : end;
        const std::wstring name = keys.substr(start, end - start);
        start = end + 1;
        const WORD key = name == L"tab"      ? VK_TAB
                         : name == L"space"  ? VK_SPACE
                         : name == L"return" ? VK_RETURN
                         : name == L"escape" ? VK_ESCAPE
                                             : 0;
        if (key == 0) {
            return 2;
        }
        Send_Key(window, key, false);
        Listen(0.1);
        Send_Key(window, key, true);
        Listen(0.3);
    }
    Print("typed");
    Listen(seconds);
    UnhookWinEvent(hook);
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 5) {
        return 2;
    }
    const HWND window = Find_Window(argv[1], argv[2], argv[3]);
    if (window == nullptr) {
        return 1;
    }
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    IAccessible* object = nullptr;
    if (AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), accessible_interface,
                                   reinterpret_cast<void**>(&object)) != S_OK ||
        object == nullptr) {
        return 1;
    }
    const std::wstring command = argv[4];
    int result = 2;
    if (command == L"tree") {
        result = Print_Tree(*object);
    } else if (command == L"press" && argc == 7) {
        result = Press(window, *object, Utf8(argv[5]), _wtof(argv[6]));
    } else if (command == L"keys" && argc == 7) {
        result = Type(window, argv[5], _wtof(argv[6]));
    }
    object->Release();
    return result;
}
