// The shown menu: the window is found among the application's top-level widgets and shown, and
// brought back from the taskbar, through the backend, as the application's run does.
#include "shown_menu.h"

#include <QApplication>
#include <QtTest>
#include <algorithm>

#include "qt/qt_backend.h"

namespace {

QWidget* Find_Menu_Widget() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->windowTitle().endsWith("Quorvane vol. 3")) {
            return widget;
        }
    }
    qFatal("The menu window is not among the top-level widgets");
}

// The offscreen platform warns on every change of the window's fixed size, which the animation
// makes on each tick; those lines would bury a failure's own output. Installed from inside a
// test run, so that the test log's own handler gets every other message.
void Quiet_Size_Hint_Warnings() {
    static QtMessageHandler next = nullptr;
    static const bool installed = [] {
        next = qInstallMessageHandler(
            [](QtMsgType type, const QMessageLogContext& context, const QString& message) {
                if (message != "This plugin does not support propagateSizeHints()") {
                    next(type, context, message);
                }
            });
        return true;
    }();
    Q_UNUSED(installed);
}

}  // namespace

Shown_Menu::Shown_Menu(toolkit::Application& application)
    : form_(std::make_unique<Tform_main>(application)) {
    Quiet_Size_Hint_Warnings();
    form_->Deliver(form_->On_Show);
    widget_ = Find_Menu_Widget();
    toolkit::qt::Show_Form(*form_);
    if (!QTest::qWaitForWindowExposed(widget_)) {
        qFatal("The menu window was never exposed");
    }
}

void Shown_Menu::Restore() {
    toolkit::qt::Come_Back(*form_);
    QVERIFY(QTest::qWaitForWindowExposed(widget_));
}

QPlainTextEdit& Shown_Menu::Memo_View() {
    auto* view = widget_->findChild<QPlainTextEdit*>();
    if (view == nullptr) {
        qFatal("The menu window has no text view");
    }
    return *view;
}

QPoint Shown_Menu::Centre_Of(const toolkit::Image& image) {
    const toolkit::Rect& at = image.Bounds();
    return {at.left + at.width / 2, at.top + at.height / 2};
}

void Shown_Menu::Press(const toolkit::Image& image) {
    QTest::mousePress(widget_, Qt::LeftButton, {}, Centre_Of(image));
}
void Shown_Menu::Release(const toolkit::Image& image) {
    QTest::mouseRelease(widget_, Qt::LeftButton, {}, Centre_Of(image));
}
void Shown_Menu::Click(const toolkit::Image& image) {
    QTest::mouseClick(widget_, Qt::LeftButton, {}, Centre_Of(image));
}

void Shown_Menu::Open_At_Once(const toolkit::Image& menu_button) {
    Click(menu_button);
    // Bounded, so a timer that never stops fails the test's own checks instead of hanging it.
    for (int tick = 0; form_->Timer.Enabled() && tick < 100; ++tick) {
        form_->Deliver(form_->Timer.On_Tick);
    }
}

bool Same_Picture(const toolkit::Picture& a, const toolkit::Picture& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) {
        return false;
    }
    const std::size_t count = static_cast<std::size_t>(a.Width()) * a.Height();
    return count == 0 || std::equal(a.Pixels(), a.Pixels() + count, b.Pixels());
}
