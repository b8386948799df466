// The keyboard of a form, by one set of rules whatever the platform:
// - the focus is on one control of the form's focus order, an image control or a memo, and never
//   rests on a hidden one: when the focused control is hidden, it goes to the control the form's
//   fallback names, when that one is visible, else to the first visible control of the order;
// - Tab moves it to the next visible control of the order, Shift+Tab to the one before, round the
//   ends; a left press on a visible control of the order gives it the focus, as the platforms'
//   push buttons take it, before the press's own handler runs, and a click into a memo gives
//   the memo the focus; no other press of the mouse moves it;
// - Space or Enter presses the focused image as a left press does, holding it until the key comes
//   up, which clicks it as a left release over it does; Escape does the same for the cancel
//   control, when it is visible. A key held down repeats no press, and no key presses while the
//   mouse holds a control; Tab, or the window's losing the keyboard, lets the held control up
//   without a click, as the platforms' buttons do;
// - the focus mark shows only once a key has reached the form, as the platforms' keyboard cues
//   do, so that a mouse user never sees it; before that a memo given the focus shows no caret.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <variant>
#include <vector>

#include "geometry.h"
#include "image.h"

namespace toolkit {

class Form;
class Memo;
class Mouse_Router;

enum class Key { Tab, Space, Enter, Escape };

// A control that can have the focus.
using Focus_Target = std::variant<Image*, Memo*>;

class Keyboard {
public:
    Keyboard(Form& form, Mouse_Router& router) : form_(form), router_(router) {}

    // The first visible control of the order has the focus, without telling the platform: the
    // window may not be shown yet.
    void Set_Order(std::vector<Focus_Target> order);
    void Set_Cancel_Control(Image* control) { cancel_ = control; }
    // Where the focus goes when the focused control is hidden; null or hidden for the first visible
    // control of the order.
    std::function<Image*()> fallback;

    // Moves the focus to a visible control of the order; nothing for any other.
    void Focus(Focus_Target target);
    std::optional<Focus_Target> Focused() const { return focused_; }
    // The focused image control, null when the focus is on a memo or nowhere.
    Image* Focused_Image() const;
    // The first visible control of the order that comes after `after`, without going round.
    std::optional<Focus_Target> First_Visible_After(Focus_Target after) const;
    bool Marks_Shown() const { return marks_shown_; }
    bool In_Order(Focus_Target target) const;

    void Press(Key key, bool shift);
    void Release(Key key);
    // A key reached a memo, which takes its keys itself.
    void Used();
    // A left press of the mouse at the point, while no press holds it; before the router's.
    void Left_Press(Point at);
    // The user gave a memo the focus (by a click).
    void Memo_Focused(Memo& memo);
    void Hidden(Focus_Target target);
    void Lost();

private:
    static bool Visible(const Focus_Target& target);
    void Move(bool backward);
    void Give(Focus_Target target);
    void Hold(Key key, Image& control);
    void Drop_Hold();
    void Show_Marks();
    void Invalidate_Mark();

    Form& form_;
    Mouse_Router& router_;
    std::vector<Focus_Target> order_;
    std::optional<Focus_Target> focused_;
    Image* cancel_ = nullptr;
    bool marks_shown_ = false;
    // The key that holds a control down, and that control.
    std::optional<Key> held_key_;
    Image* held_ = nullptr;
};

}  // namespace toolkit
