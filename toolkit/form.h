// A form: one top-level window with a white background, fixed single frame and no maximise box.
// It draws its image controls itself, hosts memos and timers, and catches the error of every event
// it delivers, so that an error is shown in the error box and the window goes on.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "form_description.h"
#include "image.h"
#include "keyboard.h"
#include "mouse_router.h"

namespace toolkit {

class Application;
class Memo;
class Timer;

class Form : public Image_Host {
public:
    // Builds the window and all components of the description; nothing is shown yet.
    Form(Application& application, const Form_Description& description);
    virtual ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    Application& Owner() const { return application_; }

    // Raises Error when the description has no component of that name and kind.
    Image& Find_Image(std::string_view name) const;
    Memo& Find_Memo(std::string_view name) const;
    Timer& Find_Timer(std::string_view name) const;

    // The outer height, frame and caption included. A height the screen cannot hold below the
    // form's place moves the form up just enough (Keep_On_Screen).
    int Outer_Height() const;
    void Set_Outer_Height(int height);
    bool Minimised() const;

    // Where the screen's work area cannot hold the form at its place, moves it left and up just
    // enough to fit (screen_fit.h), and nowhere else. Run when the form is first shown.
    void Keep_On_Screen();

    // Runs once, when the form is first made visible, before it is first drawn.
    std::function<void()> On_Show;

    // The keyboard, by the rules of keyboard.h: the controls Tab goes through, in order; the
    // control Escape presses; where the focus goes from a control that is hidden.
    void Set_Focus_Order(std::vector<Focus_Target> order) { keyboard_.Set_Order(std::move(order)); }
    void Set_Cancel_Control(Image& control) { keyboard_.Set_Cancel_Control(&control); }
    void Set_Focus_Fallback(std::function<Image*()> fallback) {
        keyboard_.fallback = std::move(fallback);
    }
    void Focus(Focus_Target target) { keyboard_.Focus(target); }
    std::optional<Focus_Target> Focused() const { return keyboard_.Focused(); }
    Image* Focused_Image() const { return keyboard_.Focused_Image(); }
    // Whether Tab reaches the image, when it is visible.
    bool Takes_Focus(const Image& image) const {
        return keyboard_.In_Order(const_cast<Image*>(&image));
    }
    std::optional<Focus_Target> First_Focus_After(Focus_Target after) const {
        return keyboard_.First_Visible_After(after);
    }
    // Whether the focused image is drawn with its mark: once the keyboard has been used.
    bool Shows_Focus_Mark() const { return keyboard_.Marks_Shown(); }

    // What a backend calls of a form, beside its owner and Keep_On_Screen; backend.h lists what a
    // backend implements. Each event is delivered as Deliver does, its error caught and shown.
    //
    // Runs the handler as an event of this form: should it fail, cancels any mouse hold and shows
    // the error. The core delivers its own events through it, and a backend those it watches for
    // itself, such as wine giving up a program it was handed (program_start.h).
    void Deliver(const std::function<void()>& handler);
    // The native window's mouse events, in client pixels; they go to the image controls by the
    // rules of mouse_router.h, and a left press moves the focus by keyboard.h's.
    void Mouse_Press(Mouse_Button button, Point at, bool double_click);
    void Mouse_Release(Mouse_Button button, Point at);
    // Another window took the pointer: the held control comes up without a click.
    void Cancel_Hold();
    // The window no longer gets the mouse (it was minimised or hidden, or the system took the
    // pointer away). No press made before may be left down.
    void Lose_Mouse();
    // True while a left press holds the mouse; the backend captures the pointer meanwhile.
    bool Holding() const { return router_.Holding(); }
    // A key of keyboard.h went down or came up while the form's window had the keyboard, or, for
    // Tab and Escape, while one of its memos had it; Shift+Tab is Tab with shift.
    void Key_Press(Key key, bool shift);
    void Key_Release(Key key);
    // Another key reached a memo, which takes it itself.
    void Key_In_Memo();
    // The window lost the keyboard to another window, which gets the release of a key held now.
    void Keyboard_Lost();
    // The user gave the memo the keyboard, by a click.
    void Memo_Focused(Memo& memo);
    // One of the form's timers ticked.
    void Tick(Timer& timer);
    // The form's first frame is on the screen: the pictures it did not show are decoded now, from
    // the event loop, their failures shown in one error box. A press, a key, a tick or a screen
    // reader's press that comes first decodes them before it is delivered: only those show
    // controls, so none is ever shown without its picture.
    void First_Frame_Shown() { Decode_Waiting_Pictures(); }
    // A screen reader's press of an image control: a left click, as the router gives it. Nothing
    // when the mouse could not click it now: it is hidden or a graphic, the mouse holds a
    // control, or an error box is up.
    void Press(Image& control);
    bool Can_Press(const Image& control) const;
    // The control a press at the point would reach, for a screen reader's question of what lies
    // there.
    Image* Control_At(Point at) const { return router_.Control_At(at); }
    // The image controls in creation order, which is also painting order.
    const std::vector<std::unique_ptr<Image>>& Images() const { return images_; }
    // What a screen reader calls the window: its caption without the spaces that centre it.
    const std::string& Accessible_Name() const { return accessible_name_; }
    struct Native;
    Native& Native_Window() const { return *native_; }

private:
    friend class Memo;

    // The images and memos tell the form of their changes.
    void Invalidate(const Rect& area) override;
    void Visibility_Changed(const Image& image) override;
    void Description_Changed(const Image& image) override;
    void Memo_Hidden(Memo& memo);

    void Decode_Waiting_Pictures();

    template <typename Component>
    Component& Find(const std::vector<std::unique_ptr<Component>>& list,
                    std::string_view name) const;

    Application& application_;
    std::string accessible_name_;
    // The window goes first and last: components are made inside it and must die before it.
    std::unique_ptr<Native> native_;
    std::vector<std::unique_ptr<Image>> images_;
    std::vector<std::unique_ptr<Memo>> memos_;
    std::vector<std::unique_ptr<Timer>> timers_;
    Mouse_Router router_{images_};
    Keyboard keyboard_{*this, router_};
};

}  // namespace toolkit
