// The baseline of a start-up seen from outside (bench/x_first_frame): a bare Qt window of the
// menu's flags, place and client size that paints white with one black mark, so that its first
// frame can be told from an undrawn window, and stays until it is ended.
#include <QApplication>
#include <QPainter>
#include <QWidget>

namespace {

class Marked_Window final : public QWidget {
public:
    Marked_Window()
        : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                               Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                               Qt::WindowCloseButtonHint) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.fillRect(304, 24, 320, 125, Qt::black);
    }
};

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    Marked_Window window;
    window.setWindowTitle("Bare window");
    window.setFixedSize(646, 174);
    window.move(92, 0);
    window.show();
    return QApplication::exec();
}
