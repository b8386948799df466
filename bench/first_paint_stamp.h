// Ends a start-up run at the first frame a window has painted: prints the monotonic clock of
// that moment for the process that spawned this one, and leaves the event loop.
#pragma once

#include <QObject>

class QWidget;

namespace bench {

class First_Paint_Stamp final : public QObject {
public:
    explicit First_Paint_Stamp(QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool seen_ = false;
};

}  // namespace bench
