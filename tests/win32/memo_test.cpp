// The memo's EDIT control: lines in and out, no wrapping, read-only plain text on white in the
// menu's font, an arrow pointer, and a place and visibility of its own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "memo.h"
#include "shown_form.h"

namespace win32_test {
namespace {

// Each test runs on a fresh form with its own memo and checks it from two sides: through the
// toolkit's Memo calls, and through messages and queries sent straight to the native EDIT child,
// so the wrapper's answers are compared with what Windows holds. A long text arrives only while
// messages are pumped, so a test that needs the whole of it has to wait for the control's length
// first. The form is declared before the memo reference because members are initialised in that
// order and the reference is looked up in the form.
class Memo_View : public ::testing::Test {
protected:
    HWND Edit() const { return FindWindowExW(shown.Window(), nullptr, L"EDIT", nullptr); }
    LONG Style() const { return GetWindowLongW(Edit(), GWL_STYLE); }

    Shown_Form shown;
    toolkit::Memo& memo = shown.form.Find_Memo("Memo");
};

TEST_F(Memo_View, LinesComeBackAsSet) {
    // No lines and one empty line must stay distinct: with a break after each line, the first is
    // an empty text and the second a single break. All cases go through the same memo, so each set
    // must also replace what the last one left.
    const std::vector<std::vector<std::u16string>> cases = {
        {},
        {u""},
        {u"one"},
        {u"one", u"", u"three"},
        {u"", u""},
        {u"Zażółć gęślą jaźń \u2014 <b>not markup</b> &amp;"},
        {std::u16string(40000, u'x'), u"past the default limit of an edit control"},
    };
    for (const auto& lines : cases) {
        memo.Set_Lines(lines);
        EXPECT_EQ(memo.Lines(), lines) << lines.size() << " lines";
    }
    memo.Clear();
    EXPECT_TRUE(memo.Lines().empty());
}

TEST_F(Memo_View, EachLineEndsInABreakAndLongLinesDoNotWrap) {
    memo.Set_Lines({u"first", std::u16string(500, u'w')});
    wchar_t text[16] = {};
    GetWindowTextW(Edit(), text, 16);
    // Seven characters are the five of the word and the two of its break.
    EXPECT_EQ(std::wstring(text, 7), L"first\r\n");
    // Two lines and the empty one after the last break: the long one stays one line.
    EXPECT_EQ(SendMessageW(Edit(), EM_GETLINECOUNT, 0, 0), 3);
    // Without pointers the message packs the start into the low word and the end into the high
    // word, so zero means both are at the beginning.
    const LRESULT selection = SendMessageW(Edit(), EM_GETSEL, 0, 0);
    EXPECT_EQ(selection, 0) << "the caret on the first line in view";
    EXPECT_EQ(SendMessageW(Edit(), EM_GETFIRSTVISIBLELINE, 0, 0), 0) << "shown from the top";
}

// A long text comes in parts between other messages: the view stays at the top with each part
// added below, and the caret stays on the first line in view once the whole text is in.
TEST_F(Memo_View, ALongTextComesInWholeBelowTheFirstScreen) {
    std::vector<std::u16string> lines;
    std::size_t length = 0;
    for (int i = 0; i < 5000; ++i) {
        lines.push_back(u"line " + std::u16string(60, static_cast<char16_t>(u'a' + i % 26)));
        // The two are the carriage return and line feed. Each line takes 5 + 60 + 2 = 67
        // characters, 335000 for all 5000.
        length += lines.back().size() + 2;
    }
    memo.Set_Lines(lines);
    // Checked before any message is pumped: if the whole text were already in, the wait below
    // would prove nothing about the parts.
    ASSERT_LT(static_cast<std::size_t>(GetWindowTextLengthW(Edit())), length)
        << "more than one part";
    ASSERT_TRUE(Pump_Until(
        [&] { return static_cast<std::size_t>(GetWindowTextLengthW(Edit())) == length; }));
    EXPECT_EQ(memo.Lines(), lines);
    EXPECT_EQ(SendMessageW(Edit(), EM_GETFIRSTVISIBLELINE, 0, 0), 0) << "shown from the top";
    DWORD start = 0;
    DWORD end = 0;
    // The positions are read through pointers because the packed result has only 16 bits for each,
    // too few for a text of this length.
    SendMessageW(Edit(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 0u);
}

TEST_F(Memo_View, IsAReadOnlyViewWithAVerticalScrollBarOnly) {
    const LONG style = Style();
    EXPECT_TRUE(style & ES_MULTILINE);
    EXPECT_TRUE(style & ES_READONLY);
    EXPECT_TRUE(style & ES_AUTOHSCROLL) << "without it a multi-line edit wraps";
    EXPECT_TRUE(style & WS_VSCROLL);
    EXPECT_FALSE(style & WS_HSCROLL);
    EXPECT_FALSE(style & WS_TABSTOP);
    EXPECT_FALSE(style & WS_BORDER);
    // A sunken edge is an extended style, so the check for a plain border above would not notice
    // it.
    EXPECT_FALSE(GetWindowLongW(Edit(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
}

TEST_F(Memo_View, ShowsBlackOnWhiteInTheSerifFontWithAnArrow) {
    const HDC dc = GetDC(Edit());
    // A read-only edit asks its parent for colours with this message, not WM_CTLCOLOREDIT. The
    // test asks in its place, and the answer is both the returned brush and the colours set on the
    // device context, which must be read before it is released.
    const auto brush = reinterpret_cast<HBRUSH>(SendMessageW(shown.Window(), WM_CTLCOLORSTATIC,
                                                             reinterpret_cast<WPARAM>(dc),
                                                             reinterpret_cast<LPARAM>(Edit())));
    EXPECT_EQ(brush, GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(GetBkColor(dc), RGB(255, 255, 255));
    EXPECT_EQ(GetTextColor(dc), RGB(0, 0, 0));
    ReleaseDC(Edit(), dc);

    LOGFONTW font{};
    ASSERT_TRUE(GetObjectW(reinterpret_cast<HFONT>(SendMessageW(Edit(), WM_GETFONT, 0, 0)),
                           sizeof(font), &font));
    // A negative height asks for characters 13 units high without the internal leading; a positive
    // one would measure the whole cell.
    EXPECT_EQ(font.lfHeight, -13);
    EXPECT_EQ(font.lfCharSet, EASTEUROPE_CHARSET);
    EXPECT_EQ(std::wstring(font.lfFaceName), L"Times New Roman");

    // Starting from another cursor makes sure the arrow found below was set by the message and was
    // not there already.
    SetCursor(LoadCursorA(nullptr, IDC_IBEAM));
    SendMessageW(Edit(), WM_SETCURSOR, reinterpret_cast<WPARAM>(Edit()),
                 MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_ARROW));
}

TEST_F(Memo_View, PlaceAndVisibilityAreItsOwn) {
    EXPECT_EQ(memo.Bounds(), memo_bounds);
    memo.Place({5, 150, 290, 40});
    EXPECT_EQ(memo.Bounds(), (toolkit::Rect{5, 150, 290, 40}));
    EXPECT_TRUE(memo.Visible());
    memo.Set_Visible(false);
    EXPECT_FALSE(memo.Visible());
    EXPECT_FALSE(IsWindowVisible(Edit()));
    // With the form hidden, IsWindowVisible would be false for the child whatever its own state,
    // so the memo must report its own setting instead.
    ShowWindow(shown.Window(), SW_HIDE);
    memo.Set_Visible(true);
    EXPECT_TRUE(memo.Visible()) << "visible as soon as its form is";
}

}  // namespace
}  // namespace win32_test
