/*
 * Starts the built program as a separate process on temporary folders to check that it follows the
 * proxy stored in its registry. Each test writes `ProxyEnable` and `ProxyServer`, then `start()`
 * writes the home page and launches the program. The test then polls three logs until the load
 * shows up in them: the program's typed-address history, the proxy's request list and the page
 * server's request list.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>

#include "fakes/engine_fixture.h"
#include "platform/registry/registry.h"
#include "support/page_server.h"
#include "support/proxy_server.h"
#include "support/temp_xdg.h"

namespace quillane {
namespace {

using test::EngineFixture;

const QString kInternetSettings = "Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings";
const QString kBrowserMain = "Software\\Microsoft\\Internet Explorer\\Main";

// The built program, started on private folders with the stored proxy, loading its home page
// at start ("Never Dialup"). No name resolves here: a page of a named host can only come
// through the proxy, and nothing is looked up off this machine.
class ProxyE2E : public ::testing::Test {
  protected:
    test::TempXdg xdg;
    test::PageServer pages;
    test::ProxyServer proxy;
    // The registry lives under the temporary folders, so each test begins with an empty store that
    // the program reads at start.
    reg::Registry registry{reg::Registry::Locations::fromXdg(xdg.dirs())};
    SettingsStore store{registry};
    QProcess program;

    void SetUp() override {
        pages.setPage("/page.html",
                      "<html><head><title>Through</title></head><body>proxied</body></html>");
        store.WriteOption("check15value", "1");
    }
    // Terminates first and kills only after 10 seconds, so the program never outlives the test.
    void TearDown() override {
        program.terminate();
        if (!program.waitForFinished(10000)) {
            program.kill();
            program.waitForFinished();
        }
    }
    void start(const QString& home) {
        store.WriteRegistryString(HKEY_CURRENT_USER, kBrowserMain, "Start Page", home);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        // Every host name fails to resolve, so a named address can only load through a proxy.
        env.insert("QTWEBENGINE_CHROMIUM_FLAGS", "--host-resolver-rules=MAP * ~NOTFOUND");
        program.setProcessEnvironment(env);
        // Merged channels let `readAll()` in the failure messages show the program's errors as
        // well as its output.
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.start(QUILLANE_BINARY, {});
        ASSERT_TRUE(program.waitForStarted());
    }
    // The typed-address history, which records every page the program loaded.
    QString history() const {
        // Returns the first `.txt` file not ending in `_myinfo.txt`. If none exists yet it returns
        // an empty string, so the waits below simply keep polling.
        const QDir folder(xdg.dataHome() + "/quillane");
        for (const QString& name : folder.entryList({"*.txt"}, QDir::Files)) {
            if (!name.endsWith("_myinfo.txt")) {
                return QString::fromUtf8(xdg.read("data/quillane/" + name));
            }
        }
        return QString();
    }
    QString named(const QString& path) const {
        return QString("http://pages.quillane.test:%1%2").arg(pages.port()).arg(path);
    }
};

TEST_F(ProxyE2E, AStoredHttpProxyCarriesThePagesRequests) {
    store.WriteRegistryDword(HKEY_CURRENT_USER, kInternetSettings, "ProxyEnable", 1);
    // Only the http entry names a host and port (the proxy's); the other schemes are left without
    // a host.
    store.WriteRegistryString(
        HKEY_CURRENT_USER, kInternetSettings, "ProxyServer",
        QString("http=127.0.0.1:%1;https=:;ftp=:;Gopher=:;Socks=:;").arg(proxy.port()));
    start(named("/page.html"));
    // The address is recorded as the load begins; the request reaches the proxy after it.
    ASSERT_TRUE(EngineFixture::waitFor(
        [&] {
            // The history comes first because the address is recorded before the proxy sees the
            // request; the page server's log proves the proxy passed it on.
            return history().contains(named("/page.html")) &&
                   proxy.requests.contains("GET " + named("/page.html") + " HTTP/1.1") &&
                   pages.requests.contains("/page.html");
        },
        60000))
        << "proxy log: " << proxy.requests.join(" | ").toStdString() << "\n"
        << program.readAll().toStdString();
}

TEST_F(ProxyE2E, ASwitchedOffProxyIsNotUsed) {
    store.WriteRegistryDword(HKEY_CURRENT_USER, kInternetSettings, "ProxyEnable", 0);
    store.WriteRegistryString(HKEY_CURRENT_USER, kInternetSettings, "ProxyServer",
                              QString("http=127.0.0.1:%1;").arg(proxy.port()));
    const QString direct = pages.url("/page.html");
    start(direct);
    // Waiting for the page to arrive directly proves the load finished before the proxy's log is
    // checked for silence.
    ASSERT_TRUE(EngineFixture::waitFor(
        [&] { return history().contains(direct) && pages.requests.contains("/page.html"); }, 60000))
        << program.readAll().toStdString();
    EXPECT_TRUE(proxy.requests.isEmpty()) << proxy.requests.join(" | ").toStdString();
}

}  // namespace
}  // namespace quillane
