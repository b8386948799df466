// Qt 6 backend: Create_Form_Native (backend.h), Widget_Of, Form_Of, Key_Of and Deliver_Key
// (qt_backend.h): a form is one widget that paints its image controls and routes the mouse and
// the keys.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include <QEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPen>
#include <QScreen>
#include <QWidget>

#include "application.h"
#include "backend.h"
#include "form_painting.h"
#include "qt_backend.h"

namespace toolkit {
namespace {

// Qt sets the client height only; the outer height the menu works with is the client height
// plus this allowance for one fixed frame and its caption. 200 outer pixels thus give a client
// area of 174 rows: the title and the menu end at row 156, the lower pane begins at 176.
constexpr int frame_allowance = 26;

std::optional<Mouse_Button> Button_Of(Qt::MouseButton button) {
    switch (button) {
        case Qt::LeftButton:
            return Mouse_Button::Left;
        case Qt::RightButton:
            return Mouse_Button::Right;
        case Qt::MiddleButton:
            return Mouse_Button::Middle;
        default:
            return std::nullopt;
    }
}

// Draws on the widget; the painter clips to the damaged region. A picture is drawn with the
// pixels of the screen's scale, one to each device pixel, so that Qt never enlarges it.
class Widget_Canvas final : public Canvas {
public:
    explicit Widget_Canvas(QPainter& painter) : painter_(painter) {}

    void Fill_White(const Rect& area) override {
        painter_.fillRect(area.left, area.top, area.width, area.height, Qt::white);
    }
    void Draw(Point at, const Picture& picture) override {
        const qreal ratio = painter_.device()->devicePixelRatioF();
        const Picture& shown = picture.For_Scale(ratio);
        // Wraps the shared pixels without copying them. At the screen's own ratio Qt lays each of
        // them on a device pixel, even where the rounded size is no exact multiple.
        QImage view(reinterpret_cast<const uchar*>(shown.Pixels()), shown.Width(), shown.Height(),
                    shown.Width() * 4, QImage::Format_RGB32);
        view.setDevicePixelRatio(ratio);
        painter_.drawImage(QPointF(at.x, at.y), view);
    }
    void Draw_Focus_Mark(const Rect& around) override {
        const QPen before = painter_.pen();
        painter_.setPen(QPen(Qt::black, 0, Qt::DotLine));
        painter_.drawRect(around.left + 1, around.top + 1, around.width - 3, around.height - 3);
        painter_.setPen(before);
    }

private:
    QPainter& painter_;
};

class Form_Widget final : public QWidget, public Form::Native {
public:
    Form_Widget(Form& form, const Form_Description& description)
        : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                               Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                               Qt::WindowCloseButtonHint),
          form_(form),
          icon_(description.icon),
          height_(description.client_height) {
        setWindowTitle(qt::To_QString(description.caption));
        // Taskbars that label a window by its icon name show the application's title there; the
        // others show the caption.
        setWindowIconText(QGuiApplication::applicationName());
        Fix_Size(description.client_width, description.client_height);
        move(description.position.x, description.position.y);
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    // The height the form was given, not the one Qt reads back from the window: at a fractional
    // scale Qt rounds the window's place and size to device pixels each on its own, and reads
    // back a height a pixel short, from which each step of the animation would go on.
    int Outer_Height() const override { return height_ + frame_allowance; }
    // Qt restores a minimised window whenever its geometry is set, and the window manager then
    // maps it again: while the window is iconic on the screen, the height waits. Off the screen
    // it is set at once, and the window comes back with it.
    void Set_Outer_Height(int height) override {
        height_ = std::max(0, height - frame_allowance);
        height_waits_ = true;
        if (!isVisible() || !qt::Iconic(*this)) {
            Apply_Deferred_Height();
        }
    }
    bool Minimised() const override { return qt::Iconic(*this); }
    void Invalidate(const Rect& area) override {
        update(area.left, area.top, area.width, area.height);
    }
    // Until the window manager has framed the window, Qt knows no frame: the caption's allowance
    // then stands for it, and the sides add nothing.
    Rect Outer_Bounds() const override {
        const QRect frame = frameGeometry();
        return {frame.x(), frame.y(), frame.width(), std::max(frame.height(), Outer_Height())};
    }
    Rect Work_Area() const override {
        const QRect area = screen()->availableGeometry();
        return {area.x(), area.y(), area.width(), area.height()};
    }
    void Move_To(Point outer_top_left) override { move(outer_top_left.x, outer_top_left.y); }
    void Visibility_Changed(const Image& image) override {
        qt::Announce_Visibility(*this, form_, image);
    }
    void Description_Changed(const Image& image) override {
        qt::Announce_Description(*this, form_, image);
    }
    // An inactive window keeps the focus for when it is activated.
    void Focus_Image(const Image& image) override {
        setFocus(Qt::OtherFocusReason);
        if (isActiveWindow()) {
            qt::Announce_Focus(*this, form_, image);
        }
    }
    Form& Owner_Form() const { return form_; }

    void Show_First() { show(); }
    // Iconic, as any window of the desktop is: its one entry on the taskbar and in the window
    // manager's switcher is the form's own, and closing it there closes the form.
    void Leave_Screen() {
        Set_Icon_Once();
        if (!qt::Iconic(*this)) {
            showMinimized();
        }
        // The press that asked for it may still be being delivered; it ends, too.
        QMetaObject::invokeMethod(
            this, [this] { form_.Lose_Mouse(); }, Qt::QueuedConnection);
    }
    // Asked for by the menu itself, not by the window manager: Qt maps the window again, and the
    // activation waits until it is mapped.
    void Come_Back() {
        showNormal();
        activateWindow();
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        Widget_Canvas canvas(painter);
        const QRect area = event->rect();
        Paint_Form(form_, {area.x(), area.y(), area.width(), area.height()}, canvas);
        if (!first_frame_shown_ && isVisible()) {
            first_frame_shown_ = true;
            // Queued, it runs once the frame has gone to the screen.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    Set_Icon_Once();
                    form_.First_Frame_Shown();
                },
                Qt::QueuedConnection);
        }
    }

