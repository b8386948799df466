// What a screen reader in the same desktop gets from a form's window through Active
// Accessibility: its image controls as elements with words, roles, states and places, its memo as
// the system's text object, and presses that run from the message loop after the call returns.
#include <gtest/gtest.h>
#include <oleacc.h>

#include <memory>
#include <string>
#include <vector>

#include "accessible_calls.h"
#include "memo.h"
#include "shown_form.h"
#include "win32_accessibility.h"

namespace win32_test {
namespace {

using accessible_calls::Child;
using accessible_calls::Number;
using toolkit::win32::accessible_interface;
// The children: the images in creation order, then the memo's window.
constexpr long back_id = 1, front_id = 2, memo_id = 3;

// COM objects are given up by releasing a reference, not by delete. unique_ptr does not call this
// for a null pointer.
struct Released {
    void operator()(IUnknown* object) const { object->Release(); }
};
using Accessible = std::unique_ptr<IAccessible, Released>;

// Asks the window for its client-area object, as a screen reader does. The reference received
// passes to the caller, who drops it when the pointer goes out of scope.
Accessible Object_Of(HWND window) {
    IAccessible* object = nullptr;
    EXPECT_EQ(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT),
                                         accessible_interface, reinterpret_cast<void**>(&object)),
              S_OK);
    return Accessible(object);
}

std::wstring Name(IAccessible& object, long id) {
    return accessible_calls::Text(object, id, &IAccessible::get_accName).value_or(L"(none)");
}

// Only the front image gets handlers, which makes it a push button and leaves the back one a
// graphic. The handlers append to one string, so a test sees both which of them ran and in what
// order.
class Form_Accessibility : public ::testing::Test {
protected:
    Form_Accessibility() {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        front.Describe("Programy", {});
        back.Describe("Quorvane vol. 3", "Line one\nLine two");
        front.On_Mouse_Down = [this] { events += "down "; };
        front.On_Click = [this] { events += "click "; };
        front.On_Mouse_Up = [this] { events += "up "; };
    }
    // The COM pointers of a test are locals of its body, so they are released before this runs.
    ~Form_Accessibility() override { CoUninitialize(); }

    // Held by pointer so that a test can destroy the form early and keep its accessible object.
    // After that the two image references below must not be used.
    std::unique_ptr<Shown_Form> shown = std::make_unique<Shown_Form>();
    toolkit::Image& back = shown->form.Find_Image("Back");
    toolkit::Image& front = shown->form.Find_Image("Front");
    std::string events;
};

TEST_F(Form_Accessibility, ChildrenAreTheImagesWithTheirWordsAndRolesThenTheMemo) {
    const Accessible form = Object_Of(shown->Window());
    long count = 0;
    ASSERT_EQ(form->get_accChildCount(&count), S_OK);
    // Two images and the memo; the form itself is asked for as CHILDID_SELF and not counted.
    EXPECT_EQ(count, 3);
    EXPECT_EQ(Name(*form, CHILDID_SELF), L"Żółw — test");
    EXPECT_EQ(Name(*form, front_id), L"Programy");
    EXPECT_EQ(Name(*form, back_id), L"Quorvane vol. 3");
    EXPECT_EQ(Number(*form, front_id, &IAccessible::get_accRole), ROLE_SYSTEM_PUSHBUTTON);
    EXPECT_EQ(Number(*form, back_id, &IAccessible::get_accRole), ROLE_SYSTEM_GRAPHIC);
    BSTR description = nullptr;
    ASSERT_EQ(form->get_accDescription(Child(back_id), &description), S_OK);
    // The length comes from the BSTR itself. The string belongs to the caller, who has to free it.
    EXPECT_EQ(std::wstring(description, SysStringLen(description)), L"Line one\nLine two");
    SysFreeString(description);

    // The memo is a window with an object of its own, so the form hands that out. QueryInterface
    // adds a second reference, and both are released below.
    IDispatch* memo = nullptr;
    ASSERT_EQ(form->get_accChild(Child(memo_id), &memo), S_OK);
    IAccessible* text = nullptr;
    ASSERT_EQ(memo->QueryInterface(accessible_interface, reinterpret_cast<void**>(&text)), S_OK);
    EXPECT_EQ(Number(*text, CHILDID_SELF, &IAccessible::get_accRole), ROLE_SYSTEM_TEXT);
    text->Release();
    memo->Release();
    IDispatch* none = nullptr;
    // An image is a simple element, answered for by the form under its number, so there is no
    // object to hand out.
    EXPECT_EQ(form->get_accChild(Child(front_id), &none), S_FALSE);
    // One past the last child gives no name.
    EXPECT_EQ(Name(*form, memo_id + 1), L"(none)");
}

