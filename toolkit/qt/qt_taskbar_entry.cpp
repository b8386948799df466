// Qt 6 backend: Create_Taskbar_Entry and Is_Taskbar_Entry (qt_backend.h), the window that has the
// taskbar entry. A taskbar lists the windows the window manager manages, each under its name, and
// the title bar shows the same name: so the form, with its caption, keeps off the taskbar, and
// this window, named after the application, stands for it there. It is mapped but never seen,
// one pixel under the form (qt_form.cpp), and it passes on to the form whatever is asked of it.
// It comes after the form's first frame, on top of it unless kept below every other window.
#include <QCloseEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

#include "application.h"
#include "qt_backend.h"

namespace toolkit {
namespace {

class Taskbar_Entry final : public QWidget {
public:
    explicit Taskbar_Entry(Form& form)
        // No title and no border; frameless, Qt would also ask KDE to leave the window unmanaged.
        : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowStaysOnBottomHint),
          form_(form) {
        setWindowTitle(QGuiApplication::applicationName());
        setWindowIconText(QGuiApplication::applicationName());
        setWindowIcon(qt::Load_Icon("MAINICON"));
        setFixedSize(1, 1);
        // The form is the window that closing the application leaves last.
        setAttribute(Qt::WA_QuitOnClose, false);
        setAttribute(Qt::WA_ShowWithoutActivating);
        winId();
        // A pager draws the windows it lists; this one has nothing to draw.
        qt::Add_Window_State(*this, "_NET_WM_STATE_SKIP_PAGER");
    }

protected:
    void changeEvent(QEvent* event) override {
        QWidget::changeEvent(event);
        if (event->type() == QEvent::WindowStateChange) {
            // Iconified by the taskbar or restored from it: the form goes and comes with it.
            if (isMinimized()) {
                form_.Owner().Minimise();
            } else {
                qt::Come_Back(form_);
            }
        } else if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
            // The focus is of no use on a window that cannot be seen: it goes on to the form.
            qt::Activate(form_);
        }
    }
    void closeEvent(QCloseEvent* event) override {
        event->ignore();
        qt::Widget_Of(form_).close();
    }

private:
    Form& form_;
};

}  // namespace

namespace qt {
std::unique_ptr<QWidget> Create_Taskbar_Entry(Form& form) {
    return std::make_unique<Taskbar_Entry>(form);
}
bool Is_Taskbar_Entry(const QWidget& widget) {
    return dynamic_cast<const Taskbar_Entry*>(&widget) != nullptr;
}
}  // namespace qt

}  // namespace toolkit
