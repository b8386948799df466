// Qt 6 backend: Iconic and Add_Window_State (qt_backend.h): what Qt neither tells nor sets of a
// window on X11, said to the X server itself through the connection Qt opened. On other platforms
// Qt's own account stands, and nothing is set.
#include <xcb/xcb.h>
#include <QGuiApplication>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "qt_backend.h"

namespace toolkit::qt {
namespace {

xcb_connection_t* X_Connection() {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

template <typename Reply>
using Reply_Of = std::unique_ptr<Reply, decltype(&std::free)>;

// Looked up once each: an atom keeps its number for the server's life, and the lookup is a round
// trip that the animation's ticks would otherwise pay.
xcb_atom_t Atom(xcb_connection_t* connection, std::string_view name) {
    static std::map<std::string, xcb_atom_t, std::less<>> known;
    if (const auto found = known.find(name); found != known.end()) {
        return found->second;
    }
    const Reply_Of<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(
            connection,
            xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data()),
            nullptr),
        &std::free);
    if (reply == nullptr) {
        return XCB_ATOM_NONE;
    }
    known.emplace(name, reply->atom);
    return reply->atom;
}

// The values of a 32-bit property of the window; none when it is not set.
std::vector<std::uint32_t> Property(xcb_connection_t* connection, xcb_window_t window,
                                    xcb_atom_t property, xcb_atom_t type) {
    const Reply_Of<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, window, property, type, 0, 1024), nullptr),
        &std::free);
    if (reply == nullptr || reply->format != 32) {
        return {};
    }
    const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    return {values, values + xcb_get_property_value_length(reply.get()) / 4};
}

// The X window of a widget that has one, on X11; else 0.
xcb_window_t X_Window(const QWidget& widget, xcb_connection_t* connection) {
    return connection != nullptr ? static_cast<xcb_window_t>(widget.internalWinId()) : 0;
}

}  // namespace

bool Iconic(const QWidget& window) {
    xcb_connection_t* connection = X_Connection();
    const xcb_window_t id = X_Window(window, connection);
    if (window.isMinimized() || id == 0) {
        return window.isMinimized();
    }
    const xcb_atom_t wm_state = Atom(connection, "WM_STATE");
    constexpr std::uint32_t iconic_state = 3;
    const std::vector<std::uint32_t> state = Property(connection, id, wm_state, wm_state);
    return !state.empty() && state.front() == iconic_state;
}

void Add_Window_State(QWidget& window, std::string_view state_name) {
    xcb_connection_t* connection = X_Connection();
    const xcb_window_t id = X_Window(window, connection);
    if (id == 0) {
        return;
    }
    const xcb_atom_t wm_state = Atom(connection, "_NET_WM_STATE");
    const xcb_atom_t state = Atom(connection, state_name);
    std::vector<std::uint32_t> states = Property(connection, id, wm_state, XCB_ATOM_ATOM);
    if (std::find(states.begin(), states.end(), state) == states.end()) {
        states.push_back(state);
    }
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, wm_state, XCB_ATOM_ATOM, 32,
                        static_cast<std::uint32_t>(states.size()), states.data());
    xcb_flush(connection);
}

}  // namespace toolkit::qt
