// Qt 6 backend: Prepare_Platform and Platform_Start_Report (qt_backend.h), the platform Qt is
// started on: the X display behind a platform this Qt may lack, and a display that cannot be
// used told as such rather than by Qt's abort.
#include <xcb/xcb.h>

#include <QByteArray>
#include <QList>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "error.h"
#include "qt_backend.h"

namespace toolkit::qt {
namespace {

QtMessageHandler qt_handler = nullptr;

constexpr const char* No_Display =
    "Cannot show the menu: no display (DISPLAY is not set; the menu shows on X11, under Wayland "
    "through XWayland; see the README for Xvfb)";

bool Names_Xcb(const QByteArray& platforms) {
    for (const QByteArray& platform : platforms.split(';')) {
        // A platform may carry arguments after a colon: "xcb:...".
        if (platform.split(':').first().trimmed() == "xcb") {
            return true;
        }
    }
    return false;
}

bool X_Display_Answers(const QByteArray& name) {
    xcb_connection_t* connection = xcb_connect(name.constData(), nullptr);
    const bool answers = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return answers;
}

std::string Why_No_Platform() {
    const QByteArray display = qgetenv("DISPLAY");
    if (display.isEmpty()) {
        return No_Display;
    }
    if (!X_Display_Answers(display)) {
        return "Cannot show the menu: cannot open display \"" + display.toStdString() +
               "\" (DISPLAY): no X server answers there";
    }
    return "Cannot show the menu: no Qt platform plug-in could be started on display \"" +
           display.toStdString() + "\" (QT_QPA_PLATFORM \"" +
           qgetenv("QT_QPA_PLATFORM").toStdString() + "\")";
}

// Qt ends the process when no platform starts, after giving the handler its last word; the menu
// says instead which display failed. Qt's lines on each plug-in it could not load are left out:
// the one asked for may well be missing, as the X display behind it is what counts, and the
// plug-ins' own lines on why they failed still go through.
void Report_Fatal(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", Error_Box_Text(Why_No_Platform()).c_str());
        std::fflush(stderr);
        std::_Exit(1);
    }
    if (context.category == nullptr || std::strcmp(context.category, "qt.qpa.plugin") != 0) {
        qt_handler(type, context, message);
    }
}

}  // namespace

void Prepare_Platform() {
    // A runtime folder that is no absolute path is to be ignored, as the variable's own rules say;
    // Qt would make it below the current folder, which is the disk's menu folder.
    if (!qgetenv("XDG_RUNTIME_DIR").startsWith('/')) {
        qunsetenv("XDG_RUNTIME_DIR");
    }
    const QByteArray platforms = qgetenv("QT_QPA_PLATFORM");
    if (platforms.isEmpty() && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        throw Error(No_Display);
    }
    // A Wayland session may ask for its own platform, which the disk's menu does not carry:
    // Qt tries the one asked for first and the X display after it.
    if (!platforms.isEmpty() && !Names_Xcb(platforms) && !qEnvironmentVariableIsEmpty("DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", platforms + ";xcb");
    }
}

Platform_Start_Report::Platform_Start_Report() {
    qt_handler = qInstallMessageHandler(Report_Fatal);
}

Platform_Start_Report::~Platform_Start_Report() { qInstallMessageHandler(qt_handler); }

}  // namespace toolkit::qt
