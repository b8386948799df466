// Win32 backend: the Active Accessibility object of a form's client area (win32_accessibility.h).
#include "win32_accessibility.h"

#include <oleacc.h>

#include <string>
#include <vector>

#include "win32_accessible_object.h"
#include "win32_backend.h"
#include "win32_late_imports.h"

namespace toolkit::win32 {
namespace {

// The caller owns the returned string, as COM has it for out parameters. An empty text gives a
// null BSTR, which Element_Text reports as S_FALSE: the element has no such text.
BSTR Bstr(const std::string& utf8) {
    if (utf8.empty()) {
        return nullptr;
    }
    const std::wstring wide = Widen(utf8);
    // The length is counted in UTF-16 units, as a wstring counts them, not in bytes of the UTF-8
    // source.
    return late::SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
}

// Images are the children 1 to n, in creation order.
long Child_Id(const Form& form, const Image& image) {
    // The inverse of the image branch in Target_Of, and the two must number alike: the image at
    // index 2 has id 3 here, and id 3 leads back to index 2 there.
    const auto& images = form.Images();
    for (std::size_t i = 0; i < images.size(); ++i) {
        if (images[i].get() == &image) {
            return static_cast<long>(i) + 1;
        }
    }
    // An image that is not among the form's own falls back to the form itself, id 0. Code that
    // takes 1 off the id to get an index therefore needs an image it got from this form.
    return CHILDID_SELF;
}

// Direct children only, from the top of the z-order down, hidden ones included. Their ids follow
// this order, after those of the images, and the list is read afresh for each request.
std::vector<HWND> Child_Windows(HWND window) {
    std::vector<HWND> children;
    for (HWND child = GetWindow(window, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        children.push_back(child);
    }
    return children;
}

}  // namespace

// Its last Release deletes it as itself (win32_accessible_object.h): no destructor need be virtual.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
class Form_Accessible final : public Accessible_Object<Form_Accessible> {
public:
    Form_Accessible(HWND window, Form& form) : window_(window), form_(&form) {}

    // Readers may hold references for longer than the form lives. The object stays valid for them,
    // but with no form it answers CO_E_OBJNOTCONNECTED wherever it would need one.
    void Detach() { form_ = nullptr; }

    // Nothing but IAccessible and its bases.
    HRESULT Other_Interface(REFIID, void** object) {
        *object = nullptr;
        // COM wants the out pointer null whenever an interface is refused, so it is cleared before
        // this returns.
        return E_NOINTERFACE;
    }

