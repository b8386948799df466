// Qt 6 backend: the memo is a plain-text view; it never reads its text as markup.
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>

#include "backend.h"
#include "qt_backend.h"

namespace toolkit {
namespace {

class Qt_Memo final : public Memo::Native {
public:
    Qt_Memo(Form& owner, const Rect& bounds, bool visible)
        : view_(new QPlainTextEdit(&qt::Widget_Of(owner))) {
        QFont font("Times New Roman");
        font.setPixelSize(13);
        view_->setFont(font);
        QPalette palette = view_->palette();
        palette.setColor(QPalette::Base, Qt::white);
        palette.setColor(QPalette::Window, Qt::white);
        palette.setColor(QPalette::Text, Qt::black);
        view_->setPalette(palette);
        view_->setFrameShape(QFrame::NoFrame);
        view_->setReadOnly(true);
        view_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        view_->setLineWrapMode(QPlainTextEdit::NoWrap);
        view_->setWordWrapMode(QTextOption::NoWrap);
        view_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view_->viewport()->setCursor(Qt::ArrowCursor);
        view_->setFocusPolicy(Qt::ClickFocus);
        view_->setTabChangesFocus(true);
        view_->setUndoRedoEnabled(false);
        Place(bounds);
        view_->setVisible(visible);
    }
    ~Qt_Memo() override { delete view_; }

    void Place(const Rect& b) override { view_->setGeometry(b.left, b.top, b.width, b.height); }
    Rect Bounds() const override {
        const QRect g = view_->geometry();
        return {g.x(), g.y(), g.width(), g.height()};
    }
    bool Visible() const override { return !view_->isHidden(); }
    void Set_Visible(bool visible) override { view_->setVisible(visible); }
    void Clear() override { view_->clear(); }

    void Set_Lines(const std::vector<std::u16string>& lines) override {
        qsizetype length = 0;
        for (const std::u16string& line : lines) {
            length += static_cast<qsizetype>(line.size()) + 1;
        }
        QString text;
        text.reserve(length);
        for (const std::u16string& line : lines) {
            text.append(QStringView(line.data(), static_cast<qsizetype>(line.size())));
            text.append(u'\n');
        }
        view_->setPlainText(text);
        // The caret goes after the last line; the reader starts at the top.
        view_->moveCursor(QTextCursor::End);
        view_->verticalScrollBar()->setValue(0);
        view_->horizontalScrollBar()->setValue(0);
    }

    std::vector<std::u16string> Lines() const override {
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
    QPlainTextEdit* view_;
};

}  // namespace

std::unique_ptr<Memo::Native> Create_Memo_Native(Form& owner, const Rect& bounds, bool visible) {
    return std::make_unique<Qt_Memo>(owner, bounds, visible);
}

}  // namespace toolkit