TEST_F(Form_Accessibility, PlacesAreOnTheScreenAndHiddenImagesAreInvisible) {
    const Accessible form = Object_Of(shown->Window());
    // accLocation answers in screen coordinates, while the bounds are relative to the client area,
    // so the corner is converted before comparing.
    POINT corner{front_bounds.left, front_bounds.top};
    ClientToScreen(shown->Window(), &corner);
    long left = 0, top = 0, width = 0, height = 0;
    ASSERT_EQ(form->accLocation(&left, &top, &width, &height, Child(front_id)), S_OK);
    EXPECT_EQ(left, corner.x);
    EXPECT_EQ(top, corner.y);
    EXPECT_EQ(width, front_bounds.width);
    EXPECT_EQ(height, front_bounds.height);

    // Zero is a real answer here, a state with no flags, since Number gives -1 when there is none.
    EXPECT_EQ(Number(*form, front_id, &IAccessible::get_accState), 0);
    front.Set_Visible(false);
    EXPECT_EQ(Number(*form, front_id, &IAccessible::get_accState),
              STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_OFFSCREEN);

    // Where the images overlap, the later one lies on top; over the memo, its window.
    front.Set_Visible(true);
    // A point inside both images. The front one was created later, so it must be the one found.
    POINT overlap{35, 35};
    ClientToScreen(shown->Window(), &overlap);
    VARIANT found;
    VariantInit(&found);
    ASSERT_EQ(form->accHitTest(overlap.x, overlap.y, &found), S_OK);
    EXPECT_EQ(found.vt, VT_I4);
    EXPECT_EQ(found.lVal, front_id);
    POINT in_memo{memo_bounds.left + 5, memo_bounds.top + 5};
    ClientToScreen(shown->Window(), &in_memo);
    // The variant can be used again without clearing, because a plain number owns nothing.
    ASSERT_EQ(form->accHitTest(in_memo.x, in_memo.y, &found), S_OK);
    EXPECT_EQ(found.vt, VT_DISPATCH);
    // This time it holds a reference to the memo's object, which clearing releases.
    VariantClear(&found);
}

TEST_F(Form_Accessibility, TheFocusIsTheMemosWhenItHasIt) {
    const Accessible form = Object_Of(shown->Window());
    const HWND edit = GetWindow(shown->Window(), GW_CHILD);  // the memo's window
    SetFocus(edit);
    // Without the focus really in the memo, the answer below would prove nothing.
    ASSERT_EQ(GetFocus(), edit);
    VARIANT focus;
    VariantInit(&focus);
    ASSERT_EQ(form->get_accFocus(&focus), S_OK);
    // The focus comes back as the memo's own object, not as a child number, because the memo is a
    // window.
    ASSERT_EQ(focus.vt, VT_DISPATCH);
    IAccessible* text = nullptr;
    ASSERT_EQ(focus.pdispVal->QueryInterface(accessible_interface, reinterpret_cast<void**>(&text)),
              S_OK);
    EXPECT_EQ(Number(*text, CHILDID_SELF, &IAccessible::get_accRole), ROLE_SYSTEM_TEXT);
    text->Release();
    // Drops the reference in the variant; the one from QueryInterface was separate and is already
    // released.
    VariantClear(&focus);
}

