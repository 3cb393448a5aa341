/*
 * Tests program startup end to end. The first two tests run an Application on the real web engine
 * with a page server on the loopback address: with one option set, startup loads the start page,
 * and without it no request reaches the server. The third starts the built program twice as real
 * processes and checks that the second copy exits at once with code 0. It also checks that the
 * second copy leaves the first running and its registry hive file unchanged.
 */
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

#include "app/main_window.h"
#include "fakes/engine_fixture.h"
#include "platform/browser_control.h"

namespace quillane {
namespace {

const QString kBrowserMain = "Software\\Microsoft\\Internet Explorer\\Main";

TEST(StartupE2E, NeverDialupLoadsTheHomePageAtStartup) {
    test::EngineFixture f;
    f.server.setPage("/home.html",
                     "<html><head><title>Loopback Home</title></head><body>home</body></html>");
    // The option written here is the difference between this test and the next one, which omits it
    // and expects no request at all.
    f.store().WriteOption("check15value", "1");
    f.store().WriteRegistryString(HKEY_CURRENT_USER, kBrowserMain, "Start Page",
                                  f.server.url("/home.html"));
    ASSERT_TRUE(f.app().Start());
    platform::BrowserControl* browser = f.app().primary()->WebBrowser1;
    // Both conditions are awaited, so the URL and request checks below run only after the load has
    // settled; the default timeout is 20000 ms.
    ASSERT_TRUE(test::EngineFixture::waitFor(
        [&] { return !browser->Busy() && browser->LocationName() == "Loopback Home"; }));
    EXPECT_EQ(browser->LocationURL(), f.server.url("/home.html"));
    EXPECT_TRUE(f.server.requests.contains("/home.html"));
}

TEST(StartupE2E, WithoutADialingOptionNothingIsLoaded) {
    test::EngineFixture f;
    f.store().WriteRegistryString(HKEY_CURRENT_USER, kBrowserMain, "Start Page",
                                  f.server.url("/home.html"));
    ASSERT_TRUE(f.app().Start());
    // A predicate that never holds turns waitFor into a plain one-second event pump, giving any
    // load time to start before the server's request list is checked.
    test::EngineFixture::waitFor([] { return false; }, 1000);
    EXPECT_TRUE(f.server.requests.isEmpty());
    EXPECT_EQ(f.app().primary()->WebBrowser1->LocationURL(), "");
}

// Two real processes: the second start ends at once, silently, and the first runs on.
TEST(StartupE2E, ASecondCopyOfTheProgramEndsAtOnce) {
    // The hive awaited below lies under this object's config folder, which the child processes can
    // only find through the environment copied on the next line.
    test::TempXdg xdg;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The offscreen Qt platform lets both copies run without a display.
    env.insert("QT_QPA_PLATFORM", "offscreen");
    QProcess first;
    first.setProcessEnvironment(env);
    first.start(QUILLANE_BINARY, {});
    ASSERT_TRUE(first.waitForStarted());
    const QString hive = xdg.configHome() + "/quillane/user.reg";
    // The hive file appearing is the only sign used that the first copy is up; it is allowed 30 s.
    ASSERT_TRUE(test::EngineFixture::waitFor([&] { return QFileInfo::exists(hive); }, 30000))
        << "the first copy did not start";
    test::EngineFixture::waitFor([] { return false; }, 500);
    // Snapshot taken after a further 500 ms pump; the second copy must leave these bytes exactly
    // as they are.
    const QByteArray before = xdg.read("config/quillane/user.reg");

    QProcess second;
    second.setProcessEnvironment(env);
    second.start(QUILLANE_BINARY, {});
    ASSERT_TRUE(second.waitForFinished(15000)) << "the second copy kept running";
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(first.state(), QProcess::Running);
    EXPECT_EQ(xdg.read("config/quillane/user.reg"), before);

    // Terminate first, and kill only if it has not ended after 10 s, so no process outlives the
    // test.
    first.terminate();
    if (!first.waitForFinished(10000)) {
        first.kill();
        first.waitForFinished();
    }
}

}  // namespace
}  // namespace quillane
