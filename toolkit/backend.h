// What a platform backend implements, and all that it implements: the native side of the
// application, forms, memos and timers, plus resources, files, program starts and the start
// folder (resources.h, files.h, program_start.h, start_folder.h). The portable core forwards to
// these and keeps every rule of its own: the mouse rules (mouse_router.h), the error catching of
// Form::Deliver, the paint rule (form_painting.h), the fitting of a form into its screen
// (screen_fit.h) and the decoding of bitmaps and icons (picture.h, icon.h). What a backend calls
// back, its events among them, form.h lists. Each backend's shared header (qt/qt_backend.h,
// win32/win32_backend.h) opens with a checklist of what the backend does as a whole, and each
// backend file names on its first line the part of this list it implements.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "application.h"
#include "form.h"
#include "form_description.h"
#include "geometry.h"
#include "memo.h"
#include "timer.h"

namespace toolkit {

struct Application::Native {
    virtual ~Native() = default;
    virtual void Set_Title(std::string_view title) = 0;
    // Makes the form visible; the core has already run its show handler.
    virtual void Run(Form& main_form) = 0;
    virtual void Minimise() = 0;
    virtual void Show_Error_Box(std::string_view text, std::string_view caption) = 0;
};

struct Form::Native {
    virtual ~Native() = default;
    virtual int Outer_Height() const = 0;
    virtual void Set_Outer_Height(int height) = 0;
    virtual bool Minimised() const = 0;
    virtual void Invalidate(const Rect& area) = 0;
    // In screen pixels: the outer rectangle, frame and caption included, the work area of the
    // screen the form is on, and moving the outer rectangle's top-left corner.
    virtual Rect Outer_Bounds() const = 0;
    virtual Rect Work_Area() const = 0;
    virtual void Move_To(Point outer_top_left) = 0;
    // Tells the platform's screen readers that the image control was shown or hidden.
    virtual void Visibility_Changed(const Image& image) = 0;
    // Tells them that its description changed, which a reader says of the control it is on.
    virtual void Description_Changed(const Image& image) = 0;
    // The image control has the focus now: the window takes the keyboard, when it is the active
    // one, and tells the platform's screen readers. Whenever the window gets the keyboard back,
    // it tells them again of the focused image, or gives the keyboard on to the focused memo.
    virtual void Focus_Image(const Image& image) = 0;
};

struct Memo::Native {
    virtual ~Native() = default;
    virtual void Place(const Rect& bounds) = 0;
    virtual Rect Bounds() const = 0;
    virtual bool Visible() const = 0;
    virtual void Set_Visible(bool visible) = 0;
    // Gives the view the keyboard when its window is the active one, and otherwise once it is;
    // without a caret, until a key or a click reaches the view, unless show_caret.
    virtual void Take_Focus(bool show_caret) = 0;
    virtual void Clear() = 0;
    // How much of a text one part takes in, in UTF-16 units: some tens of milliseconds of this
    // view's work at most, and still many screens.
    virtual std::size_t Part_Units() const = 0;
    // Adds the lines after the text, each ended by a line break, leaving the view and the caret
    // where they are. Raises std::bad_alloc when the view cannot hold them.
    virtual void Append_Lines(std::span<const std::u16string> lines) = 0;
    // Puts the caret where the view keeps it once the whole text is in, leaving the view where it
    // is: after the text, or where the view shows the text from when the platform's screen readers
    // read the text from the caret. The memo calls it once the whole text is in.
    virtual void Place_Caret_After_Fill() = 0;
    virtual std::vector<std::u16string> Lines() const = 0;
    // Calls back from the event loop once the events waiting now (ticks, paints, presses) have
    // been served; never once the memo is gone. The memo asks for one call at a time.
    virtual void Call_Soon(std::function<void()> call) = 0;
};

struct Timer::Native {
    virtual ~Native() = default;
    virtual bool Enabled() const = 0;
    virtual void Set_Enabled(bool enabled) = 0;
};

std::unique_ptr<Application::Native> Create_Application_Native(Application& application, int& argc,
                                                               char** argv);
// The native window of a form: caption, position, client size and icon of the description, and
// a taskbar entry that reads the application's title; it paints by Paint_Form (form_painting.h)
// on a Canvas of its own; its mouse events go to Form::Mouse_Press and Form::Mouse_Release, with
// the pointer captured while Form::Holding; and it calls Form::Lose_Mouse whenever a release may
// no longer reach the window: it was minimised or hidden, or the system took the pointer away.
// Tab, Shift+Tab, Space, Enter and Escape go to Form::Key_Press and Form::Key_Release, from the
// window and, but for Space and Enter, from its memos, whose other keys are told by
// Form::Key_In_Memo; a memo clicked into is told by Form::Memo_Focused.
// Screen readers find it under the form's Accessible_Name, with its images as push buttons
// (Pressable) or graphics under their words, places and visibility, and its memos; a reader's press
// goes to Form::Press from the event loop, after the reader's call has returned.
std::unique_ptr<Form::Native> Create_Form_Native(Form& form, const Form_Description& description);
std::unique_ptr<Memo::Native> Create_Memo_Native(Form& owner, Memo& memo, const Rect& bounds,
                                                 bool visible);
// Ticks go to Form::Tick of its owner.
std::unique_ptr<Timer::Native> Create_Timer_Native(Form& owner, Timer& timer, int interval_ms);

}  // namespace toolkit
