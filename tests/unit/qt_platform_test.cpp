#include <gtest/gtest.h>

#include "platform/qt_platform.h"

namespace quillane {
namespace {

using platform::SessionDisplays;

// X11 wherever an X display is there, native Wayland only without one, and the user's own
// choice always.
TEST(QtPlatform, XWaylandWhereADisplayIsThereAndTheUsersChoiceAlways) {
    struct Case {
        SessionDisplays session;
        QString expected;
    };
    const Case cases[] = {
        {{"", ":0", ""}, "xcb"},                   // an X11 session
        {{"", ":0", "wayland-0"}, "xcb;wayland"},  // a Wayland session with XWayland
        {{"", "", "wayland-0"}, "wayland"},        // a Wayland session without XWayland
        {{"", "", ""}, ""},                        // no display: Qt says so
        {{"wayland", ":0", "wayland-0"}, ""},      // the user's choice stands
        {{"offscreen", "", ""}, ""},
        {{"xcb", "", "wayland-0"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(
            (c.session.qtPlatform + "|" + c.session.x11Display + "|" + c.session.waylandDisplay)
                .toStdString());
        EXPECT_EQ(platform::QtPlatformFor(c.session), c.expected);
    }
}

// The choice reaches Qt through the environment and leaves it again once Qt has read it; a
// value the user set is never taken away.
TEST(QtPlatform, TheChoiceIsHandedBackAndTheUsersValueStays) {
    const QByteArray savedPlatform = qgetenv("QT_QPA_PLATFORM");
    const QByteArray savedDisplay = qgetenv("DISPLAY");
    const QByteArray savedWayland = qgetenv("WAYLAND_DISPLAY");

    qunsetenv("QT_QPA_PLATFORM");
    qputenv("DISPLAY", ":7");
    qputenv("WAYLAND_DISPLAY", "wayland-7");
    const QString chosen = platform::ChooseQtPlatform();
    EXPECT_EQ(chosen, "xcb;wayland");
    EXPECT_EQ(qgetenv("QT_QPA_PLATFORM"), "xcb;wayland");
    platform::HandBackQtPlatform(chosen);
    EXPECT_FALSE(qEnvironmentVariableIsSet("QT_QPA_PLATFORM"));

    qputenv("QT_QPA_PLATFORM", "wayland");
    const QString none = platform::ChooseQtPlatform();
    EXPECT_EQ(none, "");
    platform::HandBackQtPlatform(none);
    EXPECT_EQ(qgetenv("QT_QPA_PLATFORM"), "wayland");

    const auto restore = [](const char* name, const QByteArray& value) {
        value.isNull() ? qunsetenv(name) : qputenv(name, value);
    };
    restore("QT_QPA_PLATFORM", savedPlatform);
    restore("DISPLAY", savedDisplay);
    restore("WAYLAND_DISPLAY", savedWayland);
}

}  // namespace
}  // namespace quillane
