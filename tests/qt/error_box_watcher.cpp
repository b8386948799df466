// The error box watcher: polls for the active modal box, since the box's exec() never returns
// to the test until something inside its loop dismisses it.
#include "error_box_watcher.h"

#include <QAbstractButton>
#include <QApplication>

Error_Box_Watcher::Error_Box_Watcher() {
    poll_.setInterval(10);
    QObject::connect(&poll_, &QTimer::timeout, [this] { Answer_Open_Box(); });
    poll_.start();
}

QStringList Error_Box_Watcher::Texts() const {
    QStringList texts;
    for (const Seen_Error_Box& box : seen_) {
        texts << box.text;
    }
    return texts;
}

void Error_Box_Watcher::Answer_Open_Box() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible()) {
        return;
    }
    seen_.push_back({box->text(), box->windowTitle(), box->icon(), box->standardButtons(),
                     box->parentWidget()});
    if (QAbstractButton* ok = box->button(QMessageBox::Ok)) {
        ok->click();
    } else {
        box->reject();  // a box without OK is recorded as such and still must not hang the test
    }
}
