// What the window system gets from the editor, seen on a real X server.
#include <QApplication>
#include <QTest>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <xcb/xcb.h>

#include "colour/colour_dialog.hpp"

namespace vyx::test {
namespace {

// The bytes of one property of a window, read back from the server.
std::string windowProperty(WId window, const char* name) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    EXPECT_NE(x11, nullptr);
    // The returned text is not empty, so a caller that expects an empty property fails too.
    if (x11 == nullptr) {
        return "(no X)";
    }
    xcb_connection_t* c = x11->connection();
    // The 1 asks only for an atom that already exists: an unknown name gives XCB_ATOM_NONE, not a
    // new atom.
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 1, static_cast<std::uint16_t>(qstrlen(name)), name), nullptr);
    const xcb_atom_t property = atom ? atom->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(atom);
    // The 0 after the connection leaves the property in place; the length 1024 counts 32-bit
    // units, so at most 4096 bytes come back.
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(c,
                               xcb_get_property(c, 0, static_cast<xcb_window_t>(window), property,
                                                XCB_GET_PROPERTY_TYPE_ANY, 0, 1024),
                               nullptr);
    std::string bytes;
    if (reply) {
        // The value lies inside the reply, so it is copied before the reply is freed.
        bytes.assign(static_cast<const char*>(xcb_get_property_value(reply)),
                     static_cast<std::size_t>(xcb_get_property_value_length(reply)));
    }
    std::free(reply);
    return bytes;
}

TEST(ColourDialogOnX, TheCaptionIsEmpty) {
    ui::ColourDialog dialog(1);
    // The second pass shows the same dialog again after hide, so a caption that appears on
    // reopening is caught.
    for (int opening = 0; opening < 2; ++opening) {
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        EXPECT_EQ(windowProperty(dialog.winId(), "_NET_WM_NAME"), "") << opening;
        EXPECT_EQ(windowProperty(dialog.winId(), "WM_NAME"), "") << opening;
        dialog.hide();
    }
}

} // namespace
} // namespace vyx::test
