// The real main window as the application shows it, reached through its widget for real Qt
// mouse events and looks at what is on screen.
#pragma once

#include <QPlainTextEdit>
#include <QPoint>
#include <QWidget>
#include <memory>

#include "application.h"
#include "error_box_watcher.h"
#include "form_main.h"
#include "image.h"

class Shown_Menu {
public:
    // Builds the window, runs its show handler under the form's error catching and shows it,
    // as the application's run does, but returns instead of entering the event loop. Error boxes
    // are answered and kept from the very start.
    explicit Shown_Menu(toolkit::Application& application);

    Tform_main& Form() { return *form_; }
    QWidget& Widget() { return *widget_; }
    QPlainTextEdit& Memo_View();
    const Error_Box_Watcher& Error_Boxes() const { return watcher_; }
    // Brings the minimised menu back, as a failed start does, and waits until it is shown.
    void Restore();
    // The form's own height, frame included; the window's override of it is not public.
    int Outer_Height() const { return static_cast<const toolkit::Form&>(*form_).Outer_Height(); }

    static QPoint Centre_Of(const toolkit::Image& image);
    void Press(const toolkit::Image& image);
    void Release(const toolkit::Image& image);
    void Click(const toolkit::Image& image);

    // Clicks a menu button and runs the animation's ticks at once instead of waiting for the
    // timer, for tests that are about what comes after the opening.
    void Open_At_Once(const toolkit::Image& menu_button);
    void Open_Programs_At_Once() { Open_At_Once(form_->Img_Programy); }

private:
    Error_Box_Watcher watcher_;
    std::unique_ptr<Tform_main> form_;
    QWidget* widget_ = nullptr;
};

// The same pixels, not merely the same size: a picture is decoded anew from its resource.
bool Same_Picture(const toolkit::Picture& a, const toolkit::Picture& b);

// The macro's main: the toolkit's application object owns the QApplication the tests run in.
#define QUORVANE_QT_TEST_MAIN(Test_Class)             \
    int main(int argc, char** argv) {                 \
        toolkit::Application application(argc, argv); \
        application.Set_Title("Quorvane v. 3");       \
        Test_Class test(application);                 \
        return QTest::qExec(&test, argc, argv);       \
    }
