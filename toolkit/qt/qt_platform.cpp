// Qt 6 backend: Prepare_Platform and Platform_Start_Report (qt_backend.h), the platform Qt is
// started on: the X display behind a platform this Qt may lack, and a display that cannot be
// used told as such rather than by Qt's abort, a server that refuses apart from none at all.
#include <netdb.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <QByteArray>
#include <QList>
#include <QtGlobal>
#include <cstddef>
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

bool Connects(int family, const sockaddr* address, socklen_t length) {
    const int socket = ::socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0) {
        return false;
    }
    const bool connected = ::connect(socket, address, length) == 0;
    ::close(socket);
    return connected;
}

bool Local_Socket_Answers(const std::string& path, bool abstract) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::size_t start = abstract ? 1 : 0;
    if (start + path.size() >= sizeof(address.sun_path)) {
        return false;
    }
    std::memcpy(address.sun_path + start, path.data(), path.size());
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + start +
                                               path.size() + (abstract ? 0 : 1));
    return Connects(AF_UNIX, reinterpret_cast<const sockaddr*>(&address), length);
}

bool Tcp_Port_Answers(const char* host, int port) {
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host, std::to_string(port).c_str(), &hints, &found) != 0) {
        return false;
    }
    bool answers = false;
    for (const addrinfo* address = found; address != nullptr && !answers;
         address = address->ai_next) {
        answers = Connects(address->ai_family, address->ai_addr, address->ai_addrlen);
    }
    ::freeaddrinfo(found);
    return answers;
}

// Whether anything takes a connection where the display's server would listen, as libxcb
// looks for it: the local socket (abstract first, as Linux servers offer it), else TCP.
bool X_Server_Listens(const QByteArray& name) {
    char* host = nullptr;
    int display = 0;
    if (xcb_parse_display(name.constData(), &host, &display, nullptr) == 0) {
        return false;
    }
    const std::string host_name = host;
    std::free(host);
    if (host_name.empty() || host_name == "unix") {
        const std::string socket = "/tmp/.X11-unix/X" + std::to_string(display);
        return Local_Socket_Answers(socket, true) || Local_Socket_Answers(socket, false);
    }
    return Tcp_Port_Answers(host_name.c_str(), 6000 + display);
}

bool X_Display_Opens(const QByteArray& name) {
    xcb_connection_t* connection = xcb_connect(name.constData(), nullptr);
    const bool opens = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return opens;
}

std::string Why_No_Platform() {
    const QByteArray display = qgetenv("DISPLAY");
    if (display.isEmpty()) {
        return No_Display;
    }
    if (!X_Display_Opens(display)) {
        const std::string cannot_open = "Cannot show the menu: cannot open display \"" +
                                        display.toStdString() + "\" (DISPLAY): ";
        // A server that answers refuses a client most often for want of its Xauthority cookie.
        return cannot_open + (X_Server_Listens(display)
                                  ? "the X server there answered and refused the connection "
                                    "(it may ask for an Xauthority cookie that this session "
                                    "lacks: XAUTHORITY)"
                                  : "no X server answers there");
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
