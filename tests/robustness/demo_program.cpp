// Reading the demo program the build placed beside the tests.
#include "demo_program.h"

#include <QFile>

QByteArray Demo_Program() {
    QFile file(QUORVANE_DEMO_OVU);
    if (!file.open(QIODevice::ReadOnly)) {
        qFatal("Cannot read the demo program %s", QUORVANE_DEMO_OVU);
    }
    return file.readAll();
}