    // The window manager frames the window once it is shown, and only then is the frame known:
    // the fit made before left the frame's sides out, so it is made again, once, with them.
    void moveEvent(QMoveEvent* event) override {
        QWidget::moveEvent(event);
        if (!framed_ && frameGeometry().size() != size()) {
            framed_ = true;
            form_.Keep_On_Screen();
        }
    }

    // Whatever takes the window away from the pointer ends every press made in it.
    void hideEvent(QHideEvent* event) override {
        form_.Lose_Mouse();
        QWidget::hideEvent(event);
    }
    void changeEvent(QEvent* event) override {
        if (event->type() == QEvent::WindowStateChange && isMinimized()) {
            form_.Lose_Mouse();
            // Minimised from its title bar: the application goes to the taskbar as a whole.
            form_.Owner().Minimise();
        } else if (event->type() == QEvent::WindowStateChange && height_waits_) {
            Apply_Deferred_Height();
            form_.Keep_On_Screen();
        } else if (event->type() == QEvent::ActivationChange && !isActiveWindow()) {
            form_.Lose_Mouse();
        } else if (event->type() == QEvent::ActivationChange && focusWidget() == nullptr) {
            // First activated, the window has no focused widget for Qt to give the keyboard to.
            setFocus(Qt::ActiveWindowFocusReason);
        }
        QWidget::changeEvent(event);
    }