    // IDispatch: readers call the interface itself; there is no type library to offer.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        if (count == nullptr) {
            return E_POINTER;
        }
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                     UINT*) override {
        return E_NOTIMPL;
    }

    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        if (parent == nullptr) {
            return E_POINTER;
        }
        *parent = nullptr;
        if (form_ == nullptr) {
            return CO_E_OBJNOTCONNECTED;
        }
        // The parent is the system's object for the whole window, frame included. The request for
        // it reaches Get_Object as OBJID_WINDOW, which goes to DefWindowProcW, so it does not come
        // back to this object.
        return late::AccessibleObjectFromWindow(window_, static_cast<DWORD>(OBJID_WINDOW),
                                                IID_IDispatch, reinterpret_cast<void**>(parent));
    }

    // Ids run without a gap from 1 to this count: with five images and one memo the count is 6,
    // and id 6 is the memo.
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
        if (count == nullptr) {
            return E_POINTER;
        }
        if (form_ == nullptr) {
            return CO_E_OBJNOTCONNECTED;
        }
        *count = Image_Count() + static_cast<long>(Child_Windows(window_).size());
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
        if (object == nullptr) {
            return E_POINTER;
        }
        *object = nullptr;
        // Target_Of also finds out whether the form is gone, so no test of form_ is needed here.
        const Target target = Target_Of(child);
        if (target.error != S_OK) {
            return target.error;
        }
        if (target.window == nullptr) {
            return S_FALSE;  // the form itself, or an image: elements of this object
        }
        return late::AccessibleObjectFromWindow(target.window, static_cast<DWORD>(OBJID_CLIENT),
                                                IID_IDispatch, reinterpret_cast<void**>(object));
    }

    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        // The lambda may use form_ unchecked: Element_Text calls it only after Target_Of has found
        // the form present.
        return Element_Text(child, name, [this](const Image* image) {
            return image != nullptr ? image->Accessible_Name() : form_->Accessible_Name();
        });
    }

    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
        return Element_Text(child, description, [](const Image* image) {
            return image != nullptr ? image->Accessible_Description() : std::string();
        });
    }

    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        // Pressable decides here, in get_accRole and in accDoDefaultAction alike, so that an
        // element announced as a push button is also one that names an action and accepts it.
        return Element_Text(child, action, [](const Image* image) {
            return image != nullptr && image->Pressable() ? std::string("Press") : std::string();
        });
    }

    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        // The empty text ends as S_FALSE, yet a bad id or a form that is gone is still reported as
        // an error.
        return Element_Text(child, value, [](const Image*) { return std::string(); });
    }

    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        return Element_Number(child, role, [](const Image* image) {
            return image == nullptr     ? ROLE_SYSTEM_CLIENT
                   : image->Pressable() ? ROLE_SYSTEM_PUSHBUTTON
                                        : ROLE_SYSTEM_GRAPHIC;
        });
    }

    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        return Element_Number(child, state, [this](const Image* image) -> long {
            // A minimised window still counts as visible to IsWindowVisible, so IsIconic has to be
            // asked as well.
            const bool form_shown = IsWindowVisible(window_) && !IsIconic(window_);
            const bool shown = form_shown && (image == nullptr || image->Visible());
            if (!shown) {
                return STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_OFFSCREEN;
            }
            // Zero means plainly visible with nothing more to tell: the form itself, or an image
            // that does not take the focus.
            if (image == nullptr || !form_->Takes_Focus(*image)) {
                return 0;
            }
            // Both conditions are needed: the form has a focused image of its own, which counts
            // only while the keyboard is with this window and not with a memo. get_accFocus draws
            // the same line.
            const bool focused = GetFocus() == window_ && form_->Focused_Image() == image;
            return STATE_SYSTEM_FOCUSABLE | (focused ? STATE_SYSTEM_FOCUSED : 0);
        });
    }

    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
        return Element_Text(child, help, [](const Image*) { return std::string(); });
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT, long* topic) override {
        if (file != nullptr) {
            *file = nullptr;
        }
        if (topic != nullptr) {
            *topic = 0;
        }
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
        // No key is bound to any control.
        return Element_Text(child, shortcut, [](const Image*) { return std::string(); });
    }

    // While the window has the keyboard, the focused image; else the memo's or elsewhere.
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override {
        // Nothing checks the pointer, empties the result and tests the form. S_FALSE is its good
        // outcome here; anything else is an error to pass on. Past the next test, form_ is known
        // to be present.
        const HRESULT none = Nothing(focus);
        const HWND focused = GetFocus();
        if (none != S_FALSE || focused == nullptr) {
            return none;
        }
        if (focused == window_) {
            const Image* image = form_->Focused_Image();
            focus->vt = VT_I4;
            focus->lVal = image != nullptr ? Child_Id(*form_, *image) : CHILDID_SELF;
            return S_OK;
        }
        // Only a direct child window belongs to this object. For focus anywhere else the result
        // stays empty.
        if (GetParent(focused) != window_) {
            return S_FALSE;
        }
        focus->vt = VT_DISPATCH;
        return late::AccessibleObjectFromWindow(focused, static_cast<DWORD>(OBJID_CLIENT),
                                                IID_IDispatch,
                                                reinterpret_cast<void**>(&focus->pdispVal));
    }
    // Nothing is selectable.
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
        return Nothing(selection);
    }
    HRESULT STDMETHODCALLTYPE accSelect(long, VARIANT) override { return DISP_E_MEMBERNOTFOUND; }

    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                          VARIANT child) override {
        if (left == nullptr || top == nullptr || width == nullptr || height == nullptr) {
            return E_POINTER;
        }
        *left = *top = *width = *height = 0;
        const Image* image = nullptr;
        // The four results are already zero at this point, so a refused child leaves no stray
        // numbers with the caller.
        if (const HRESULT error = Element_Of(child, image); error != S_OK) {
            return error;
        }
        // On the screen, in device pixels: the control where the window's DPI draws it.
        RECT bounds{};
        // The client rectangle comes in device pixels already; only an image's bounds, kept in the
        // form's own units, go through To_Device.
        GetClientRect(window_, &bounds);
        if (image != nullptr) {
            bounds = Window_Dpi().To_Device(image->Bounds());
        }
        // Only the corner is moved to the screen, since the size does not change with it. Bounds
        // from 30 to 130 across, in a client area that starts at screen x 200, give left 230 and
        // width 100.
        POINT corner{bounds.left, bounds.top};
        ClientToScreen(window_, &corner);
        *left = corner.x;
        *top = corner.y;
        *width = bounds.right - bounds.left;
        *height = bounds.bottom - bounds.top;
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE accNavigate(long, VARIANT, VARIANT* end) override {
        // The result is emptied even though navigation is refused, so that a caller who clears it
        // afterwards does not work on garbage.
        if (end != nullptr) {
            late::VariantInit(end);
        }
        return DISP_E_MEMBERNOTFOUND;
    }

    // The child window, else the topmost visible image, under a point of the screen.
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* found) override {
        if (found == nullptr) {
            return E_POINTER;
        }
        late::VariantInit(found);
        if (form_ == nullptr) {
            return CO_E_OBJNOTCONNECTED;
        }
        POINT at{x, y};
        // The point goes the opposite way to accLocation: from the screen to the client area, and
        // for the images on to the form's own units.
        ScreenToClient(window_, &at);
        RECT client{};
        GetClientRect(window_, &client);
        if (!PtInRect(&client, at)) {
            return S_FALSE;
        }
        // Where no child window lies under the point, this returns the parent itself, hence the
        // comparison with window_. Hidden children are skipped, so that they do not cover an image
        // beneath them.
        const HWND child = ChildWindowFromPointEx(window_, at, CWP_SKIPINVISIBLE);
        if (child != nullptr && child != window_) {
            found->vt = VT_DISPATCH;
            return late::AccessibleObjectFromWindow(child, static_cast<DWORD>(OBJID_CLIENT),
                                                    IID_IDispatch,
                                                    reinterpret_cast<void**>(&found->pdispVal));
        }
        found->vt = VT_I4;
        // The form is the answer unless an image is found at the point.
        found->lVal = CHILDID_SELF;
        if (const Image* image = form_->Control_At(Window_Dpi().To_Own(at))) {
            found->lVal = Child_Id(*form_, *image);
        }
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        const Target target = Target_Of(child);
        if (target.error != S_OK) {
            return target.error;
        }
        // A child window has no image in its target, so it is refused here too; its own object
        // answers for its actions.
        if (target.image == nullptr || !target.image->Pressable()) {
            return DISP_E_MEMBERNOTFOUND;
        }
        if (!form_->Can_Press(*target.image)) {
            return E_FAIL;  // hidden, the mouse holds a button, or an error box is up
        }
        // S_OK tells the reader that the press is queued, not that it has been carried out. The
        // message carries the index counted from zero, so id 3 is posted as 2.
        PostMessageW(window_, press_message,
                     static_cast<WPARAM>(Child_Id(*form_, *target.image) - 1), 0);
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

private:
    // What a child id names: the form itself (no image, no window), an image or a child window.
    struct Target {
        // A Target left at its defaults is the form itself, found without error.
        HRESULT error = S_OK;
        const Image* image = nullptr;
        HWND window = nullptr;
    };

    // Needs a form: callers test form_ first. The count is a long so that it can be compared with
    // child ids.
    long Image_Count() const { return static_cast<long>(form_->Images().size()); }

    Target Target_Of(const VARIANT& child) const {
        if (form_ == nullptr) {
            return {CO_E_OBJNOTCONNECTED};
        }
        // Refusing negative ids here is what lets the code below turn the id into an unsigned
        // index.
        if (child.vt != VT_I4 || child.lVal < 0) {
            return {E_INVALIDARG};
        }
        const long id = child.lVal;
        if (id == CHILDID_SELF) {
            return {};
        }
        if (id <= Image_Count()) {
            return {S_OK, form_->Images()[static_cast<std::size_t>(id - 1)].get()};
        }
        const std::vector<HWND> windows = Child_Windows(window_);
        // With five images and two child windows, ids 1 to 5 are images, id 6 gives index 0 and id
        // 7 index 1. Id 8 gives index 2, which is past the end, and is refused as invalid.
        const auto index = static_cast<std::size_t>(id - Image_Count() - 1);
        if (index < windows.size()) {
            return {S_OK, nullptr, windows[index]};
        }
        return {E_INVALIDARG};
    }

    // The form itself (no image) or one of its images; a child window is an object of its own.
    HRESULT Element_Of(const VARIANT& child, const Image*& image) const {
        const Target target = Target_Of(child);
        // The image is null for the form itself and also after an error, so callers must look at
        // the returned code before they read anything into it.
        image = target.image;
        if (target.error != S_OK) {
            return target.error;
        }
        return target.window != nullptr ? E_INVALIDARG : S_OK;
    }

    template <typename Text_Of>
    HRESULT Element_Text(const VARIANT& child, BSTR* text, Text_Of text_of) const {
        // The shared path of the text properties: clear the result, resolve the child, and only
        // then call text_of, with null standing for the form.
        if (text == nullptr) {
            return E_POINTER;
        }
        *text = nullptr;
        const Image* image = nullptr;
        if (const HRESULT error = Element_Of(child, image); error != S_OK) {
            return error;
        }
        *text = Bstr(text_of(image));
        return *text != nullptr ? S_OK : S_FALSE;
    }

    template <typename Number_Of>
    HRESULT Element_Number(const VARIANT& child, VARIANT* number, Number_Of number_of) const {
        if (number == nullptr) {
            return E_POINTER;
        }
        // Emptied before the child is resolved, so that an error leaves a valid, empty VARIANT
        // behind.
        late::VariantInit(number);
        const Image* image = nullptr;
        if (const HRESULT error = Element_Of(child, image); error != S_OK) {
            return error;
        }
        number->vt = VT_I4;
        number->lVal = number_of(image);
        return S_OK;
    }

    // The form's, as it lays its controls out; the window's own while the form is gone.
    win32::Dpi Window_Dpi() const {
        return form_ != nullptr ? win32::Window_Of(*form_).Window_Dpi() : win32::Dpi_Of(window_);
    }

    // The answer for "none": an empty result with S_FALSE while the form lives, and an error once
    // it is gone.
    HRESULT Nothing(VARIANT* result) const {
        if (result == nullptr) {
            return E_POINTER;
        }
        late::VariantInit(result);
        return form_ != nullptr ? S_FALSE : CO_E_OBJNOTCONNECTED;
    }

    HWND window_;
    // Not owned, and null once Detach has run; window_ keeps its value.
    Form* form_;
};
#pragma GCC diagnostic pop

