// Qt 6 backend: Create_Memo_Native (backend.h), a plain-text view that never reads its text as
// markup.
#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleFactory>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <new>
#include <span>

#include "address_space.h"
#include "backend.h"
#include "qt_backend.h"

namespace toolkit {
namespace {

// The memo lies over the image controls and takes the mouse over its whole area: a press that
// the text, its viewport or its scroll bar has no use for (another button, a scroll bar with
// nothing to scroll) ends here instead of going on to the form and the control beneath. Tab and
// Escape are the form's; the caret shows once a key or a click has reached the view.
class Text_View final : public QPlainTextEdit {
public:
    Text_View(QWidget& parent, Form& form, Memo& memo)
        : QPlainTextEdit(&parent), form_(form), memo_(memo) {}

    // Orca takes the caret's moves that a fill made before the focus came for the focus itself,
    // and then says nothing of the view; a word of the caret after the focus has it read the view
    // and its line, as when the user moves there.
    void Focus(bool show_caret) {
        setCursorWidth(show_caret ? 1 : 0);
        setFocus(Qt::OtherFocusReason);
        if (QAccessible::isActive() && hasFocus()) {
            QAccessibleTextCursorEvent moved(this, textCursor().position());
            QAccessible::updateAccessibility(&moved);
        }
    }

protected:
    void focusInEvent(QFocusEvent* event) override {
        if (event->reason() == Qt::MouseFocusReason) {
            setCursorWidth(1);
            form_.Memo_Focused(memo_);
        }
        QPlainTextEdit::focusInEvent(event);
    }
    void mousePressEvent(QMouseEvent* event) override {
        setCursorWidth(1);
        QPlainTextEdit::mousePressEvent(event);
    }

    bool event(QEvent* event) override {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
            const auto& key = static_cast<const QKeyEvent&>(*event);
            if (const auto form_key = qt::Key_Of(key);
                form_key && *form_key != Key::Space && *form_key != Key::Enter) {
                qt::Deliver_Key(form_, key, *form_key);
                return true;
            }
            if (event->type() == QEvent::KeyPress) {
                setCursorWidth(1);
                form_.Key_In_Memo();
            }
        }
        const bool handled = QPlainTextEdit::event(event);
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
                event->accept();
                return true;
            default:
                return handled;
        }
    }

private:
    Form& form_;
    Memo& memo_;
};

// The text view, and the fonts it makes Qt load, come only when the memo is first placed, shown
// or filled: the menu's first frame shows no text, and the view would delay that frame by half.
class Qt_Memo final : public Memo::Native {
public:
    Qt_Memo(Form& owner, Memo& memo, const Rect& bounds, bool visible)
        : owner_(owner),
          memo_(memo),
          parent_(qt::Widget_Of(owner)),
          bounds_(bounds),
          visible_(visible) {}
    ~Qt_Memo() override { delete view_; }

    void Place(const Rect& b) override {
        bounds_ = b;
        View().setGeometry(b.left, b.top, b.width, b.height);
    }
    Rect Bounds() const override { return bounds_; }
    bool Visible() const override { return visible_; }
    void Set_Visible(bool visible) override {
        visible_ = visible;
        if (visible || view_ != nullptr) {
            View().setVisible(visible);
        }
    }
    void Take_Focus(bool show_caret) override { View().Focus(show_caret); }
    // Qt tells screen readers of a removal in one message holding as many spaces as it removed,
    // which for a long text is more than their bus carries, and the bus then drops the menu from
    // their tree: a long text goes with its document instead, unannounced, and the view starts a
    // fresh one.
    void Clear() override {
        room_found_ = 0;
        if (view_ == nullptr) {
            return;
        }
        if (static_cast<std::size_t>(view_->document()->characterCount()) <=
            Memo::Longest_Accessible_Text) {
            QTextCursor whole(view_->document());
            whole.select(QTextCursor::Document);
            whole.removeSelectedText();
            return;
        }
        view_->setDocument(nullptr);
        QTextDocument& document = *view_->document();
        document.setDefaultFont(view_->font());
        document.setUndoRedoEnabled(false);
        Keep_Caret_Where_Text_Goes_In(*view_);
    }