    // Tab is the form's own, not Qt's way through its widgets.
    bool event(QEvent* event) override {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
            const auto& key = static_cast<const QKeyEvent&>(*event);
            if (const auto form_key = qt::Key_Of(key)) {
                qt::Deliver_Key(form_, key, *form_key);
                return true;
            }
        }
        return QWidget::event(event);
    }
    // Back in the active window, the focused image is told to screen readers again, as Qt does
    // for a focused widget; queued, it comes after Qt's word that the window has the focus.
    void focusInEvent(QFocusEvent* event) override {
        QWidget::focusInEvent(event);
        if (event->reason() == Qt::ActiveWindowFocusReason) {
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (const Image* image = form_.Focused_Image(); image && hasFocus()) {
                        qt::Announce_Focus(*this, form_, *image);
                    }
                },
                Qt::QueuedConnection);
        }
    }

    void mousePressEvent(QMouseEvent* event) override { Press(event, false); }
    void mouseDoubleClickEvent(QMouseEvent* event) override { Press(event, true); }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (const auto button = Button_Of(event->button())) {
            form_.Mouse_Release(*button, Position(event));
        }
    }

private:
    // The icon comes after the first frame, or with a minimise before it: set before the window
    // was shown, it held that frame back by about 1 %.
    void Set_Icon_Once() {
        if (!icon_.empty() && windowIcon().isNull()) {
            setWindowIcon(qt::Load_Icon(icon_));
        }
    }
    void Apply_Deferred_Height() {
        Fix_Size(width(), height_);
        height_waits_ = false;
    }
    // Scaled, Qt asks the window manager for sizes in steps of the device pixels of one of its own
    // (two at 150 %), from a base of none, and the window manager takes every odd height a pixel
    // short: a base of the size itself leaves it the size alone.
    void Fix_Size(int width, int height) {
        setBaseSize(width, height);
        setFixedSize(width, height);
    }
    void Press(QMouseEvent* event, bool double_click) {
        if (const auto button = Button_Of(event->button())) {
            form_.Mouse_Press(*button, Position(event), double_click);
        }
    }
    static Point Position(const QMouseEvent* event) {
        const QPoint p = event->position().toPoint();
        return {p.x(), p.y()};
    }

    Form& form_;
    const std::string icon_;
    bool framed_ = false;
    int height_;
    bool height_waits_ = false;
    bool first_frame_shown_ = false;
};

}  // namespace

namespace qt {
std::optional<Key> Key_Of(const QKeyEvent& event) {
    switch (event.key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return Key::Tab;
        case Qt::Key_Space:
            return Key::Space;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return Key::Enter;
        case Qt::Key_Escape:
            return Key::Escape;
        default:
            return std::nullopt;
    }
}
void Deliver_Key(Form& form, const QKeyEvent& event, Key key) {
    if (event.type() == QEvent::KeyRelease) {
        if (!event.isAutoRepeat()) {
            form.Key_Release(key);
        }
    } else if (!event.isAutoRepeat() || key == Key::Tab) {
        const bool shift =
            event.key() == Qt::Key_Backtab || event.modifiers().testFlag(Qt::ShiftModifier);
        form.Key_Press(key, shift);
    }
}
QWidget& Widget_Of(const Form& form) { return dynamic_cast<Form_Widget&>(form.Native_Window()); }
void Show_Form(const Form& form) { dynamic_cast<Form_Widget&>(form.Native_Window()).Show_First(); }
void Leave_Screen(const Form& form) {
    dynamic_cast<Form_Widget&>(form.Native_Window()).Leave_Screen();
}
void Come_Back(const Form& form) { dynamic_cast<Form_Widget&>(form.Native_Window()).Come_Back(); }
Form* Form_Of(QWidget& widget) {
    auto* form_widget = dynamic_cast<Form_Widget*>(&widget);
    return form_widget != nullptr ? &form_widget->Owner_Form() : nullptr;
}
}  // namespace qt

std::unique_ptr<Form::Native> Create_Form_Native(Form& form, const Form_Description& description) {
    return std::make_unique<Form_Widget>(form, description);
}

}  // namespace toolkit
