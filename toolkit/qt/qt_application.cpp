// Qt 6 backend: Create_Application_Native (backend.h), the application object, the event loop,
// minimising to the taskbar, and the error box.
#include <QAccessible>
#include <QApplication>
#include <QMessageBox>
#include <QThreadPool>
#include <QWidget>
#include <stdexcept>
#include <string>

#include "address_space.h"
#include "backend.h"
#include "qt_backend.h"

namespace toolkit {
namespace {

// The threads Qt may run once the menu holds its texts: one for each its painting may share a fill
// out to, the X connection's reader, the accessibility bridge's D-Bus thread and one to spare.
// A thread Qt cannot start is one it waits for forever. Besides, room for the window, its fonts
// and pictures, made after the start's check, and for what it paints: a start that leaves less
// comes up only to report every text it is given.
std::size_t Toolkit_Threads() {
    return static_cast<std::size_t>(QThreadPool::globalInstance()->maxThreadCount()) + 3;
}
constexpr std::size_t painting_bytes = std::size_t{96} << 20;

class Qt_Application final : public Application::Native {
public:
    Qt_Application(int& argc, char** argv) : app_(argc, argv) {
        if (!posix::Leaves_Toolkit_Room(0)) {
            const std::size_t needs = posix::Kept_For_Toolkit();
            throw std::runtime_error(
                "Not enough memory to start the menu: its address space limit "
                "leaves less than the " +
                std::to_string((needs + (std::size_t{1} << 20) - 1) >> 20) +
                " MiB its toolkit needs");
        }
        qt::Register_Resources();
        qt::Install_Accessibility();
        // Under a limit, the bridge starts its D-Bus thread now, while the room for it is sure,
        // rather than at the first word to a screen reader, after the descriptions have taken
        // what they take. Without one it waits: started here it cost the first frame some 7 %.
        if (posix::Address_Space_Limited()) {
            QAccessible::isActive();
        }
    }

    void Set_Title(std::string_view title) override {
        // The application name, not the display name: Qt would append that to every caption.
        QApplication::setApplicationName(qt::To_QString(title));
    }

    void Run(Form& main_form) override {
        qt::Show_Form(main_form);
        QApplication::exec();
    }

    // Each form goes to the taskbar.
    void Minimise() override {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (const Form* form = qt::Form_Of(*window); form != nullptr && window->isVisible()) {
                qt::Leave_Screen(*form);
            }
        }
    }

    // The box belongs to the menu's window, even before that is first shown: it goes to the
    // taskbar and comes back with it. Once the window is on the taskbar, the box has no entry of
    // its own, even where a taskbar lists transients; before, it stands for the menu there.
    void Show_Error_Box(std::string_view text, std::string_view caption) override {
        QWidget* owner = Owner_Of_Boxes();
        if (owner != nullptr) {
            owner->winId();
        }
        QMessageBox box(QMessageBox::Critical, qt::To_QString(caption), qt::To_QString(text),
                        QMessageBox::Ok, owner);
        box.setWindowModality(Qt::ApplicationModal);
        box.setTextFormat(Qt::PlainText);
        if (owner != nullptr && owner->isVisible()) {
            box.winId();
            qt::Add_Window_State(box, "_NET_WM_STATE_SKIP_TASKBAR");
        }
        box.exec();
    }

private:
    static QWidget* Owner_Of_Boxes() {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (qt::Form_Of(*window) != nullptr) {
                return window;
            }
        }
        return nullptr;
    }

    QApplication app_;
};

}  // namespace

std::unique_ptr<Application::Native> Create_Application_Native(Application&, int& argc,
                                                               char** argv) {
    qt::Prepare_Platform();
    qt::Use_Shipped_Platform_Plugin();
    const qt::Platform_Start_Report report;
    // Before the X connection starts its thread, which would otherwise take a heap of its own.
    posix::Keep_For_Toolkit(Toolkit_Threads(), painting_bytes);
    return std::make_unique<Qt_Application>(argc, argv);
}

}  // namespace toolkit
