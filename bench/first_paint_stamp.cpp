// The filter sees a paint event before the widget handles it; a queued call runs only after the
// whole repaint, the flush to the window system included, has finished.
#include "first_paint_stamp.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <cstdio>

#include "monotonic_clock.h"

namespace bench {

First_Paint_Stamp::First_Paint_Stamp(QWidget& window) { window.installEventFilter(this); }

bool First_Paint_Stamp::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint && !seen_) {
        seen_ = true;
        QMetaObject::invokeMethod(
            this,
            [] {
                std::printf("first_paint_ns %lld\n", Monotonic_Nanoseconds());
                std::fflush(stdout);
                QCoreApplication::exit(0);
            },
            Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace bench
