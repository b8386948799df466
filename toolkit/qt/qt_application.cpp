// Qt 6 backend: Create_Application_Native (backend.h), the application object, the event loop,
// minimising and the error box.
#include <QApplication>
#include <QMessageBox>
#include <QWidget>

#include "backend.h"
#include "error.h"
#include "qt_backend.h"

namespace toolkit {
namespace {

class Qt_Application final : public Application::Native {
public:
    Qt_Application(int& argc, char** argv) : app_(argc, argv) {
        qt::Register_Resources();
        qt::Install_Accessibility();
    }

    void Set_Title(std::string_view title) override {
        // The application name, not the display name: Qt would append that to every caption.
        QApplication::setApplicationName(qt::To_QString(title));
    }

    void Run(Form& main_form) override {
        main_widget_ = &qt::Widget_Of(main_form);
        main_widget_->show();
        QApplication::exec();
    }

    void Minimise() override {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->isVisible() && !window->isMinimized()) {
                window->showMinimized();
            }
        }
    }

    void Show_Error_Box(std::string_view text, std::string_view caption) override {
        QWidget* owner = main_widget_ && main_widget_->isVisible() ? main_widget_ : nullptr;
        QMessageBox box(QMessageBox::Critical, qt::To_QString(caption), qt::To_QString(text),
                        QMessageBox::Ok, owner);
        box.setWindowModality(Qt::ApplicationModal);
        box.setTextFormat(Qt::PlainText);
        box.exec();
    }

private:
    QApplication app_;
    QWidget* main_widget_ = nullptr;
};

}  // namespace

std::unique_ptr<Application::Native> Create_Application_Native(Application&, int& argc,
                                                               char** argv) {
    // Qt would abort the process without a display; saying so is kinder.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        throw Error(
            "Cannot show the menu: no display (DISPLAY is not set; see the README for Xvfb)");
    }
    return std::make_unique<Qt_Application>(argc, argv);
}

}  // namespace toolkit
