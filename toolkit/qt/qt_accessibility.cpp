// Qt 6 backend: Install_Accessibility, Announce_Visibility, Announce_Focus, Announce_Description
// and Make_Memo_Accessible (qt_backend.h), what screen readers see of a form, through Qt's
// accessibility and its AT-SPI bridge. The form paints its image controls itself, so each has an
// interface of its own here: a push button with a press action when it takes the mouse, a graphic
// otherwise. The memo's text view has one of its own too, whose every answer stays small whatever
// the text's size.
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QEvent>
#include <QFontMetrics>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <vector>

#include "form.h"
#include "memo.h"
#include "qt_backend.h"

namespace toolkit {
namespace {

// A reference to an object of the application on the reader's bus, as AT-SPI writes it.
QVariant Bus_Reference(const QDBusConnection& bus, const QString& path) {
    QDBusArgument reference;
    reference.beginStructure();
    reference << bus.baseService() << QDBusObjectPath(path);
    reference.endStructure();
    return QVariant::fromValue(reference);
}

// An object's event on Qt's own connection to the reader's bus, so that the reader takes it for
// the object's: the kind of event (an AT-SPI event interface and member), what changed, a detail,
// and the new value; a reference to the object itself where no value is given.
void Send_Event(QAccessibleInterface& object, const QString& kind, const QString& member,
                const QString& what, int detail, const QVariant& value) {
    const QDBusConnection bus(QStringLiteral("a11y"));
    if (!bus.isConnected()) {
        return;
    }
    const QString path =
        QStringLiteral("/org/a11y/atspi/accessible/%1").arg(QAccessible::uniqueId(&object));
    QDBusMessage signal =
        QDBusMessage::createSignal(path, QStringLiteral("org.a11y.atspi.Event.") + kind, member);
    signal << what << detail << 0
           << QVariant::fromValue(QDBusVariant(value.isValid() ? value : Bus_Reference(bus, path)))
           << Bus_Reference(bus, QStringLiteral("/org/a11y/atspi/accessible/root"));
    bus.send(signal);
}

void Send_Object_Event(QAccessibleInterface& object, const QString& member, const QString& what,
                       int detail, const QVariant& value) {
    Send_Event(object, QStringLiteral("Object"), member, what, detail, value);
}

// Qt's bridge tells a reader that a window became active only if it listened at that moment: a
// window activated before the bridge had found the reader's bus (a reader started after the menu,
// or a start on a loaded machine) would never be said. Once the bridge listens, the window then
// active is told as the bridge tells one that becomes active.
class Activation_Teller final : public QAccessible::ActivationObserver {
public:
    void accessibilityActiveChanged(bool active) override {
        QWidget* window = active ? QApplication::activeWindow() : nullptr;
        if (window == nullptr) {
            return;
        }
        // Queued: the bridge takes the reader's bus just after telling its observers.
        QTimer::singleShot(0, window, [window] {
            QAccessibleInterface* object = QAccessible::queryAccessibleInterface(window);
            if (object == nullptr || !window->isActiveWindow()) {
                return;
            }
            Send_Event(*object, QStringLiteral("Window"), QStringLiteral("Activate"), {}, 0,
                       object->text(QAccessible::Name));
            Send_Object_Event(*object, QStringLiteral("StateChanged"), QStringLiteral("active"), 1,
                              {});
        });
    }
};

// Qt's bridge tells readers of a control shown or hidden only that it is showing or not. A reader
// that keeps what it has read (Orca, while its event loop runs) then goes on with the "visible"
// it read first, and a control hidden when the reader came never becomes one it can reach. The
// state goes out as GTK's bridge sends it, before the "showing" that Qt sends, which the reader
// acts on.
void Tell_Visible(QAccessibleInterface& object) {
    Send_Object_Event(object, QStringLiteral("StateChanged"), QStringLiteral("visible"),
                      object.state().invisible ? 0 : 1, {});
}

// Qt's bridge sends a new description as a reference to its object, which a reader then speaks
// as the reference itself; it goes out as GTK's bridge sends it, the words themselves.
void Tell_Description(QAccessibleInterface& object) {
    Send_Object_Event(object, QStringLiteral("PropertyChange"),
                      QStringLiteral("accessible-description"), 0,
                      object.text(QAccessible::Description));
}

// Tells readers that a widget became visible or hidden, as its showing is told by Qt itself.
class Visibility_Teller final : public QObject {
public:
    explicit Visibility_Teller(QWidget& widget) : QObject(&widget) {
        widget.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if ((event->type() == QEvent::Show || event->type() == QEvent::Hide) &&
            QAccessible::isActive()) {
            if (QAccessibleInterface* object = QAccessible::queryAccessibleInterface(watched)) {
                Tell_Visible(*object);
            }
        }
        return false;
    }
};

class Image_Accessible final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    Image_Accessible(QAccessibleInterface& parent, QWidget& widget, Form& form, Image& image)
        : parent_(parent), widget_(&widget), form_(form), image_(image) {}

