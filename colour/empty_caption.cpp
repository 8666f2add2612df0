/*
 * Writes a zero-length title to the native window, with one of three bodies chosen at build time:
 * a Win32 call, two X11 properties, or nothing. The first two reach the window through winId(),
 * which creates the native window if needed. The X11 body borrows Qt's own connection and must not
 * close it.
 */
#include "colour/empty_caption.hpp"

#include <QGuiApplication>
#include <QWidget>

#if defined(Q_OS_WIN)
#include <windows.h>
#elif defined(VYX_HAVE_XCB) && QT_CONFIG(xcb)
#include <cstdint>
#include <cstdlib>
#include <xcb/xcb.h>
#endif

namespace vyx::ui {

#if defined(Q_OS_WIN)

void showEmptyCaption(QWidget* window) {
    SetWindowTextW(reinterpret_cast<HWND>(window->winId()), L"");
}

#elif defined(VYX_HAVE_XCB) && QT_CONFIG(xcb)

namespace {

xcb_atom_t atom(xcb_connection_t* connection, const char* name) {
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(qstrlen(name)), name);
    // Waits for the server's answer; a failed request gives null, which becomes XCB_ATOM_NONE.
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t result = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return result;
}

} // namespace

// Window managers read _NET_WM_NAME first and WM_NAME after it: both are
// made empty.
void showEmptyCaption(QWidget* window) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    // A build with XCB can still run on another platform, such as Wayland.
    if (x11 == nullptr || x11->connection() == nullptr) {
        return;
    }
    xcb_connection_t* connection = x11->connection();
    const auto id = static_cast<xcb_window_t>(window->winId());
    const xcb_atom_t netWmName = atom(connection, "_NET_WM_NAME");
    const xcb_atom_t utf8 = atom(connection, "UTF8_STRING");
    if (netWmName != XCB_ATOM_NONE && utf8 != XCB_ATOM_NONE) {
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, netWmName, utf8, 8, 0, nullptr);
    }
    // These atoms are predefined, so this works even when the lookups above fail.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                        0, nullptr);
    xcb_flush(connection);
}

#else

void showEmptyCaption(QWidget* /*window*/) {}

#endif

} // namespace vyx::ui
