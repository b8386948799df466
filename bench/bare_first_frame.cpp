// The start-up baseline: a bare Qt window of the menu's flags, caption, place and size that paints
// nothing of its own and ends the run at its first painted frame.
#include <QApplication>
#include <QWidget>

#include "first_paint_stamp.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                Qt::WindowCloseButtonHint);
    window.setWindowTitle(QString(51, u' ') + "Quorvane vol. 3");
    window.setFixedSize(646, 174);
    window.move(92, 0);
    bench::First_Paint_Stamp stamp(window);
    window.show();
    return QApplication::exec();
}