bool Com_Ready() {
    // Being static, this runs on the first call only and its outcome is kept, so the first call
    // has to come from the window's thread.
    static const HRESULT com = late::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    // RPC_E_CHANGED_MODE means that COM is already running on this thread under the other
    // threading model, which still serves. S_FALSE, for a thread already initialised in the same
    // way, counts as success.
    return SUCCEEDED(com) || com == RPC_E_CHANGED_MODE;
}

Form_Accessibility::~Form_Accessibility() {
    // Detach must come before Release: Release may delete the object, and if a reader still holds
    // it, it must no longer point to the form that is going away. The object is null if no reader
    // ever asked.
    if (object_ != nullptr) {
        object_->Detach();
        object_->Release();
    }
}

LRESULT Form_Accessibility::Get_Object(WPARAM wparam, LPARAM lparam) {
    // Only the low 32 bits carry the object id. OBJID_CLIENT is negative, and in a 64-bit process
    // it may arrive without its sign extended, so comparing the full lparam could miss it.
    if (static_cast<LONG>(lparam) != OBJID_CLIENT) {
        return DefWindowProcW(window_, WM_GETOBJECT, wparam, lparam);
    }
    if (object_ == nullptr) {
        if (!Com_Ready()) {
            // Zero tells the asker that the window supplies no object. COM is asked again at the
            // next request, but the kept outcome stands.
            return 0;
        }
        // Made on the first request and kept for later ones, so that all readers share one object;
        // the destructor gives up the reference held here.
        object_ = new Form_Accessible(window_, form_);
    }
    // The result is good for one request only, so a new one is made each time from the same
    // object. The wparam must be handed on as it was received.
    return late::LresultFromObject(accessible_interface, wparam, object_);
}

// The event carries only the window and the child id. A reader that wants more comes back through
// WM_GETOBJECT and asks with that id, so this works before any object has been made.
void Form_Accessibility::Announce_Focus(const Image& image) const {
    NotifyWinEvent(EVENT_OBJECT_FOCUS, window_, OBJID_CLIENT, Child_Id(form_, image));
}

void Form_Accessibility::Announce_Description(const Image& image) const {
    NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, window_, OBJID_CLIENT, Child_Id(form_, image));
}

void Form_Accessibility::Announce_Visibility(const Image& image) const {
    // The event is chosen from the image's present state, so the call must come after the change
    // has been made.
    NotifyWinEvent(image.Visible() ? EVENT_OBJECT_SHOW : EVENT_OBJECT_HIDE, window_, OBJID_CLIENT,
                   Child_Id(form_, image));
}

}  // namespace toolkit::win32