    // Some 17 ms of building the document's blocks, whose own cost per part is high.
    std::size_t Part_Units() const override { return 256 * 1024; }

    void Append_Lines(std::span<const std::u16string> lines) override {
        qsizetype length = 0;
        for (const std::u16string& line : lines) {
            length += static_cast<qsizetype>(line.size()) + 1;
        }
        // One buffer for every part: a new one of this size is mapped afresh and faulted in.
        QString& text = part_;
        text.resize(0);
        text.reserve(length);
        for (const std::u16string& line : lines) {
            text.append(QStringView(line.data(), static_cast<qsizetype>(line.size())));
            text.append(u'\n');
        }
        QPlainTextEdit& view = View();
        Ensure_Room(*view.document(), length, static_cast<qsizetype>(lines.size()));
        const Scroll_Position kept(view);
        // A cursor of its own, so that the view's caret does not move; the document then keeps
        // its last, empty block after the text, where the next lines go.
        QTextCursor end(view.document());
        end.movePosition(QTextCursor::End);
        const int top = view.cursorRect(end).top();
        // Qt's layout repaints the whole view for a change of more than one block, though a part
        // nearly always goes in below what is in view: its signals are held back while the part
        // goes in, the scroll bar is then given the new size, and the view is repainted only from
        // where the part begins, when that is in view. Each part is spared a paint of the screen.
        QAbstractTextDocumentLayout& layout = *view.document()->documentLayout();
        {
            const QSignalBlocker unpainted(layout);
            end.beginEditBlock();
            end.insertText(text);
            end.endEditBlock();
        }
        Bring_Anchor_To_Caret(view);
        emit layout.documentSizeChanged(layout.documentSize());
        QWidget& shown = *view.viewport();
        if (top < shown.height()) {
            shown.update(0, std::max(top, 0), shown.width(), shown.height());
        }
        kept.Restore(view);
    }

    // A reader on Linux reads from the caret: the line it says at Down is the one after the
    // caret's, so the caret starts on the first line in view, which the view shows from its top.
    void Place_Caret_After_Fill() override {
        QPlainTextEdit& view = View();
        const Scroll_Position kept(view);
        QTextCursor first_in_view = view.cursorForPosition(QPoint(0, 0));
        first_in_view.movePosition(QTextCursor::StartOfBlock);
        if (first_in_view.position() != view.textCursor().position()) {
            first_in_view.setKeepPositionOnInsert(true);
            view.setTextCursor(first_in_view);
        }
        kept.Restore(view);
    }

    void Call_Soon(std::function<void()> call) override {
        // The context ends the call with this memo.
        QTimer::singleShot(0, &calls_, std::move(call));
    }

    std::vector<std::u16string> Lines() const override {
        if (view_ == nullptr) {
            return {};
        }
        // The raw text, since the plain text export turns no-break spaces into spaces; it
        // separates the lines by paragraph separators.
        const QString text = view_->document()->toRawText();
        std::vector<std::u16string> lines;
        for (const QStringView line : QStringView(text).split(QChar::ParagraphSeparator)) {
            lines.emplace_back(reinterpret_cast<const char16_t*>(line.utf16()),
                               static_cast<std::size_t>(line.size()));
        }
        if (!lines.empty() && lines.back().empty()) {
            lines.pop_back();  // the break after the last line
        }
        return lines;
    }

private:
    // Qt's document does not survive memory running out while it grows: it moves its text and
    // its tables into blocks of up to twice their size and goes on with whatever it got, and the
    // menu then ends. A part goes in only while that much, and some more for painting, is there to
    // be had; otherwise the memo reports the text's file and lets the text go. Each look costs the
    // system a mapping of tens of MiB, some 6 % of a whole fill when every part took one: a look
    // asks for half as much again, and the parts that need no more than it found take none.
    void Ensure_Room(const QTextDocument& document, qsizetype characters, qsizetype blocks) {
        constexpr std::size_t block_bytes = 128;  // a block's entries in the document's tables
        constexpr std::size_t spare = std::size_t{32} << 20;
        const auto text = static_cast<std::size_t>(document.characterCount() + characters);
        const auto table = static_cast<std::size_t>(document.blockCount() + blocks);
        const std::size_t needed = 3 * text * sizeof(QChar) + 2 * table * block_bytes;
        const std::size_t room = needed + spare;
        if (room <= room_found_) {
            return;
        }
        // Where the process's memory is limited, the spare is part of what the toolkit keeps.
        if (!posix::Leaves_Toolkit_Room(needed)) {
            throw std::bad_alloc();
        }
        for (const std::size_t asked : {room + room / 2, room}) {
            if (void* probe = std::malloc(asked)) {
                std::free(probe);
                room_found_ = asked;
                return;
            }
        }
        throw std::bad_alloc();
    }

