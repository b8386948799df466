// The start-up baseline: a bare Qt window of the menu's flags, caption, place and size that paints
// nothing of its own and ends the run at its first painted frame.
//   bare_first_frame [text-view]
// With "text-view" the window also holds one hidden plain-text view set up like the menu's memo,
// which tells how much of the menu's start-up is the view's alone.
#include <QApplication>
#include <QPlainTextEdit>
#include <QWidget>
#include <cstring>

#include "first_paint_stamp.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                Qt::WindowCloseButtonHint);
    window.setWindowTitle(QString(51, u' ') + "Quorvane vol. 3");
    window.setFixedSize(646, 174);
    window.move(92, 0);
    if (argc > 1 && std::strcmp(argv[1], "text-view") == 0) {
        auto* view = new QPlainTextEdit(&window);
        QFont font("Times New Roman");
        font.setPixelSize(13);
        view->setFont(font);
        view->setReadOnly(true);
        view->setLineWrapMode(QPlainTextEdit::NoWrap);
        view->setVisible(false);
    }
    bench::First_Paint_Stamp stamp(window);
    window.show();
    return QApplication::exec();
}