    bool isValid() const override { return !widget_.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return parent_.window(); }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return &parent_; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    QString text(QAccessible::Text t) const override {
        switch (t) {
            case QAccessible::Name:
                return qt::To_QString(image_.Accessible_Name());
            case QAccessible::Description:
                return qt::To_QString(image_.Accessible_Description());
            default:
                return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override {
        if (widget_.isNull()) {
            return {};
        }
        const Rect& b = image_.Bounds();
        return {widget_->mapToGlobal(QPoint(b.left, b.top)), QSize(b.width, b.height)};
    }

    QAccessible::Role role() const override {
        return image_.Pressable() ? QAccessible::Button : QAccessible::Graphic;
    }

    QAccessible::State state() const override {
        QAccessible::State state;
        const bool shown = image_.Visible() && !widget_.isNull() && widget_->isVisible() &&
                           !widget_->isMinimized();
        state.invisible = !image_.Visible();
        state.offscreen = !shown;
        state.focusable = form_.Takes_Focus(image_);
        state.focused =
            form_.Focused_Image() == &image_ && !widget_.isNull() && widget_->hasFocus();
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ActionInterface && image_.Pressable()) {
            return static_cast<QAccessibleActionInterface*>(this);
        }
        return nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    // The reader's call returns first: the press may show an error box, which waits for the user.
    void doAction(const QString& action) override {
        if (action != pressAction() || widget_.isNull() || !form_.Can_Press(image_)) {
            return;
        }
        QMetaObject::invokeMethod(
            widget_.data(), [&form = form_, &image = image_] { form.Press(image); },
            Qt::QueuedConnection);
    }

private:
    QAccessibleInterface& parent_;
    QPointer<QWidget> widget_;
    Form& form_;
    Image& image_;
};

// The window, named without the caption's centring spaces. Its children are the image controls
// in creation order, then its child widgets: the memo was created after every image.
class Form_Accessible final : public QAccessibleWidget {
public:
    Form_Accessible(QWidget& widget, Form& form)
        : QAccessibleWidget(&widget, QAccessible::Window), form_(form) {}
    ~Form_Accessible() override {
        for (const QAccessible::Id id : ids_) {
            QAccessible::deleteAccessibleInterface(id);
        }
    }
    Form_Accessible(const Form_Accessible&) = delete;
    Form_Accessible& operator=(const Form_Accessible&) = delete;

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            return qt::To_QString(form_.Accessible_Name());
        }
        return QAccessibleWidget::text(t);
    }

    int childCount() const override { return Images() + QAccessibleWidget::childCount(); }

    QAccessibleInterface* child(int index) const override {
        if (index < 0) {
            return nullptr;
        }
        if (index < Images()) {
            return Image_Interface(static_cast<std::size_t>(index));
        }
        return QAccessibleWidget::child(index - Images());
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        for (std::size_t i = 0; i < images_.size(); ++i) {
            if (images_[i] == child) {
                return static_cast<int>(i);
            }
        }
        const int widget_index = QAccessibleWidget::indexOfChild(child);
        return widget_index < 0 ? -1 : Images() + widget_index;
    }

    // What lies on top at the point: a child widget, else the last visible image there.
    QAccessibleInterface* childAt(int x, int y) const override {
        for (int i = childCount() - 1; i >= 0; --i) {
            QAccessibleInterface* candidate = child(i);
            if (candidate != nullptr && !candidate->state().invisible &&
                candidate->rect().contains(x, y)) {
                return candidate;
            }
        }
        return nullptr;
    }

    // The focused image, while the window has the keyboard; else what Qt finds among the widgets.
    QAccessibleInterface* focusChild() const override {
        const Image* focused = form_.Focused_Image();
        if (focused != nullptr && widget()->hasFocus()) {
            for (std::size_t i = 0; i < form_.Images().size(); ++i) {
                if (form_.Images()[i].get() == focused) {
                    return Image_Interface(i);
                }
            }
        }
        return QAccessibleWidget::focusChild();
    }

    QAccessibleInterface* Image_Interface(std::size_t index) const {
        while (images_.size() < form_.Images().size()) {
            auto* made = new Image_Accessible(*const_cast<Form_Accessible*>(this), *widget(), form_,
                                              *form_.Images()[images_.size()]);
            images_.push_back(made);
            ids_.push_back(QAccessible::registerAccessibleInterface(made));
        }
        return index < images_.size() ? images_[index] : nullptr;
    }

private:
    int Images() const { return static_cast<int>(form_.Images().size()); }

