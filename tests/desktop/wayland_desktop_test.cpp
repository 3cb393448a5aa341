#include <gtest/gtest.h>

#include <QProcess>

#include "support/weston_session.h"
#include "support/x_session.h"

namespace quillane {
namespace {

using test::WestonSession;
using test::XSession;

const QString kMainCaption = QStringLiteral("^Quillane \\(version 2\\.0\\)$");

// The built program, started the way a Wayland session starts it.
class Started {
  public:
    explicit Started(WestonSession& session) {
        program_.setProcessEnvironment(session.environment());
        program_.setProcessChannelMode(QProcess::MergedChannels);
        program_.setStandardOutputFile(session.xdg().root() + "/program.log");
        program_.start(QUILLANE_BINARY, {});
        log_ = session.xdg().root() + "/program.log";
    }
    ~Started() {
        program_.terminate();
        if (!program_.waitForFinished(5000)) {
            program_.kill();
            program_.waitForFinished(5000);
        }
    }
    QString pid() const { return QString::number(program_.processId()); }
    bool running() const { return program_.state() == QProcess::Running; }
    std::string log() const {
        QFile file(log_);
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
    }

  private:
    QProcess program_;
    QString log_;
};

// Without an X display the program runs natively on Wayland: its main window is a Wayland
// top-level of its own process.
TEST(WaylandDesktop, WithoutAnXDisplayTheWindowIsANativeWaylandWindow) {
    WestonSession session(false);
    ASSERT_TRUE(session.ready()) << session.error().toStdString();
    Started program(session);
    const QString native = "xdg_toplevel " + program.pid();
    EXPECT_TRUE(XSession::waitUntil(
        [&] { return session.topLevels(kMainCaption).contains(native); }, 30000))
        << session.sceneGraph().toStdString() << program.log();
    EXPECT_TRUE(program.running()) << program.log();
}

// With XWayland there, the program uses it: its main window is an X11 window, which the
// compositor shows through XWayland and not as a Wayland window of the program's own.
TEST(WaylandDesktop, WithXWaylandThereTheWindowIsAnX11Window) {
    WestonSession session(true);
    ASSERT_TRUE(session.ready()) << session.error().toStdString();
    Started program(session);
    // The window manager's frame carries the caption too, and may come first: one of the
    // windows with the caption is the program's own.
    QStringList pids;
    const bool x11 = XSession::waitUntil(
        [&] {
            pids.clear();
            const QString found =
                session.run("xdotool", {"search", "--onlyvisible", "--name", kMainCaption});
            for (const QString& id : found.split('\n', Qt::SkipEmptyParts)) {
                pids << session.run("xdotool", {"getwindowpid", id});
            }
            return pids.contains(program.pid());
        },
        30000);
    ASSERT_TRUE(x11) << pids.join(' ').toStdString() << "\n"
                     << session.sceneGraph().toStdString() << program.log();
    QStringList shown;
    XSession::waitUntil(
        [&] {
            shown = session.topLevels(kMainCaption);
            return !shown.isEmpty();
        },
        10000);
    ASSERT_EQ(shown.size(), 1) << session.sceneGraph().toStdString();
    EXPECT_NE(shown.first(), "xdg_toplevel " + program.pid());
    EXPECT_TRUE(program.running()) << program.log();
}

}  // namespace
}  // namespace quillane
