#include <gtest/gtest.h>
#include <unistd.h>

#include <QFileInfo>
#include <QProcess>

#include "support/page_server.h"
#include "support/x_session.h"

namespace quillane {
namespace {

using test::XSession;

// The session ends (log-out, shutdown, `kill`): the program is asked to end with SIGTERM and
// ends as through Exit, keeping what the pages stored and leaving no socket behind; the next
// start finds the site's cookie.
TEST(SessionEndDesktop, TerminationEndsTheProgramAsExitDoesAndKeepsTheSitesCookies) {
    XSession x;
    ASSERT_TRUE(x.ready()) << x.error().toStdString();
    test::PageServer server;
    server.setPage("/set",
                   "<html><head><script>document.cookie = 'session=kept; max-age=86400';"
                   "document.title = 'Cookie set';</script></head><body>set</body></html>");
    server.setPage("/get",
                   "<html><head><script>document.title = 'Cookie: ' + document.cookie;"
                   "</script></head><body>get</body></html>");
    x.store().WriteOption("check16value", "1");
    const auto visit = [&](const QString& path, const QString& title) {
        const QString window = x.mainWindow();
        EXPECT_TRUE(x.activate(window));
        x.key("ctrl+l");
        x.type(server.url(path));
        x.key("Delete");
        x.key("Return");
        return XSession::waitUntil([&] { return x.windowName(window) == title; }, 20000);
    };

    ASSERT_TRUE(x.startProgram()) << x.programLog().toStdString();
    ASSERT_TRUE(visit("/set", "Cookie set")) << x.windowName(x.mainWindow()).toStdString();
    x.program().terminate();
    ASSERT_TRUE(x.waitForProgramEnd()) << x.programLog().toStdString();
    EXPECT_EQ(x.program().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(x.program().exitCode(), 0);
    EXPECT_FALSE(
        QFileInfo::exists(x.xdg().runtimeDir() + QString("/quillane-%1.socket").arg(::geteuid())));

    ASSERT_TRUE(x.startProgram()) << x.programLog().toStdString();
    EXPECT_TRUE(visit("/get", "Cookie: session=kept"))
        << x.windowName(x.mainWindow()).toStdString();
}

}  // namespace
}  // namespace quillane