    // Each move of the caret is told to screen readers, and a reader that hears the caret of a
    // view with the focus move takes that view for its place without a word: the view takes the
    // focus as it opens with its text, which would go unsaid. The caret therefore stays where it
    // is while a text goes out and the next comes in, rather than going to the end and back. Its
    // anchor moves with the text all the same, and is brought back, lest the text come selected.
    static void Keep_Caret_Where_Text_Goes_In(QPlainTextEdit& view) {
        QTextCursor caret = view.textCursor();
        caret.setKeepPositionOnInsert(true);
        view.setTextCursor(caret);
    }
    static void Bring_Anchor_To_Caret(QPlainTextEdit& view) {
        QTextCursor caret = view.textCursor();
        if (caret.hasSelection()) {
            caret.setPosition(caret.position());
            view.setTextCursor(caret);
        }
    }

    // Moving the caret or adding text may scroll the view; the reader keeps what is in view.
    class Scroll_Position {
    public:
        explicit Scroll_Position(const QPlainTextEdit& view)
            : vertical_(view.verticalScrollBar()->value()),
              horizontal_(view.horizontalScrollBar()->value()) {}
        void Restore(QPlainTextEdit& view) const {
            view.verticalScrollBar()->setValue(vertical_);
            view.horizontalScrollBar()->setValue(horizontal_);
        }

    private:
        int vertical_;
        int horizontal_;
    };

    Text_View& View() {
        if (view_ == nullptr) {
            view_ = Create_View();
        }
        return *view_;
    }

    Text_View* Create_View() const {
        qt::Register_Shipped_Fonts();
        auto* view = new Text_View(parent_, owner_, memo_);
        qt::Make_Memo_Accessible(*view);
        QFont font("Times New Roman");
        font.setPixelSize(13);
        view->setFont(font);
        QPalette palette = view->palette();
        palette.setColor(QPalette::Base, Qt::white);
        palette.setColor(QPalette::Window, Qt::white);
        palette.setColor(QPalette::Text, Qt::black);
        view->setPalette(palette);
        // Qt's own style draws the thumb lighter than its track, which on the white view reads as
        // a thumb where the track is: the classic one, which the disk's programs' own systems
        // drew, shows it as a raised block on a dotted track, as under Windows.
        if (QStyle* const classic = QStyleFactory::create("Windows")) {
            classic->setParent(view);
            view->verticalScrollBar()->setStyle(classic);
            view->verticalScrollBar()->setPalette(classic->standardPalette());
        }
        view->setFrameShape(QFrame::NoFrame);
        view->setReadOnly(true);
        view->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        view->setLineWrapMode(QPlainTextEdit::NoWrap);
        view->setWordWrapMode(QTextOption::NoWrap);
        view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view->viewport()->setCursor(Qt::ArrowCursor);
        view->setFocusPolicy(Qt::ClickFocus);
        view->setTabChangesFocus(true);
        view->setUndoRedoEnabled(false);
        view->setGeometry(bounds_.left, bounds_.top, bounds_.width, bounds_.height);
        Keep_Caret_Where_Text_Goes_In(*view);
        view->setVisible(visible_);
        return view;
    }

    Form& owner_;
    Memo& memo_;
    QWidget& parent_;
    Rect bounds_;
    bool visible_;
    Text_View* view_ = nullptr;
    // The most memory the last look found to be had; a new text looks again.
    std::size_t room_found_ = 0;
    QString part_;
    QObject calls_;
};

}  // namespace

std::unique_ptr<Memo::Native> Create_Memo_Native(Form& owner, Memo& memo, const Rect& bounds,
                                                 bool visible) {
    return std::make_unique<Qt_Memo>(owner, memo, bounds, visible);
}

}  // namespace toolkit
