// Win32 backend: the accessible object of a memo's edit control (win32_memo_accessibility.h).
#include "win32_memo_accessibility.h"

#include <oleacc.h>

#include <algorithm>
#include <string>

#include "memo.h"
#include "win32_accessible_object.h"
#include "win32_late_imports.h"

namespace toolkit::win32 {

// Every call but the value's goes to the system's object for the control. Its last Release deletes
// it as itself (win32_accessible_object.h): no destructor need be virtual.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
class Memo_Accessible final : public Accessible_Object<Memo_Accessible> {
public:
    // Takes over the caller's reference to the system's object without adding one; the destructor
    // gives that reference back, so the caller must not release it as well.
    Memo_Accessible(HWND edit, IAccessible* system) : edit_(edit), system_(system) {}
    ~Memo_Accessible() { system_->Release(); }

    // A reader may still hold references when the memo goes. Clearing the handle turns its later
    // requests for the control's own value into CO_E_OBJNOTCONNECTED, while the other calls still
    // reach the system's object, which lives as long as this one.
    void Detach() { edit_ = nullptr; }

    // The interfaces of the system's object beyond IAccessible are its own.
    HRESULT Other_Interface(REFIID id, void** object) {
        return system_->QueryInterface(id, object);
    }

    // IDispatch
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        return system_->GetTypeInfoCount(count);
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
        return system_->GetTypeInfo(index, locale, info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID id, LPOLESTR* names, UINT count, LCID locale,
                                            DISPID* ids) override {
        return system_->GetIDsOfNames(id, names, count, locale, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID id, LCID locale, WORD flags,
                                     DISPPARAMS* parameters, VARIANT* result, EXCEPINFO* exception,
                                     UINT* argument) override {
        return system_->Invoke(member, id, locale, flags, parameters, result, exception, argument);
    }

    // The first Longest_Accessible_Text characters of the text.
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        // Checked before the result is cleared. From there on every failing path leaves a null
        // string behind, so a caller never frees a stray pointer.
        if (value == nullptr) {
            return E_POINTER;
        }
        *value = nullptr;
        // Only a request for the control itself gets the shortened value; any other child id is
        // left to the system's object to answer or refuse.
        if (child.vt != VT_I4 || child.lVal != CHILDID_SELF) {
            return system_->get_accValue(child, value);
        }
        // The null test covers the time after Detach, IsWindow the time before it: the memo
        // destroys its control first, and its members, this object's holder among them, only
        // afterwards.
        if (edit_ == nullptr || !IsWindow(edit_)) {
            return CO_E_OBJNOTCONNECTED;
        }
        // Capping the length before the buffer is made keeps the cost of an answer bounded,
        // however long the text is.
        const auto length = std::min(static_cast<std::size_t>(GetWindowTextLengthW(edit_)),
                                     Memo::Longest_Accessible_Text);
        // The extra unit is for the terminating null, which GetWindowTextW counts in the size it
        // is given. With a length of 5 the buffer has 6 units, at most 5 of them text, and a
        // longer text is cut there.
        std::wstring text(length + 1, L'\0');
        // Shrinks to the count really copied, which drops the terminator and any units the control
        // did not fill.
        text.resize(static_cast<std::size_t>(
            GetWindowTextW(edit_, text.data(), static_cast<int>(text.size()))));
        *value = late::SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
        // A null string stands for an empty one in COM, so null is a failure only when there was
        // text to copy. The late import also gives null when its DLL or function cannot be loaded,
        // which is then reported as lack of memory. The caller owns the string.
        return *value != nullptr || text.empty() ? S_OK : E_OUTOFMEMORY;
    }

    // IAccessible, as the system answers for an edit control.
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        return system_->get_accParent(parent);
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
        return system_->get_accChildCount(count);
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
        return system_->get_accChild(child, object);
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        return system_->get_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
        return system_->get_accDescription(child, description);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        return system_->get_accRole(child, role);
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        return system_->get_accState(child, state);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
        return system_->get_accHelp(child, help);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override {
        return system_->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
        return system_->get_accKeyboardShortcut(child, shortcut);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override {
        return system_->get_accFocus(focus);
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
        return system_->get_accSelection(selection);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        return system_->get_accDefaultAction(child, action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override {
        return system_->accSelect(flags, child);
    }
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                          VARIANT child) override {
        return system_->accLocation(left, top, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
        return system_->accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* found) override {
        return system_->accHitTest(x, y, found);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        return system_->accDoDefaultAction(child);
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
        return system_->put_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
        return system_->put_accValue(child, value);
    }

private:
    // Not owned; null once detached.
    HWND edit_;
    // One owned reference, never null, because the object is made only after the system's has been
    // created.
    IAccessible* system_;
};
#pragma GCC diagnostic pop

// Detach must come before Release: this may be the last reference, and the object would then be
// deleted already. If a reader holds another, the object lives on without its window.
Memo_Accessibility::~Memo_Accessibility() {
    if (object_ != nullptr) {
        object_->Detach();
        object_->Release();
    }
}

// The object is made at the first request and kept for the later ones, so a memo that no reader
// asks about never loads the accessibility DLL through here.
LRESULT Memo_Accessibility::Get_Object(WPARAM wparam) {
    if (object_ == nullptr) {
        IAccessible* system = nullptr;
        // COM is made ready first, and the creation is not tried without it. A failure of either
        // answers 0, meaning no object, and leaves object_ null, so the next request tries again.
        if (!Com_Ready() ||
            FAILED(late::CreateStdAccessibleObject(edit_, OBJID_CLIENT, accessible_interface,
                                                   reinterpret_cast<void**>(&system)))) {
            return 0;
        }
        // The new object takes over the reference in system; its own first reference belongs to
        // this holder until the destructor releases it.
        object_ = new Memo_Accessible(edit_, system);
    }
    // The system takes what references it needs for the reader, so the holder's stays untouched. A
    // failure comes back as an error code in the result, E_FAIL when the function could not be
    // loaded.
    return late::LresultFromObject(accessible_interface, wparam, object_);
}

}  // namespace toolkit::win32