    Form& form_;
    // Made when a reader first asks, and owned by Qt's registry from then on.
    mutable std::vector<QAccessibleInterface*> images_;
    mutable std::vector<QAccessible::Id> ids_;
};

// A text of some lines, for the boundary rules Qt's text interface has for any text.
class Text_Window final : public QAccessibleTextInterface {
public:
    explicit Text_Window(QString text) : text_(std::move(text)) {}
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int start, int end) const override { return text_.mid(start, end - start); }
    int characterCount() const override { return static_cast<int>(text_.size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* start, int* end) const override {
        *start = *end = 0;
        return {};
    }

private:
    QString text_;
};

// The description view, read-only plain text of any length. A reader's bus carries a message of
// 128 MiB at most and gives up on a reply that is slow to build; past either it no longer lists
// the menu at all. A request for a longer stretch of text therefore gets its first
// Memo::Longest_Accessible_Text characters, and a question about a place in the text looks only at
// the lines around that place, each a few thousand characters at most.
class Memo_Accessible final : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit Memo_Accessible(QPlainTextEdit& view)
        : QAccessibleWidget(&view, QAccessible::EditableText) {}

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.multiLine = true;
        state.readOnly = View().isReadOnly();
        state.editable = !View().isReadOnly();
        state.selectableText = true;
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    int characterCount() const override {
        return View().document()->characterCount() - 1;  // less the end of the last block
    }

    QString text(int start, int end) const override {
        const int count = characterCount();
        start = std::clamp(start, 0, count);
        end = std::clamp(end < 0 ? count : end, start, count);
        QTextCursor cursor(View().document());
        cursor.setPosition(start);
        constexpr int longest = static_cast<int>(Memo::Longest_Accessible_Text);
        cursor.setPosition(std::min(end, start + longest), QTextCursor::KeepAnchor);
        return cursor.selectedText().replace(QChar::ParagraphSeparator, u'\n');
    }

    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                             int* end) const override {
        return Around(offset, boundary, start, end, &QAccessibleTextInterface::textBeforeOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                            int* end) const override {
        return Around(offset, boundary, start, end, &QAccessibleTextInterface::textAfterOffset);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                         int* end) const override {
        return Around(offset, boundary, start, end, &QAccessibleTextInterface::textAtOffset);
    }

    void selection(int index, int* start, int* end) const override {
        const QTextCursor cursor = View().textCursor();
        *start = *end = 0;
        if (index == 0 && cursor.hasSelection()) {
            *start = cursor.selectionStart();
            *end = cursor.selectionEnd();
        }
    }
    int selectionCount() const override { return View().textCursor().hasSelection() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int) override {
        QTextCursor cursor = View().textCursor();
        cursor.clearSelection();
        View().setTextCursor(cursor);
    }
    void setSelection(int, int start, int end) override {
        QTextCursor cursor = View().textCursor();
        cursor.setPosition(std::clamp(start, 0, characterCount()));
        cursor.setPosition(std::clamp(end, 0, characterCount()), QTextCursor::KeepAnchor);
        View().setTextCursor(cursor);
    }
    int cursorPosition() const override { return View().textCursor().position(); }
    void setCursorPosition(int position) override {
        QTextCursor cursor = View().textCursor();
        cursor.setPosition(std::clamp(position, 0, characterCount()));
        View().setTextCursor(cursor);
    }

    // A character's box as the view shows it. One scrolled out of the view lies as far beyond the
    // screen's edge it went past as the screen is high, so that a reader that looks for the shown
    // lines by their height still finds them in order, yet puts none of the hidden ones beside the
    // window's other controls. Qt's bridge makes a range's box of its characters' boxes and the
    // one past its end, which for a line is the next line's first: that character's box has no
    // height, and none at all where the view's edge lies between it and the line before, so that
    // a line's box is the line's alone.
    QRect characterRect(int offset) const override {
        offset = std::clamp(offset, 0, characterCount());
        const QRect box = Box(offset);
        const int side = Side_Of(box);
        QRect shown = Shown(box, side);
        if (offset > 0 && View().document()->findBlock(offset).position() == offset) {
            if (Side_Of(Box(offset - 1)) != side) {
                return {};
            }
            shown.setHeight(0);
        }
        return {View().viewport()->mapToGlobal(shown.topLeft()), shown.size()};
    }
    int offsetAtPoint(const QPoint& point) const override {
        const QPoint local = View().viewport()->mapFromGlobal(point);
        return View().viewport()->rect().contains(local)
                   ? View().cursorForPosition(local).position()
                   : -1;
    }
    void scrollToSubstring(int start, int) override {
        setCursorPosition(start);
        View().ensureCursorVisible();
    }
    // The text has one look throughout: the run is the line holding the offset, its break
    // included, as a stock view answers. A reader reads a line run by run, and an empty run made
    // it drop each line's last character.
    QString attributes(int offset, int* start, int* end) const override {
        const int count = characterCount();
        const QTextBlock line = View().document()->findBlock(std::clamp(offset, 0, count));
        *start = std::min(line.position(), count);
        *end = std::min(line.position() + line.length(), count);
        return {};
    }

private:
    using Boundary_Query = QString (QAccessibleTextInterface::*)(int, QAccessible::TextBoundaryType,
                                                                 int*, int*) const;

    QPlainTextEdit& View() const { return *static_cast<QPlainTextEdit*>(widget()); }

    // The character's box in the view, shown or not.
    QRect Box(int offset) const {
        QTextCursor cursor(View().document());
        cursor.setPosition(offset);
        QRect box = View().cursorRect(cursor);
        const QChar character = View().document()->characterAt(offset);
        box.setWidth(QFontMetrics(View().font()).horizontalAdvance(character));
        return box;
    }

    // Where a box lies against the view: above it (-1), in it (0) or below it (1).
    int Side_Of(const QRect& box) const {
        const QRect view = View().viewport()->rect();
        return box.bottom() < view.top() ? -1 : box.top() > view.bottom() ? 1 : 0;
    }

    QRect Shown(const QRect& box, int side) const {
        return side == 0 ? box & View().viewport()->rect()
                         : box.translated(0, side * View().screen()->geometry().height());
    }

    // Qt's rule for the boundary, on the line holding the offset and the lines on either side.
    QString Around(int offset, QAccessible::TextBoundaryType boundary, int* start, int* end,
                   Boundary_Query query) const {
        *start = *end = -1;
        const int count = characterCount();
        if (offset < 0 || offset > count) {
            return {};
        }
        if (boundary == QAccessible::NoBoundary) {
            *start = 0;
            *end = count;
            return text(0, count);
        }
        const QTextDocument& document = *View().document();
        const QTextBlock here = document.findBlock(std::min(offset, count));
        const QTextBlock first = here.previous().isValid() ? here.previous() : here;
        const QTextBlock last = here.next().isValid() ? here.next() : here;
        const int from = first.position();
        const int to = std::min(last.position() + last.length(), count);
        const Text_Window window(text(from, to));
        const QString found = (window.*query)(offset - from, boundary, start, end);
        if (*start >= 0) {
            *start += from;
            *end += from;
        }
        return found;
    }
};