// The memo's value is its text as the control holds it, but never more of it than one answer
// holds: a reader is asked to copy and marshal it on every change.
TEST_F(Form_Accessibility, TheMemosValueIsItsTextUpToTheLongestAnswer) {
    toolkit::Memo& memo = shown->form.Find_Memo("Memo");
    const HWND edit = GetWindow(shown->Window(), GW_CHILD);
    // 100 characters more than one answer holds, so the value has to be cut within the first line.
    std::u16string longer(toolkit::Memo::Longest_Accessible_Text + 100, u'a');
    // Every seventh character gets another letter, in a pattern that repeats only after 140
    // characters. A text of the right length but taken from a slightly wrong place would therefore
    // not match.
    for (std::size_t i = 0; i < longer.size(); i += 7) {
        longer[i] = static_cast<char16_t>(u'b' + i % 20);
    }
    const struct {
        const char* name;
        std::vector<std::u16string> lines;
        std::wstring value;
    } cases[] = {
        {"short", {u"Zażółć", u"gęślą"}, L"Zażółć\r\ngęślą\r\n"},
        {"longer than an answer",
         {longer, u"end"},
         std::wstring(longer.begin(), longer.begin() + toolkit::Memo::Longest_Accessible_Text)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        memo.Set_Lines(c.lines);
        // Waits until the control holds the whole text, also where the answer will be cut. Each
        // line counts two more for its line end, the last included: the short text is 6 + 2 + 5 +
        // 2 = 15.
        ASSERT_TRUE(Pump_Until([&] {
            std::size_t length = 0;
            for (const std::u16string& line : c.lines) {
                length += line.size() + 2;
            }
            return static_cast<std::size_t>(GetWindowTextLengthW(edit)) == length;
        }));
        // Asked of the memo's window directly, not through the form.
        const Accessible text = Object_Of(edit);
        EXPECT_EQ(Number(*text, CHILDID_SELF, &IAccessible::get_accRole), ROLE_SYSTEM_TEXT);
        EXPECT_EQ(accessible_calls::Text(*text, CHILDID_SELF, &IAccessible::get_accValue), c.value);
    }
}

TEST_F(Form_Accessibility, APressIsAClickRunFromTheMessageLoopAfterTheCallReturns) {
    const Accessible form = Object_Of(shown->Window());
    ASSERT_EQ(form->accDoDefaultAction(Child(front_id)), S_OK);
    // Still empty after the call: a handler run inside it would keep the reader waiting until the
    // handler returned.
    EXPECT_EQ(events, "");
    EXPECT_TRUE(Pump_Until([this] { return events == "down click up "; })) << events;
}

// The answers differ by reason: nothing to press on a graphic or the form itself, no such child
// past the last number, and a plain failure for a button that is hidden at the moment.
TEST_F(Form_Accessibility, WhatCannotBePressedSaysSo) {
    const Accessible form = Object_Of(shown->Window());
    EXPECT_EQ(form->accDoDefaultAction(Child(back_id)), DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(form->accDoDefaultAction(Child(CHILDID_SELF)), DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(form->accDoDefaultAction(Child(memo_id + 1)), E_INVALIDARG);
    front.Set_Visible(false);
    EXPECT_EQ(form->accDoDefaultAction(Child(front_id)), E_FAIL);
    // Lets a press that was queued in spite of the refusal run now, so that the last check would
    // catch it.
    Dispatch_Pending();
    EXPECT_EQ(events, "");
}

// A reader's reference keeps the object alive past its form, so the object must know that the form
// is gone and refuse instead of reaching into it.
TEST_F(Form_Accessibility, AReaderHoldingTheObjectAfterTheFormIsGoneGetsNoAnswer) {
    const Accessible form = Object_Of(shown->Window());
    shown.reset();
    long count = 0;
    EXPECT_EQ(form->get_accChildCount(&count), CO_E_OBJNOTCONNECTED);
    EXPECT_EQ(form->accDoDefaultAction(Child(front_id)), CO_E_OBJNOTCONNECTED);
    EXPECT_EQ(Name(*form, CHILDID_SELF), L"(none)");
}

}  // namespace
}  // namespace win32_test