QAccessibleInterface* Accessible_Of(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr) {
        return nullptr;
    }
    Form* form = qt::Form_Of(*widget);
    return form != nullptr ? new Form_Accessible(*widget, *form) : nullptr;
}

// The interface a screen reader knows the image control by; null while no reader runs.
QAccessibleInterface* Interface_Of(QWidget& widget, const Form& form, const Image& image) {
    if (!QAccessible::isActive()) {
        return nullptr;
    }
    auto* window = dynamic_cast<Form_Accessible*>(QAccessible::queryAccessibleInterface(&widget));
    if (window == nullptr) {
        return nullptr;
    }
    for (std::size_t i = 0; i < form.Images().size(); ++i) {
        if (form.Images()[i].get() == &image) {
            return window->Image_Interface(i);
        }
    }
    return nullptr;
}

}  // namespace

namespace qt {

void Install_Accessibility() {
    QAccessible::installFactory(&Accessible_Of);
    static Activation_Teller activation_teller;
    QAccessible::installActivationObserver(&activation_teller);
}

void Make_Memo_Accessible(QPlainTextEdit& view) {
    QAccessible::registerAccessibleInterface(new Memo_Accessible(view));
    new Visibility_Teller(view);
}

void Announce_Visibility(QWidget& widget, const Form& form, const Image& image) {
    if (QAccessibleInterface* object = Interface_Of(widget, form, image)) {
        Tell_Visible(*object);
        QAccessibleEvent event(object,
                               image.Visible() ? QAccessible::ObjectShow : QAccessible::ObjectHide);
        QAccessible::updateAccessibility(&event);
    }
}

void Announce_Focus(QWidget& widget, const Form& form, const Image& image) {
    if (QAccessibleInterface* object = Interface_Of(widget, form, image)) {
        QAccessibleEvent event(object, QAccessible::Focus);
        QAccessible::updateAccessibility(&event);
    }
}

void Announce_Description(QWidget& widget, const Form& form, const Image& image) {
    if (QAccessibleInterface* object = Interface_Of(widget, form, image)) {
        Tell_Description(*object);
    }
}

}  // namespace qt
}  // namespace toolkit
